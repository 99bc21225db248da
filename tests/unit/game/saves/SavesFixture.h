/*
 * Gives the save tests a private data folder and a live amfPHP service, with helpers that inspect
 * what reaches the disk. SetUp makes the folder, hangs the service under a Sprite that hears its
 * load and delete events, and publishes it in GlobalVars::amf; a test then drives the service and
 * compares files, index rows and recorded events. The paths and the form of a record depend on
 * GlobalVars::gameProfile, so a test picks its profile before it saves or asks for a path.
 * storedKnight and storeKnightRecord go round the service and work on the record's bytes.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/characters/CharacterObject.h"
#include "game/characters/HorseObject.h"
#include "game/core/GlobalVars.h"
#include "game/saves/amfPHP.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/tomes/tomeOfTime.h"
#include "support/FixedDeviceClock.h"
#include "support/GameLoopTest.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/base/Random.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/storage/Amf3.h"
#include "platform/storage/Base64.h"
#include "platform/values/Json.h"
#include "platform/values/ValueCompare.h"

namespace gld::saves_test {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector, the same as a file of no bytes; a test that
// must tell the two apart has to check that the file exists.
inline Bytes readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    // The stream-buffer iterators take raw characters, so bytes that look like white space are
    // kept, which formatted reading would skip.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::filesystem::path& p, const Bytes& b) {
    // Truncation matters when the new bytes are shorter than the old file, whose tail would
    // otherwise remain. The folder must exist already: a failed open is not reported and nothing
    // is written.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Every file of a folder with its bytes: a fingerprint to show nothing was lost or changed.
inline std::map<std::string, Bytes> folderContents(const std::filesystem::path& dir) {
    std::map<std::string, Bytes> out;
    // With the error code a missing folder gives an empty map instead of an exception. Subfolders
    // are not entered, and files are keyed by bare name.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.is_regular_file()) out[e.path().filename().string()] = readBytes(e.path());
    return out;
}

// The ids of the saved-knights index, in row order.
inline std::vector<std::int64_t> listedIDs() {
    std::vector<std::int64_t> ids;
    // An index that is not an array gives no ids. Element 0 of a row is the knight's id, converted
    // from the script number.
    if (const ArrayData* rows = GlobalVars::mySavedCharacters.arrayData())
        for (const Value& row : rows->dense) ids.push_back(static_cast<std::int64_t>(row.at(0).toNumber()));
    return ids;
}

// A browser that writes down what it was asked to open, or fails when told to.
class RecordingLinks : public WebLinks {
public:
    void open(const std::string& url, const std::string& targetPage) override {
        // Throws before anything is noted, so a failed open leaves the list as it was.
        if (fail) throw std::runtime_error("no browser here");
        // Address and target window are joined by one space, so a test expects the link followed
        // by " _blank".
        opened.push_back(url + " " + targetPage);
    }
    bool fail = false;
    std::vector<std::string> opened;
};

// A fresh game loop (GameLoopTest) with the traces captured, the device's time fixed, a fresh
// data folder and a save service hung under a parent that records the events reaching it.
class SavesFixture : public testsupport::GameLoopTest {
protected:
    // Runs once for the whole suite, ahead of its first test; fullyEquippedKnight looks up its
    // items in this tome.
    static void SetUpTestSuite() { tomeOfKnowledge::setupTome(); }

    void SetUp() override {
        GameLoopTest::SetUp();
        captureTraces();
        testsupport::useFixedDeviceTime({2024, 5, 6, 7, 8});
        // A fixed seed makes random draws repeat from run to run, whatever test ran before.
        Random::seedAll(7);
        // mkdtemp writes the chosen name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/gld-saves-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        // A fatal failure here ends SetUp and GoogleTest skips the test body, but TearDown still
        // runs, with amf and root null and dir empty.
        ASSERT_NE(made, nullptr);
        dir = made;
        amf = std::make_shared<amfPHP>(dir);
        root = std::make_shared<Sprite>();
        // The listeners below sit on the parent, so an entry in loadEvents or deleteEvents also
        // shows that the event travelled up from the service.
        root->addChild(amf);
        root->addEventListener(amfPHP::LOAD_CHARACTER_FINISHED,
                               [this](Event& e) { loadEvents.push_back(e.data().asBool()); });
        root->addEventListener(amfPHP::DELETE_CHARACTER_FINISHED,
                               [this](Event& e) { deleteEvents.push_back(e.data().asBool()); });
        GlobalVars::amf = amf;
    }

    void TearDown() override {
        // The parent goes first, and with it the listeners that hold a pointer to this fixture;
        // the fixture then lets go of the service before its folder is removed.
        root.reset();
        amf.reset();
        std::error_code ec;
        // The error code keeps a failed clean-up from throwing out of TearDown.
        std::filesystem::remove_all(dir, ec);
        GameLoopTest::TearDown();
    }

    void useProfile(std::string_view profile) { GlobalVars::gameProfile = std::string(profile); }
    // Asks the service's own rule, so the tests and the service agree on which kind of store is in
    // use.
    bool web() const { return amfPHP::usesRecordStore(); }

    // The record store adds ".record" to the name and the file store uses it bare; knightFile
    // follows the same rule.
    std::filesystem::path settingsFile() const { return dir / (web() ? "GLDM_Settings.record" : "GLDM_Settings"); }
    std::filesystem::path knightFile(std::int64_t id) const {
        return dir / (amfPHP::characterRecordName(id) + (web() ? ".record" : ""));
    }

    // The start of a run: the settings as start-up reads and rewrites them.
    void startRun() {
        // Loading has to come first: saving first would put the values in memory over the stored
        // ones.
        amf->loadSettings();
        amf->saveSettings();
    }

    // A new knight, as the naming screen makes him.
    std::shared_ptr<CharacterObject> newKnight(const std::string& name) {
        auto k = CharacterObject::create(true, name, 1, false);
        return k;
    }

    // A level-50 knight with every weapon, every piece of armour, full inventories, a horse,
    // live effects and the story lists filled: the largest record the game saves.
    std::shared_ptr<CharacterObject> fullyEquippedKnight(const std::string& name) {
        auto k = CharacterObject::create(true, name, 1, false);
        k->characterLevel = 50;
        k->baseStrength = 40;
        k->baseVitality = 35;
        k->baseAgility = 30;
        k->baseWits = 25;
        k->axe = k->club = k->sword = k->bow = 10;
        k->weapon = 10;
        k->equippedWeapon = "sword";
        k->backupEquippedWeapon = "bow";
        k->backupEquippedWeaponNum = 10;
        k->swordEnchanted = "fire";
        k->bowEnchanted = "ice";
        k->breastplate = k->boot = k->gauntlet = k->helmet = k->shoulderguard = k->shield = k->cape = 10;
        k->maxBattleEquippedSlots = 5;
        k->maxEntourageEquippedSlots = 5;
        // There are 29 ids, which fill slots 0 to 28, as many as the entourage loop below fills.
        const int battle[] = {1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  101, 102, 103, 104, 105,
                              106, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 301, 302, 303};
        for (std::size_t i = 0; i < std::size(battle); ++i)
            k->battleInventory.setAt(i, tomeOfKnowledge::getItemInfo("battle", battle[i], 2));
        // The remainder keeps the ids within 1 to maxEntourage and starts again at 1 when the
        // slots outnumber them.
        for (int i = 0; i <= 28; ++i)
            k->entourageInventory.setAt(
                static_cast<std::size_t>(i),
                tomeOfKnowledge::getItemInfo("entourage", 1 + i % tomeOfKnowledge::maxEntourage, 1));
        for (int i = 0; i <= 20; ++i)
            k->joustingInventory.setAt(static_cast<std::size_t>(i), tomeOfKnowledge::getItemInfo("jousting", 1, 1));
        k->ownsHorse = true;
        k->horseObject = HorseObject::create();
        k->effectsArray = Value::array();
        for (int i = 1; i <= 6; ++i)
            k->effectsArray.push(Value::array(
                {Value(i), Value("strength"), Value(3), Value(2), Value("Elixir"), Value(false), Value(false)}));
        for (int i = 1; i <= 40; ++i) k->achievementsEarnt.push(Value(i));
        for (int i = 1; i <= 30; ++i) k->proTips.push(Value(i));
        for (int i = 1; i <= 50; ++i) k->questsComplete.push(Value(i));
        k->nobleDeedsArray = Value::array();
        // The rows run from [3, true, "gold"] to [10, false, "gold"], the flag being true for even
        // i.
        for (int i = 0; i < 8; ++i)
            k->nobleDeedsArray.push(Value::array({Value(i + 3), Value(i % 2 == 0), Value("gold")}));
        k->tournamentEvents = Value::array({Value("jousting"), Value("archery"), Value("jousting")});
        k->nickname = "the Unbending";
        k->causeOfDeath = "a goose";
        k->gold = 123456;
        k->stars = 789;
        k->currentTournament = 12;
        k->wonGamePart1 = k->viewEndGame1 = k->viewEndGame4 = true;
        k->baseCritChance = 5;
        k->tournamentPhaseWins = 2;
        k->joustsWinningStreak = 4;
        k->archeryWinningStreak = 3;
        // These two calls come after the level, base attributes and equipment are set, so that
        // they work on the finished knight.
        k->getLevelSkills();
        k->getCurrentStats(false);
        return k;
    }

    // The decoded knight inside a stored record.
    Value storedKnight(std::int64_t id) const {
        // A knight is wrapped twice: the file is an AMF3 record, and its myCharacterObjectEncoded
        // member is Base64 text around a second AMF3 value. If either decoding fails the result is
        // a default Value, so a caller sees missing members and no exception.
        const Bytes file = readBytes(knightFile(id));
        Amf3::Decoded outer = Amf3::decode(file);
        if (!outer) return Value();
        const Bytes inner = Base64::decode(outer->get("myCharacterObjectEncoded").asString());
        Amf3::Decoded knight = Amf3::decode(inner);
        return knight ? *knight : Value();
    }

    // Replaces a stored knight's encoded text, keeping the record's form.
    void storeKnightRecord(std::int64_t id, const Value& recordMembers) {
        // The record store's form is a plain object, the file store's an array carrying named
        // members. A recordMembers without object data leaves the record empty, and it is still
        // written.
        Value record = web() ? Value::object() : Value::array();
        if (const ObjectData* o = recordMembers.objectData())
            for (const auto& [k, v] : o->members) record.set(k, v);
        writeBytes(knightFile(id), Amf3::encode(record));
    }

    std::filesystem::path dir;
    std::shared_ptr<amfPHP> amf;
    std::shared_ptr<Sprite> root;
    // One entry for each finished event in order of arrival, holding the event's data as a
    // Boolean; deleteEvents works the same way.
    std::vector<bool> loadEvents;
    std::vector<bool> deleteEvents;
};

}  // namespace gld::saves_test
