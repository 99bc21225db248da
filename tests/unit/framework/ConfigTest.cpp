/*
 * Checks how the configuration XML becomes settings, assets and named values, and how asset kinds
 * and page parameters are judged. The first test goes through Skellow's whole start-up with the
 * shipped file; the others hand text to SKConfig::parseText or call the helpers directly. Results
 * are read back from static members, so the expectations of empty or unset values rely on each
 * test starting from cleared state.
 */
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "framework/FileFetcher.h"
#include "framework/SKAssetType.h"
#include "framework/SKConfig.h"
#include "framework/Skellow.h"
#include "platform/display/Sprite.h"

namespace gld {
namespace {

class ConfigTest : public FrameworkFixture {};

TEST_F(ConfigTest, TheShippedFileLeavesAnalyticsAndSocialOffAndPreloadsNothing) {
    // The boot reads the file where an application ships it: lib/xml/config.xml beside it.
    FrameworkServices::setFetcher(std::make_shared<FileFetcher>(GLD_FRAMEWORK_SOURCE_DIR));
    auto root = std::make_shared<Sprite>();
    stage->addChild(root);
    auto s = std::make_shared<Skellow>();
    int done = 0;
    ASSERT_TRUE(s->init(root, [&done] { ++done; }));
    // init reports completion through its callback, so the test pumps until the count moves before
    // it reads any setting.
    ASSERT_TRUE(pumpUntil([&] { return done > 0; }));
    EXPECT_TRUE(Preload::report().configurationRead);
    EXPECT_TRUE(Preload::report().failedAssets.empty());
    EXPECT_EQ(SKSettings::APP_NAME, "Galdimere");
    EXPECT_EQ(SKSettings::APP_VERSION, "1.0.0");
    EXPECT_FALSE(SKSettings::FORCE_MOBILE_PROFILE);
    EXPECT_EQ(SKSettings::ANALYTICS_TRACKING_ID, "");
    EXPECT_TRUE(Analytics::uuid().empty());
    EXPECT_FALSE(SKSettings::FACEBOOK_PERMISSIONS_SET);  // permissions without an appId stay unset
    EXPECT_TRUE(SKSettings::FACEBOOK_PERMISSIONS.empty());
    EXPECT_EQ(SKAsset::getNumAssets(), 0);
    EXPECT_EQ(Skellow::getValue("debug_mode"), "false");
    EXPECT_FALSE(traces.saw("Loading policy from"));  // no page, no policy files
    // What the parser leaves alone while the social connection is off is in the file all the same.
    pugi::xml_document doc;
    // The file is read a second time straight through pugixml, so these expectations do not depend
    // on what SKConfig chose to store.
    ASSERT_TRUE(doc.load_file(GLD_FRAMEWORK_SOURCE_DIR "/lib/xml/config.xml"));
    std::vector<std::string> permissions;
    for (pugi::xml_node p : doc.document_element().child("facebook").children("permission"))
        permissions.push_back(p.text().get());
    EXPECT_EQ(permissions, (std::vector<std::string>{"email", "publish_stream"}));
    const std::string policy = doc.document_element().child("policy").attribute("url").value();
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // the prefix.
    EXPECT_EQ(policy.rfind("https://", 0), 0u);
    EXPECT_TRUE(policy.ends_with("/crossdomain.xml"));
}

// The same spelling, "True", leaves the force switch off but turns postload on. The document also
// holds a repeated value name and an unknown element, and parsing still succeeds.
TEST_F(ConfigTest, LetterCaseRulesDifferBetweenTheForceSwitchAndPostload) {
    ASSERT_TRUE(SKConfig::parseText(R"(<cfg>
      <application name="A" force_mobile_profile="True"/>
      <asset id="a" url="one.xml" postload="True"/>
      <asset id="b" url="two.bin" type="JSON"/>
      <asset id="c" url="three.ZIP"/>
      <asset id="d" url="pack.3rd?v=2"/>
      <asset id="e" url="four.dat" type="ZIP"/>
      <asset id="f" url="five.png" type="bogus"/>
      <value name="k" value="first"/><value name="k" value="second"/>
      <facebook appId="123" redirect_url="https://r.example/" wallpic_url="w.png"><permission>email</permission></facebook>
      <mystery/>
    </cfg>)"));
    EXPECT_FALSE(SKSettings::FORCE_MOBILE_PROFILE);
    const auto& all = SKAsset::getAllAssets();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_TRUE(all[0]->postload);
    // A known type wins over the URL: b is json despite .bin, and e is zip despite .dat. An
    // unknown type falls back to the URL, so f, a .png, ends as "?". The query after d's name does
    // not give it a kind either.
    const std::pair<const char*, const char*> kinds[] = {{"a", "xml"}, {"b", "json"}, {"c", "zip"},
                                                         {"d", "?"},   {"e", "zip"},  {"f", "?"}};
    for (const auto& [id, kind] : kinds) EXPECT_EQ(SKAsset::getAssetRecord(id)->type(), kind) << id;
    // Of two values with the same name, the first is kept.
    EXPECT_EQ(Skellow::getValue("k"), "first");
    EXPECT_EQ(Skellow::getValue("none"), std::nullopt);
    EXPECT_EQ(SKSettings::FACEBOOK_APP_ID, "123");
    EXPECT_EQ(SKSettings::FACEBOOK_PERMISSIONS, std::vector<std::string>{"email"});
    EXPECT_EQ(SKAsset::getNumAssets(true), 6);
    // Asset a stands first in the document but is marked postload, so b is the next one expected.
    EXPECT_EQ(SKAsset::getNextUnloadedAsset()->id, "b");
    EXPECT_EQ(all[0]->toString(), "{id:a, label:, url:one.xml, postload:true}");
}

TEST_F(ConfigTest, ExactlyLowerCaseTrueForcesTheMobileProfile) {
    ASSERT_TRUE(SKConfig::parseText(R"(<data><application force_mobile_profile="true"/></data>)"));
    EXPECT_TRUE(SKSettings::FORCE_MOBILE_PROFILE);
    EXPECT_TRUE(Profiles::mobile());
}

// The inputs are a cut-off tag, an empty text, plain words and crossed tags. The first one already
// carries a readable name, "X", and APP_NAME must stay empty all the same, so nothing is stored
// from a document that fails part-way.
TEST_F(ConfigTest, MalformedAndTruncatedDocumentsSetNothing) {
    for (const char* text : {"<data><application name=\"X\"", "", "not xml at all", "<a><b></a>"}) {
        EXPECT_FALSE(SKConfig::parseText(text)) << text;
        EXPECT_EQ(SKSettings::APP_NAME, "");
    }
    EXPECT_TRUE(traces.saw("not well-formed XML"));
}

// The ending is compared without a dot, so "abczip" counts as zip, while a query string hides it:
// "a.zip?x=1" ends in "x=1" and gives "?".
TEST_F(ConfigTest, KindsFollowTheUrlsEndingInAnyCase) {
    EXPECT_EQ(SKAssetType::fromUrl("a.Zip"), "zip");
    EXPECT_EQ(SKAssetType::fromUrl("abczip"), "zip");
    EXPECT_EQ(SKAssetType::fromUrl("a.zip?x=1"), "?");
    EXPECT_EQ(SKAssetType::fromUrl("lib.SWF"), "swf");
    EXPECT_EQ(SKAssetType::fromUrl(""), "?");
    SKAsset a("x", "", "data.json");
    // An unknown kind leaves the one taken from the URL, json; a known one replaces it, whatever
    // its letter case.
    a.setType("nonsense");
    EXPECT_EQ(a.type(), "json");
    a.setType("XML");
    EXPECT_EQ(a.type(), "xml");
}

TEST_F(ConfigTest, PageParametersAreEmptyOnTheDesktopAndLibPathIsChecked) {
    FlashVars::setPageParameters({{"lib_path", "cdn/"}});
    FlashVars::init(nullptr);
    EXPECT_EQ(FlashVars::getVar("lib_path"), std::nullopt);  // no page: nothing
    EXPECT_TRUE(traces.has("[Skellow] FlashVars: Failure retrieving FlashVar 'lib_path' - returning null"));
    DeviceInfo page = DeviceInfo::current();
    // The first half ran with no host page, where init drops the parameters. With the flag set on
    // a copy of the device and installed, the same parameter is kept, and an empty one reads like
    // a missing one.
    page.hostPageAvailable = true;
    DeviceInfo::setCurrent(page);
    FlashVars::setPageParameters({{"lib_path", "cdn/"}, {"empty", ""}});
    FlashVars::init(nullptr);
    EXPECT_EQ(FlashVars::getVar("lib_path"), "cdn/");
    EXPECT_EQ(FlashVars::getVar("empty"), std::nullopt);

    SKSettings::LIB_PATH_ORIGINS = {"https://cdn.example.org/"};
    // A plain relative path passes, as does a full URL under the listed origin. Parent steps are
    // refused at the start and in the middle, as are a leading slash, a file URL, another host and
    // a drive letter.
    const std::pair<const char*, bool> paths[] = {
        {"cdn/", true},
        {"../up/", false},
        {"/etc/", false},
        {"a/../b/", false},
        {"file:///x/", false},
        {"https://cdn.example.org/game/", true},
        {"https://evil.example.org/", false},
        {"c:\\x", false},
    };
    for (const auto& [p, ok] : paths) EXPECT_EQ(Skellow::acceptableLibPath(p), ok) << p;
}

}  // namespace
}  // namespace gld
