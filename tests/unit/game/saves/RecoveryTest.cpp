// Knights whose index row was lost, hostile knight records, and runs killed in the middle of saves.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "SavesFixture.h"

namespace gld::saves_test {
namespace {

class RecoveryTest : public SavesFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        SavesFixture::SetUp();
        useProfile(GetParam());
    }
    void restart() {
        GlobalVars::reset();
        useProfile(GetParam());
    }
    // The ids of the knights' records in the data folder.
    std::set<std::int64_t> storedIDs() const {
        std::set<std::int64_t> ids;
        for (const auto& [name, bytes] : folderContents(dir)) {
            const std::string prefix = "GLDM_Char";
            const std::string suffix = web() ? ".record" : "";
            if (name.rfind(prefix, 0) != 0 || name.size() <= prefix.size() + suffix.size()) continue;
            if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
            const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
            if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
            ids.insert(std::stoll(digits));
        }
        return ids;
    }
};

INSTANTIATE_TEST_SUITE_P(Profiles, RecoveryTest, ::testing::Values("web", "android"));

TEST_P(RecoveryTest, AKnightWhoseRowWasLostIsListedAgainAndHisIdIsNeverReused) {
    startRun();
    auto alda = newKnight("Alda");
    amf->saveCharacter();
    const Bytes settingsAfterAlda = readBytes(settingsFile());
    auto bors = newKnight("Bors");
    bors->characterLevel = 6;
    amf->saveCharacter();
    // The run was killed between Bors's two writes: his record is there, the settings are not.
    writeBytes(settingsFile(), settingsAfterAlda);

    restart();
    startRun();

    ASSERT_EQ(listedIDs(), (std::vector<std::int64_t>{alda->characterID, bors->characterID}));
    EXPECT_EQ(GlobalVars::mySavedCharacters.at(1).at(1).toString(), "Bors");
    EXPECT_EQ(GlobalVars::mySavedCharacters.at(1).at(2).toNumber(), 6);
    EXPECT_GT(GlobalVars::characterIDCounter, static_cast<int>(bors->characterID));
    auto next = newKnight("Cai");
    EXPECT_GT(next->characterID, bors->characterID);
    // The row is stored by the start's settings write.
    restart();
    amf->loadSettings();
    EXPECT_EQ(listedIDs().size(), 2u);
}

TEST_P(RecoveryTest, AnUnreadableUnlistedRecordStaysUnlistedButItsIdIsNeverReused) {
    startRun();
    const Bytes junk = {0x0A, 0x0B, 0x01, 0x09, 'b', 'a', 'd'};
    writeBytes(knightFile(9), junk);
    writeBytes(dir / (web() ? "GLDM_Char012.record" : "GLDM_Char012"), junk);  // not a record name
    restart();
    startRun();
    EXPECT_TRUE(listedIDs().empty());
    EXPECT_EQ(GlobalVars::characterIDCounter, 10);
    EXPECT_EQ(readBytes(knightFile(9)), junk);
}

