// The settings record: its two forms, reading it back, the master volume and bad records.
#include <fcntl.h>
#include <unistd.h>

#include <functional>

#include "SavesFixture.h"

namespace gld::saves_test {
namespace {

// The order counts, since it is compared with the members as they come out of the stored record.
// fantasyStableOn has to stay last, because the first-start test drops the last name for the named
// records.
const std::vector<std::string> kFileMembers = {
    "characterIDCounter",  "mySavedCharacters", "soundVolume",     "musicVolume", "soundOn",        "musicOn",
    "transitionsOn",       "particlesOn",       "scaleStretchOn",  "parallax",    "particlesAdded", "particlesMax",
    "dynamicBattleMenuOn", "weatherFXOn",       "fantasyStableOn",
};

// A value without object data gives an empty list, so an unreadable record fails the comparison of
// names.
std::vector<std::string> memberNames(const Value& v) {
    std::vector<std::string> names;
    if (const ObjectData* o = v.objectData())
        for (const auto& [name, value] : o->members) names.push_back(name);
    return names;
}

// Every setting away from its default.
void changeEverySetting() {
    // The counter stands one above the id in the index row, as if knight 40 had been the latest
    // one made.
    GlobalVars::characterIDCounter = 41;
    GlobalVars::mySavedCharacters = Value::array({Value::array({Value(40), Value("Ywain"), Value(9), Value("then")})});
    GlobalVars::soundVolume = 0.25;
    GlobalVars::musicVolume = 0.75;
    GlobalVars::soundOn = false;
    GlobalVars::musicOn = false;
    GlobalVars::transitionsOn = false;
    GlobalVars::particlesOn = false;
    GlobalVars::scaleStretchOn = false;
    GlobalVars::parallax = false;
    GlobalVars::particlesAdded = 17;
    // Differs from the default of 200, which lets the round trip tell a limit read from the file
    // from one left alone.
    GlobalVars::particlesMax = 150;
    GlobalVars::dynamicBattleMenuOn = false;
    GlobalVars::weatherFXOn = false;
    GlobalVars::fantasyStableOn = true;
}

// Each test runs once for each kind of store, and web() picks the expectations where the two
// differ.
class SettingsRecordTest : public SavesFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        SavesFixture::SetUp();
        useProfile(GetParam());
    }
    // A new run: the registry as before start-up, on the same profile.
    void restart() {
        // Only memory is reset: the files in dir stay, so the next loadSettings reads what the
        // earlier run wrote. The profile is set again afterwards because the file name and the
        // kind of store depend on it.
        GlobalVars::reset();
        useProfile(GetParam());
    }
    // Reads the file itself and not the service's view of it. Bytes that do not decode give a
    // default Value.
    Value storedSettings() const {
        Amf3::Decoded d = Amf3::decode(readBytes(settingsFile()));
        return d ? *d : Value();
    }
};

// "web" runs the tests on the named records, "ios" on the file store.
INSTANTIATE_TEST_SUITE_P(Profiles, SettingsRecordTest, ::testing::Values("web", "ios"));

TEST_P(SettingsRecordTest, FirstStartWritesTheDefaultsInTheRecordsForm) {
    startRun();
    const Value stored = storedSettings();
    ASSERT_TRUE(stored.isObject());
    std::vector<std::string> expected = kFileMembers;
    if (web()) expected.pop_back();  // no fantasy stable on the named records
    EXPECT_EQ(memberNames(stored), expected);
    EXPECT_EQ(stored.get("characterIDCounter").toNumber(), 1);
    EXPECT_EQ(stored.get("mySavedCharacters").length(), 0u);
    EXPECT_TRUE(stored.get("mySavedCharacters").isArray());
    EXPECT_EQ(stored.get("particlesMax").toNumber(), 200);
    EXPECT_TRUE(stored.get("soundOn").asBool());
}

TEST_P(SettingsRecordTest, EverySettingComesBack) {
    changeEverySetting();
    amf->saveSettings();
    // Puts the defaults back in memory, so a changed value found below can only have come from the
    // file.
    restart();
    amf->loadSettings();

    EXPECT_EQ(GlobalVars::characterIDCounter, 41);
    EXPECT_EQ(toJson(GlobalVars::mySavedCharacters), R"([[40,"Ywain",9,"then"]])");
    EXPECT_EQ(GlobalVars::soundVolume, 0.25);
    EXPECT_EQ(GlobalVars::musicVolume, 0.75);
    EXPECT_FALSE(GlobalVars::soundOn);
    EXPECT_FALSE(GlobalVars::musicOn);
    EXPECT_FALSE(GlobalVars::transitionsOn);
    EXPECT_FALSE(GlobalVars::particlesOn);
    EXPECT_FALSE(GlobalVars::scaleStretchOn);
    EXPECT_FALSE(GlobalVars::parallax);
    EXPECT_EQ(GlobalVars::particlesAdded, 17);
    EXPECT_FALSE(GlobalVars::dynamicBattleMenuOn);
    EXPECT_FALSE(GlobalVars::weatherFXOn);
    // The named records keep the particle limit without reading it back, and never hold the
    // fantasy stable: both stay as they were.
    EXPECT_EQ(GlobalVars::particlesMax, web() ? 200 : 150);
    // changeEverySetting made this true. On the named records it reads false, the value the
    // restart left, because no such member was stored.
    EXPECT_EQ(GlobalVars::fantasyStableOn, !web());
}

