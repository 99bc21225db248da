// Saving, loading and deleting knights on both stores.
#include <functional>

#include "SavesFixture.h"

namespace gld::saves_test {
namespace {

// Takes knights through save, load and delete with `amf`, then checks the three places a result
// shows up: the globals (current knight, id counter, list of rows), the files in `dir`, and the
// outcomes gathered in `loadEvents` and `deleteEvents`. A knight is stored in two layers, his
// fields as AMF3 inside Base64 text inside an outer AMF3 record, and the tests build or take apart
// either layer by hand. The parameterized tests run once per profile, as the outer record is an
// object on web and a list with named members on android. Helpers such as `newKnight` leave the
// new knight current, which is why a save can follow directly.
class CharacterRecordTest : public SavesFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        SavesFixture::SetUp();
        useProfile(GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(Profiles, CharacterRecordTest, ::testing::Values("web", "android"));

TEST_P(CharacterRecordTest, KnightComesBackWithEveryField) {
    startRun();
    auto knight = fullyEquippedKnight("Percival");
    const std::int64_t id = knight->characterID;
    amf->saveCharacter();
    // Taken before the knight is killed, so the comparison below rests on what he was when saved.
    const Value saved = knight->saveFields();
    // Read after the save, so the one step expected further down can come only from the load.
    const int counter = GlobalVars::characterIDCounter;

    amf->killCharacter();
    // With no current knight left, the one found after the load must have been put there by it.
    ASSERT_EQ(GlobalVars::myCharacterObject, nullptr);
    amf->loadCharacter(id);

    ASSERT_EQ(loadEvents, std::vector<bool>{true});
    auto loaded = GlobalVars::myCharacterObject;
    ASSERT_NE(loaded, nullptr);
    // The test still holds the old knight, so a new object cannot reuse his address and the
    // pointers really tell the two apart.
    EXPECT_NE(loaded, knight);
    EXPECT_EQ(loaded->characterID, id);
    EXPECT_EQ(GlobalVars::characterIDCounter, counter + 1) << "each load uses up one id";
    const Value restored = loaded->saveFields();
    // Going field by field lets a failure name the field and print both values, instead of
    // reporting two unequal records.
    for (const std::string& field : CharacterObject::fieldTable().fieldNames())
        EXPECT_TRUE(deepEquals(saved.get(field), restored.get(field)))
            << field << ": saved " << toJson(saved.get(field)) << ", loaded " << toJson(restored.get(field));
    // The restored lists are the record's own.
    EXPECT_FALSE(loaded->battleInventory.identical(knight->battleInventory));
}

// Peels the stored file layer by layer: file bytes to outer record, its text through Base64 to the
// inner bytes, and those to the knight's fields.
TEST_P(CharacterRecordTest, StoredBytesAreTheTwoMemberRecordAroundTheKnightsEncoding) {
    auto knight = fullyEquippedKnight("Gawain");
    amf->saveCharacter();

    const Bytes file = readBytes(knightFile(knight->characterID));
    Amf3::Decoded outer = Amf3::decode(file);
    ASSERT_TRUE(outer) << outer.error;
    // Equal sizes mean the decoder used up the whole file, so nothing trails the record.
    EXPECT_EQ(outer.consumed, file.size());
    if (web()) {
        ASSERT_TRUE(outer->isObject());
        EXPECT_EQ(outer->objectData()->className, "");
        ASSERT_EQ(outer->objectData()->members.size(), 2u);
    } else {
        // A list with no dense part whose named part holds the two members.
        ASSERT_TRUE(outer->isArray());
        EXPECT_TRUE(outer->arrayData()->dense.empty());
        ASSERT_EQ(outer->arrayData()->assoc.size(), 2u);
    }
    EXPECT_EQ(outer->get("characterID").toNumber(), knight->characterID);
    const std::string text = outer->get("myCharacterObjectEncoded").asString();
    EXPECT_EQ(text, Base64::encode(Amf3::encode(knight->saveFields())));

    const Bytes inner = Base64::decode(text);
    Amf3::Decoded decoded = Amf3::decode(inner);
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(decoded.consumed, inner.size()) << "the text covers exactly the knight";
    ASSERT_TRUE(decoded->isObject());
    EXPECT_EQ(decoded->objectData()->className, "");
    std::vector<std::string> names;
    for (const auto& [name, value] : decoded->objectData()->members) names.push_back(name);
    // Vectors compare in order, so the members must follow the field table's order as well as its
    // names.
    EXPECT_EQ(names, CharacterObject::fieldTable().fieldNames());
}

TEST_P(CharacterRecordTest, IndexKeepsOneRowPerKnightInTheOrderOfFirstSaves) {
    startRun();
    auto alda = newKnight("Alda");
    amf->saveCharacter();
    auto bors = newKnight("Bors");
    amf->saveCharacter();

    // Alda is saved again after Bors, so a save that removed and re-added her row would put her
    // second and fail.
    GlobalVars::myCharacterObject = alda;
    alda->characterName = "Alda the Bold";
    alda->characterLevel = 7;
    // The device time is fixed before the expected date is read and before the save, so both give
    // the same text.
    testsupport::useFixedDeviceTime({2025, 1, 2, 3, 4});
    const std::string later = tomeOfTime::getSaveDateString();
    amf->saveCharacter();

    // A row holds id, name, level and save date, in that order.
    auto expectRows = [&](const char* when) {
        ASSERT_EQ(listedIDs(), (std::vector<std::int64_t>{alda->characterID, bors->characterID})) << when;
        const Value first = GlobalVars::mySavedCharacters.at(0);
        EXPECT_EQ(first.length(), 4u) << when;
        EXPECT_EQ(first.at(1).toString(), "Alda the Bold") << when;
        EXPECT_EQ(first.at(2).toNumber(), 7) << when;
        EXPECT_EQ(first.at(3).toString(), later) << when;
        EXPECT_EQ(GlobalVars::mySavedCharacters.at(1).at(1).toString(), "Bors") << when;
    };
    expectRows("in this run");
    // Clearing the globals and starting again imitates a new run, so the rows can come only from
    // what was stored.
    GlobalVars::reset();
    useProfile(GetParam());
    startRun();
    expectRows("in the next run");
}

// Three steps on one folder: no knight, a living knight in a tournament, then the same knight
// dead. The first two must leave the folder empty, without even a settings file.
TEST_P(CharacterRecordTest, NothingIsWrittenWithoutAKnightOrWhileHeLivesThroughATournament) {
    amf->saveCharacter();
    EXPECT_TRUE(folderContents(dir).empty());

    auto knight = newKnight("Lamorak");
    knight->tournamentInProgress = true;
    amf->saveCharacter();
    EXPECT_TRUE(folderContents(dir).empty());

    // The tournament flag stays set, so his death alone is what lets the save through.
    knight->isAlive = false;
    amf->saveCharacter();
    EXPECT_TRUE(std::filesystem::exists(knightFile(knight->characterID)));
    EXPECT_TRUE(std::filesystem::exists(settingsFile()));
    EXPECT_EQ(listedIDs(), std::vector<std::int64_t>{knight->characterID});
}

TEST_P(CharacterRecordTest, FailedLoadsReportFalseAndChangeNothing) {
    const Bytes notAKnight = Amf3::encode(Value(42));
    const Bytes nameless = Amf3::encode([] {
        Value v = Value::object();
        v.set("gold", Value(5));
        return v;
    }());
    struct Case {
        const char* what;
        std::int64_t id;
        // Called after the folder is emptied, so each case starts with just the files it plants.
        std::function<void(SavesFixture&)> plant;  // writes record 5 (or nothing)
    };
    // An undefined argument leaves the member out, while null is stored as null; that is how "no
    // characterID" and "null characterID" become different records.
    auto members = [](Value id, Value text) {
        Value m = Value::object();
        if (!id.isUndefined()) m.set("characterID", id);
        if (!text.isUndefined()) m.set("myCharacterObjectEncoded", text);
        return m;
    };
    const std::string goodText = Base64::encode(Amf3::encode(newKnight("Template")->saveFields()));
    // Making the template knight set the current knight and used an id, so both are put back
    // before the cases run.
    GlobalVars::myCharacterObject.reset();
    GlobalVars::characterIDCounter = 1;
    const Case cases[] = {
        {"missing record", 5, [](SavesFixture&) {}},
        {"no characterID", 5, [&](SavesFixture&) { storeKnightRecord(5, members(Value(), Value(goodText))); }},
        {"null characterID", 5, [&](SavesFixture&) { storeKnightRecord(5, members(Value::null(), Value(goodText))); }},
        {"encoded knight is a number", 5, [&](SavesFixture&) { storeKnightRecord(5, members(Value(5), Value(12))); }},
        {"encoded knight is no AMF3", 5,
         [&](SavesFixture&) {
             // The text itself is valid Base64, so the load has to fail at the AMF3 step.
             storeKnightRecord(5, members(Value(5), Value(Base64::encode(Bytes{0x0A, 0xFF, 0xFF}))));
         }},
        {"encoded knight is no record", 5,
         [&](SavesFixture&) { storeKnightRecord(5, members(Value(5), Value(Base64::encode(notAKnight)))); }},
        {"encoded knight has no name or level", 5,
         [&](SavesFixture&) { storeKnightRecord(5, members(Value(5), Value(Base64::encode(nameless)))); }},
        {"record holds a text", 5, [&](SavesFixture&) { writeBytes(knightFile(5), Amf3::encode(Value("GLDM"))); }},
        {"record cut in half", 5,
         [&](SavesFixture&) {
             // Starts from a record with both members good, so the cut alone makes it fail.
             storeKnightRecord(5, members(Value(5), Value(goodText)));
             Bytes b = readBytes(knightFile(5));
             b.resize(b.size() / 2);
             writeBytes(knightFile(5), b);
         }},
        {"record is empty", 5, [&](SavesFixture&) { writeBytes(knightFile(5), Bytes{}); }},
        {"id 0", 0, [](SavesFixture&) {}},
        {"negative id", -3, [](SavesFixture&) {}},
        {"id past the last", amfPHP::kLastCharacterID + 1, [](SavesFixture&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        c.plant(*this);
        // A fresh knight for each case: the failed load must leave this very object current, not
        // an equal one.
        auto current = newKnight("Current");
        const int counter = GlobalVars::characterIDCounter;
        const auto before = folderContents(dir);
        loadEvents.clear();

        amf->loadCharacter(c.id);

        EXPECT_EQ(loadEvents, std::vector<bool>{false});
        EXPECT_EQ(GlobalVars::myCharacterObject, current);
        // A successful load uses up one id; a failed one must use none.
        EXPECT_EQ(GlobalVars::characterIDCounter, counter);
        const auto after = folderContents(dir);
        for (const auto& [name, bytes] : before) {
            ASSERT_TRUE(after.count(name)) << name << " was lost";
            EXPECT_EQ(after.at(name), bytes) << name << " was changed";
        }
    }
}

TEST_P(CharacterRecordTest, BytesAfterTheEncodedKnightAreIgnored) {
    auto knight = newKnight("Tristan");
    knight->gold = 77;
    const std::int64_t id = knight->characterID;
    Bytes encoding = Amf3::encode(knight->saveFields());
    // The extra bytes go in before the Base64 step, so they lie inside the knight's text and the
    // outer record stays well formed. The loader has to stop at the end of the first value.
    encoding.insert(encoding.end(), {0x06, 0x07, 'j', 'u', 'n', 'k', 0xFF});
    Value m = Value::object();
    m.set("characterID", Value(id));
    m.set("myCharacterObjectEncoded", Value(Base64::encode(encoding)));
    storeKnightRecord(id, m);

    amf->loadCharacter(id);
    ASSERT_EQ(loadEvents, std::vector<bool>{true});
    EXPECT_EQ(GlobalVars::myCharacterObject->gold, 77);
    EXPECT_EQ(GlobalVars::myCharacterObject->characterName, "Tristan");
}

TEST_P(CharacterRecordTest, AKnightStoredUnderAnotherIdKeepsTheIdOfHisRecord) {
    auto knight = newKnight("Kay");
    // The encoded knight says 40 while the record and its file say 12; after the load he must
    // carry 12.
    knight->characterID = 40;
    Value m = Value::object();
    m.set("characterID", Value(12));
    m.set("myCharacterObjectEncoded", Value(Base64::encode(Amf3::encode(knight->saveFields()))));
    storeKnightRecord(12, m);

    amf->loadCharacter(12);
    ASSERT_EQ(loadEvents, std::vector<bool>{true});
    EXPECT_EQ(GlobalVars::myCharacterObject->characterID, 12u) << "a later save must not write record 40";
}

TEST_P(CharacterRecordTest, DeleteRemovesTheRecordAndItsRowAndReportsAtOnce) {
    struct Case {
        const char* what;
        bool recordThere;
        std::int64_t id;  // 0: the knight's own
        bool rowRemoved;
        bool recordRemains;
    };
    // For a saved knight both record and row go. With the record already gone, the row still goes.
    // With id -1, neither is touched. All three report true, so the event does not tell whether
    // anything was deleted.
    const Case cases[] = {
        {"saved knight", true, 0, true, false},
        {"row without a record", false, 0, true, false},
        {"id naming no record", true, -1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so the row looked for can only be this case's own.
        GlobalVars::mySavedCharacters = Value::array();
        deleteEvents.clear();
        auto knight = newKnight("Galahad");
        amf->saveCharacter();
        const std::int64_t id = c.id != 0 ? c.id : knight->characterID;
        if (!c.recordThere) std::filesystem::remove(knightFile(knight->characterID));

        amf->deleteCharacter(id);

        // Checked straight after the call with no loop run between, so the report must arrive
        // before `deleteCharacter` returns.
        EXPECT_EQ(deleteEvents, std::vector<bool>{true});
        EXPECT_EQ(std::filesystem::exists(knightFile(knight->characterID)), c.recordRemains);
        const auto ids = listedIDs();
        const bool listed = std::find(ids.begin(), ids.end(), knight->characterID) != ids.end();
        EXPECT_EQ(listed, !c.rowRemoved);
    }
}

// Not parameterized: its test runs once, on the web profile.
class WebRecordTest : public SavesFixture {
protected:
    void SetUp() override {
        SavesFixture::SetUp();
        useProfile("web");
    }
};

TEST_F(WebRecordTest, ARecordWithoutCharacterIDCountsAsAbsentAndIsNotDeletedButItsRowGoes) {
    // The row is placed by hand because a normal save writes the characterID into the record, and
    // this test needs a record lacking it.
    GlobalVars::mySavedCharacters = Value::array({Value::array({Value(3), Value("Bedivere"), Value(2), Value("x")})});
    Value m = Value::object();
    m.set("myCharacterObjectEncoded", Value("AAAA"));
    storeKnightRecord(3, m);
    amf->deleteCharacter(3);
    EXPECT_EQ(deleteEvents, std::vector<bool>{true});
    // The file stays although the delete reported true and took the row out, leaving a record that
    // no row points to.
    EXPECT_TRUE(std::filesystem::exists(knightFile(3)));
    EXPECT_EQ(listedIDs(), std::vector<std::int64_t>{});
}

}  // namespace
}  // namespace gld::saves_test