// Broken copies of a fully equipped knight's record: every load reports once, never changes
// the stored bytes, and a knight that does load saves and loads again (checked on a sample).
TEST_P(RecoveryTest, HostileKnightRecordsNeverCrashAndAreNeverLost) {
    auto knight = fullyEquippedKnight("Mordred");
    const std::int64_t id = knight->characterID;
    amf->saveCharacter();
    const Bytes good = readBytes(knightFile(id));
    const std::string text = Amf3::decode(good)->get("myCharacterObjectEncoded").asString();
    const Bytes inner = Base64::decode(text);

    std::vector<std::pair<std::string, Bytes>> records;
    auto withKnight = [&](const Bytes& knightBytes) {
        Value m = web() ? Value::object() : Value::array();
        m.set("characterID", Value(id));
        m.set("myCharacterObjectEncoded", Value(Base64::encode(knightBytes)));
        return Amf3::encode(m);
    };
    for (std::size_t n = 0; n < good.size(); n += 1 + good.size() / 25)
        records.emplace_back("record cut at " + std::to_string(n),
                             Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)));
    for (std::size_t n = 0; n < inner.size(); n += 1 + inner.size() / 30)
        records.emplace_back("knight cut at " + std::to_string(n),
                             withKnight(Bytes(inner.begin(), inner.begin() + static_cast<std::ptrdiff_t>(n))));
    Random flips(99);
    for (int i = 0; i < 80; ++i) {
        Bytes b = inner;
        const auto at = static_cast<std::size_t>(flips.between(0, static_cast<std::int64_t>(b.size()) - 1));
        b[at] ^= static_cast<std::uint8_t>(1u << flips.between(0, 7));
        records.emplace_back("knight bit flip at " + std::to_string(at), withKnight(b));
    }
    for (int i = 0; i < 30; ++i) {
        Bytes b = good;
        const auto at = static_cast<std::size_t>(flips.between(0, static_cast<std::int64_t>(b.size()) - 1));
        b[at] ^= static_cast<std::uint8_t>(1u << flips.between(0, 7));
        records.emplace_back("record bit flip at " + std::to_string(at), b);
    }
    // Wrongly typed fields: every field at once, then fields one at a time, holding values of
    // other kinds.
    const Value odd[] = {
        Value("fifty"), Value(-2147483647 - 1), Value(1e300), Value::array({Value(1)}), Value::object(),
        Value(true),    Value::null()};
    const std::vector<std::string> fields = CharacterObject::fieldTable().fieldNames();
    for (const Value& v : odd) {
        Value k = Amf3::decode(inner)->deepCopy();
        for (const std::string& field : fields) k.set(field, v);
        records.emplace_back("every field " + toJson(v), withKnight(Amf3::encode(k)));
    }
    for (std::size_t f = 0; f < fields.size(); f += 3) {
        Value k = Amf3::decode(inner)->deepCopy();
        k.set(fields[f], odd[f % std::size(odd)]);
        records.emplace_back("odd " + fields[f], withKnight(Amf3::encode(k)));
    }
    // A knight text that claims far more than it holds.
    records.emplace_back("huge claimed length", withKnight(Bytes{0x0A, 0x0B, 0x01, 0x09, 0xFF, 0xFF, 0xFF, 0x7F}));

    std::size_t resaved = 0;
    for (const auto& [what, bytes] : records) {
        SCOPED_TRACE(what);
        writeBytes(knightFile(id), bytes);
        loadEvents.clear();
        amf->loadCharacter(id);
        ASSERT_EQ(loadEvents.size(), 1u);
        EXPECT_EQ(readBytes(knightFile(id)), bytes);
        if (!loadEvents[0]) continue;
        EXPECT_EQ(GlobalVars::myCharacterObject->characterID, id);
        // Saving an odd knight back is checked on a sample: it is what takes the time.
        if (resaved++ % 8 != 0) continue;
        GlobalVars::myCharacterObject->tournamentInProgress = false;
        amf->saveCharacter();
        loadEvents.clear();
        amf->loadCharacter(id);
        EXPECT_EQ(loadEvents, std::vector<bool>{true});
    }
}

// A child process saves knights in a loop and is killed at a random moment; every knight it
// managed to store must then be listed and loadable, under his own id. Each round starts from
// what the last one left.
TEST_P(RecoveryTest, RunsKilledDuringSavesLeaveEveryKnightListedAndLoadable) {
    Random timing(2024);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Trace::setQuiet(true);
            restart();
            startRun();
            std::vector<std::shared_ptr<CharacterObject>> knights;
            for (int i = 0;; ++i) {
                if (knights.size() < 3 || i % 5 == 0) {
                    knights.push_back(newKnight(""));
                    knights.back()->characterName = "Knight " + std::to_string(knights.back()->characterID);
                }
                auto& k = knights[static_cast<std::size_t>(i) % knights.size()];
                k->characterLevel = 1 + i % 50;
                k->gold = i;
                GlobalVars::myCharacterObject = k;
                amf->saveCharacter();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(timing.between(500, 40000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        restart();
        amf->loadSettings();
        const std::vector<std::int64_t> ids = listedIDs();
        const std::set<std::int64_t> listed(ids.begin(), ids.end());
        EXPECT_EQ(listed.size(), ids.size()) << "a knight is listed twice";
        EXPECT_EQ(listed, storedIDs());
        for (std::size_t row = 0; row < ids.size(); ++row) {
            loadEvents.clear();
            amf->loadCharacter(ids[row]);
            ASSERT_EQ(loadEvents, std::vector<bool>{true}) << "knight " << ids[row];
            EXPECT_EQ(GlobalVars::myCharacterObject->characterName, "Knight " + std::to_string(ids[row]));
            EXPECT_EQ(GlobalVars::mySavedCharacters.at(row).at(1).toString(), "Knight " + std::to_string(ids[row]));
        }
        amf->saveSettings();
    }
}

}  // namespace
}  // namespace gld::saves_test