TEST_P(SettingsRecordTest, AnAcceptedRecordIsNotWrittenBack) {
    startRun();
    // A rewrite of the same settings could produce the same bytes, so the time of the last write
    // is compared as well.
    const auto before = std::filesystem::last_write_time(settingsFile());
    const Bytes bytes = readBytes(settingsFile());
    restart();
    amf->loadSettings();
    EXPECT_EQ(readBytes(settingsFile()), bytes);
    EXPECT_EQ(std::filesystem::last_write_time(settingsFile()), before);
}

// A silent device that hears every change of the mixer's master volume.
class MasterVolumeListener : public SilentAudioDevice {
public:
    // Keeps a reference to the caller's list, which therefore has to outlive the device; the test
    // below declares the list first for that reason.
    explicit MasterVolumeListener(std::vector<double>& heard) : heard_(heard) {}

protected:
    // The hook carries no value, so the new volume is read back from the mixer.
    void masterVolumeChanged() override { heard_.push_back(AudioDevice::masterVolume()); }

private:
    std::vector<double>& heard_;
};

TEST_P(SettingsRecordTest, MasterVolumeFollowsTheSoundSwitchAtEverySave) {
    std::vector<double> volumes;
    // Set before the listener exists, so this change is not in the list.
    AudioDevice::setMasterVolume(0.5);  // neither of the save's volumes, so each save is heard
    MasterVolumeListener device(volumes);
    GlobalVars::soundOn = false;
    amf->saveSettings();
    GlobalVars::soundOn = true;
    amf->saveSettings();
    newKnight("Dagonet");
    GlobalVars::soundOn = false;
    // Saving a knight applies the sound switch too. Off, on and off again give 0, 1 and 0, the
    // last entry coming from this call.
    amf->saveCharacter();
    EXPECT_EQ(volumes, (std::vector<double>{0, 1, 0}));
}

TEST_P(SettingsRecordTest, AcceptedRecordsWithMissingOrOddMembersReadAsTheGameConverts) {
    Value m = Value::object();
    // The particle limit is what gets a record accepted; without it the defaults would stay and no
    // conversion below would be seen.
    m.set("particlesMax", Value(200));
    // Text is converted as a script number: "12" becomes 12, while "loud" in the next line becomes
    // NaN.
    m.set("characterIDCounter", Value("12"));
    m.set("soundVolume", Value("loud"));
    // A text where the index should be ends as an empty array, not as the text, so code that walks
    // the rows still has a list.
    m.set("mySavedCharacters", Value("lots"));
    m.set("weatherFXOn", Value(1));
    writeBytes(settingsFile(), Amf3::encode(m));
    amf->loadSettings();
    EXPECT_EQ(GlobalVars::characterIDCounter, 12);
    EXPECT_TRUE(std::isnan(GlobalVars::soundVolume));
    // An accepted record replaces the settings even where it lacks a member: the volume becomes 0
    // and does not keep its default.
    EXPECT_EQ(GlobalVars::musicVolume, 0) << "an absent number reads as 0";
    EXPECT_FALSE(GlobalVars::soundOn) << "an absent Boolean reads as false";
    EXPECT_TRUE(GlobalVars::weatherFXOn);
    ASSERT_TRUE(GlobalVars::mySavedCharacters.isArray());
    EXPECT_EQ(GlobalVars::mySavedCharacters.length(), 0u);
}

TEST_P(SettingsRecordTest, IndexRowsThatNameNoKnightAreDropped) {
    auto row = [](Value id) { return Value::array({id, Value("K"), Value(3), Value("d")}); };
    // Of these twelve rows 4, 6 and 9 remain. Dropped are the null, the ids 0 and -2, the fraction
    // 1.5, the huge 1e12, the text id, the row that is a text, the empty row and one of the two
    // rows for 4.
    Value rows = Value::array({row(Value(4)), Value::null(), row(Value(0)), row(Value(-2)), row(Value(1.5)),
                               row(Value(1e12)), row(Value("../x")), Value("row"), Value::array(), row(Value(4)),
                               Value::array({Value(6)}), row(Value(9))});
    Value m = Value::object();
    m.set("particlesMax", Value(200));
    m.set("mySavedCharacters", rows);
    writeBytes(settingsFile(), Amf3::encode(m));
    amf->loadSettings();
    // The remaining rows keep their order, and a doubled id is listed once.
    EXPECT_EQ(listedIDs(), (std::vector<std::int64_t>{4, 6, 9}));
    // A short row is filled out to the four elements the load screen reads.
    EXPECT_EQ(toJson(GlobalVars::mySavedCharacters.at(1)), R"([6,"",0,""])");
}

