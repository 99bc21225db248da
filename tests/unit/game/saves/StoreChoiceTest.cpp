// Which store each profile writes, the events reaching the stage, and the scripted calls.
#include "SavesFixture.h"
#include "platform/display/Stage.h"
#include "platform/script/ScriptArgumentError.h"
#include "platform/script/ScriptRegistry.h"

#include <stdexcept>

namespace gld::saves_test {
namespace {

using StoreChoiceTest = SavesFixture;

// Each profile is tried in turn from an emptied folder: it saves a knight, the names on disk are
// compared, then the same knight is loaded under the other kind of store and again under its own.
// Switching the profile on the running service must be enough, since amf is not rebuilt between
// calls.
TEST_F(StoreChoiceTest, TheProfileChoosesTheStoreAtEveryCall) {
    struct Case {
        const char* profile;
        const char* settingsName;
        const char* knightSuffix;
    };
    const Case cases[] = {
        {"web", "GLDM_Settings.record", ".record"},
        {"ios", "GLDM_Settings", ""},
        {"android", "GLDM_Settings", ""},
        {"", "GLDM_Settings", ""},  // before start-up has picked one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        // Files left by the previous case would join the listing below, so the folder and the list
        // of saved characters are emptied before the profile is set and a knight made.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        GlobalVars::mySavedCharacters = Value::array();
        useProfile(c.profile);
        auto knight = newKnight("Pelleas");
        amf->saveCharacter();
        // A set makes the comparison independent of directory order. One saveCharacter call is
        // expected to leave exactly two files, the settings and the knight.
        std::set<std::string> names;
        for (const auto& [name, bytes] : folderContents(dir)) names.insert(name);
        EXPECT_EQ(names, (std::set<std::string>{c.settingsName,
                                                amfPHP::characterRecordName(knight->characterID) + c.knightSuffix}));

        // The other kind of store does not see what this one wrote.
        useProfile(std::string_view(c.knightSuffix).empty() ? "web" : "ios");
        loadEvents.clear();
        amf->loadCharacter(knight->characterID);
        EXPECT_EQ(loadEvents, std::vector<bool>{false});
        useProfile(c.profile);
        loadEvents.clear();
        amf->loadCharacter(knight->characterID);
        EXPECT_EQ(loadEvents, std::vector<bool>{true});
    }
}

TEST_F(StoreChoiceTest, EventsBubbleToTheStageBeforeTheCallReturns) {
    // The service hangs under the display root, which hangs under the stage.
    auto stage = Stage::create();
    stage->addChild(root);
    std::vector<std::string> heard;
    stage->addEventListener(amfPHP::LOAD_CHARACTER_FINISHED,
                            [&](Event& e) { heard.push_back("load " + e.data().toString()); });
    stage->addEventListener(amfPHP::DELETE_CHARACTER_FINISHED,
                            [&](Event& e) { heard.push_back("delete " + e.data().toString()); });
    auto knight = newKnight("Safir");
    amf->saveCharacter();
    amf->loadCharacter(knight->characterID);
    // No knight was saved as 4242, so this load finishes with false and still sends its event.
    amf->loadCharacter(4242);
    amf->deleteCharacter(knight->characterID);
    EXPECT_EQ(heard, (std::vector<std::string>{"load true", "load false", "delete true"}));
}

TEST_F(StoreChoiceTest, ScriptsReachTheRunsSaveService) {
    registerSavesScript();
    ScriptRegistry& reg = ScriptRegistry::instance();
    // An unregistered name throws a logic_error, not a ScriptArgumentError, so a missing
    // registration cannot satisfy the EXPECT_THROW checks at the end.
    auto call = [&](const char* name, std::vector<Value> args) {
        auto fn = reg.function(name);
        if (!fn) throw std::logic_error(std::string(name) + " is not registered");
        return (*fn)(args);
    };
    auto knight = newKnight("Lionel");
    const std::int64_t id = knight->characterID;
    call("amf.saveSettings", {});
    call("amf.loadSettings", {});
    call("amf.saveCharacter", {});
    EXPECT_TRUE(std::filesystem::exists(knightFile(id)));
    call("amf.loadCharacter", {Value(id)});
    EXPECT_EQ(loadEvents, std::vector<bool>{true});
    // Loading installs a new object as the current character; the one held in this test is no
    // longer it.
    EXPECT_NE(GlobalVars::myCharacterObject, knight);
    call("amf.deleteCharacter", {Value(id)});
    EXPECT_EQ(deleteEvents, std::vector<bool>{true});
    EXPECT_FALSE(std::filesystem::exists(knightFile(id)));

    EXPECT_THROW(call("amf.loadCharacter", {Value("three")}), ScriptArgumentError);
    EXPECT_THROW(call("amf.saveCharacter", {Value(1)}), ScriptArgumentError);
    // The functions stay registered when the service is dropped, so the call itself has to notice
    // that there is none.
    GlobalVars::amf.reset();
    EXPECT_THROW(call("amf.saveSettings", {}), ScriptArgumentError);
}

}  // namespace
}  // namespace gld::saves_test

namespace gld::saves_test {
namespace {

TEST_F(StoreChoiceTest, WebLinksOpenThroughTheBrowserSetAndNeverFailTheGame) {
    amf->doNavURL("https://example.org/none");  // no browser yet: traced only
    EXPECT_TRUE(traced("no browser to open https://example.org/none"));

    auto links = std::make_shared<RecordingLinks>();
    amf->setWebLinks(links);
    amf->doNavURL("https://example.org/a");
    amf->doNavURL("https://example.org/b", "_blank");
    // A call without a target is recorded as _self.
    EXPECT_EQ(links->opened, (std::vector<std::string>{"https://example.org/a _self", "https://example.org/b _blank"}));

    links->fail = true;
    amf->doNavURL("https://example.org/c");
    EXPECT_TRUE(traced("opening https://example.org/c failed: no browser here"));

    links.reset();  // the browser has gone: the service does not reach it
    // The fail flag is still set, so a service that kept the object alive would trace "failed: no
    // browser here" instead of the message expected below.
    amf->doNavURL("https://example.org/d");
    EXPECT_TRUE(traced("no browser to open https://example.org/d"));
}

}  // namespace
}  // namespace gld::saves_test