// A bad settings record: the defaults stay, a new record is written, and the old bytes are kept.
TEST_P(SettingsRecordTest, BadRecordsGiveTheDefaultsAndAreKeptAside) {
    changeEverySetting();
    amf->saveSettings();
    // A full, valid record, needed so that the truncated case below breaks off in the middle of
    // real data.
    const Bytes good = readBytes(settingsFile());
    // Builds the bytes of a record with just the members a case sets, so that it decodes well and
    // is refused for its content alone.
    auto object = [](std::function<void(Value&)> fill) {
        Value v = Value::object();
        fill(v);
        return Amf3::encode(v);
    };
    struct Case {
        const char* what;
        Bytes bytes;
        // Marks a case that the named records refuse and the file store takes as valid, here a
        // particle limit of 0; the loop leaves it out on the file store.
        bool onlyOnNamedRecords = false;  // the file store accepts it
    };
    const std::vector<Case> cases = {
        {"truncated", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"empty", Bytes{}},
        {"not AMF3", Bytes{0xFF, 0x00, 0x13}},
        {"a number", Amf3::encode(Value(7))},
        {"a text", Amf3::encode(Value("settings"))},
        {"a list", Amf3::encode(Value::array({Value(1), Value(2)}))},
        {"no particle limit", object([](Value& v) { v.set("soundOn", Value(false)); })},
        {"null particle limit", object([](Value& v) { v.set("particlesMax", Value::null()); })},
        {"zero particle limit", object([](Value& v) { v.set("particlesMax", Value(0)); }), true},
    };
    for (const Case& c : cases) {
        if (c.onlyOnNamedRecords && !web()) continue;
        SCOPED_TRACE(c.what);
        // Each case starts with an empty folder, or a copy put aside by an earlier case could be
        // taken for this one's. The folder is made again because writeBytes does not create it.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        writeBytes(settingsFile(), c.bytes);
        restart();

        amf->loadSettings();

        // The good record held 41 here, so 1 shows that nothing was picked up from the truncated
        // half.
        EXPECT_EQ(GlobalVars::characterIDCounter, 1);
        // One refused record says soundOn is false; true here means its members were not applied
        // before it was refused.
        EXPECT_TRUE(GlobalVars::soundOn);
        EXPECT_EQ(GlobalVars::mySavedCharacters.length(), 0u);
        const Value stored = storedSettings();
        EXPECT_EQ(stored.get("particlesMax").toNumber(), 200) << "a new record replaces the bad one";
        // The search goes by content and leaves out the settings file itself, so the test does not
        // depend on the name given to the copy.
        bool kept = false;
        for (const auto& [name, bytes] : folderContents(dir))
            kept = kept || (name != settingsFile().filename().string() && bytes == c.bytes);
        EXPECT_TRUE(kept) << "the bad record's bytes were lost";
    }
}

TEST_P(SettingsRecordTest, ARecordTooLargeToReadIsMovedAsideWhole) {
    {
        // The plain system calls are used for ftruncate, which gives the file its length without
        // writing that many bytes.
        const int fd = ::open(settingsFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        // One byte over the limit is the smallest size that must be refused.
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(FileStore::kMaxFileBytes) + 1), 0);  // sparse
        ::close(fd);
    }
    amf->loadSettings();
    EXPECT_EQ(storedSettings().get("particlesMax").toNumber(), 200);
    bool kept = false;
    // Comparing sizes avoids reading the big file back. The exact length also shows that it was
    // not cut short when it was moved.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        kept = kept || e.file_size() == FileStore::kMaxFileBytes + 1;
    EXPECT_TRUE(kept);
}

TEST_P(SettingsRecordTest, FlippedBitsNeverLoseTheRecordOrLeaveNoneBehind) {
    changeEverySetting();
    amf->saveSettings();
    const Bytes good = readBytes(settingsFile());
    // A step of 7 touches every byte at least once and moves through all eight bit positions: bits
    // 0, 7 and 14 are bit 0 and bit 7 of byte 0, then bit 6 of byte 1.
    for (std::size_t bit = 0; bit < good.size() * 8; bit += 7) {
        SCOPED_TRACE("bit " + std::to_string(bit));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Bytes bad = good;
        // The exclusive or flips that one bit and leaves the others alone: for bit 14 it changes
        // byte 1 with the mask 0x40.
        bad[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        writeBytes(settingsFile(), bad);
        restart();

        amf->loadSettings();

        // Either the record was read as it stands, or its bytes are kept beside the new one.
        bool kept = readBytes(settingsFile()) == bad;
        // Unlike the bad-record test this accepts the settings file too, since some flips leave a
        // record that can still be read.
        for (const auto& [name, bytes] : folderContents(dir)) kept = kept || bytes == bad;
        EXPECT_TRUE(kept);
        // Whatever was there, the next run reads a usable record and writes nothing.
        const Bytes now = readBytes(settingsFile());
        // This second start covers both outcomes: a damaged record that was accepted must be
        // accepted again, and a replacement must pass the service's own checks, or the bytes would
        // change.
        restart();
        amf->loadSettings();
        EXPECT_EQ(readBytes(settingsFile()), now);
    }
}

}  // namespace
}  // namespace gld::saves_test
