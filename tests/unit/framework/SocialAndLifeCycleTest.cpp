// No test here signs in to a real social network: the connections run against fake SDKs.
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "framework/FacebookInterface.h"
#include "framework/GenericPreloader.h"
#include "framework/MobilityPlatform.h"
#include "framework/NullFacebookWebSdk.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/render/Png.h"
#include "platform/render/SoftwareRenderer.h"
#include "framework/ShadowedTextField.h"

namespace gld {
namespace {

// Adds nothing to the shared fixture, whose frame pump and trace capture drive the timers and
// check the messages below.
class SocialAndLifeCycleTest : public FrameworkFixture {};

// Builds a friend record shaped like a Graph answer. It is also used as the profile answer of the
// fake SDK.
Value person(const char* id, const char* name, bool installed = false) {
    Value v = Value::object();
    v.set("id", Value(id));
    v.set("name", Value(name));
    v.set("installed", Value(installed));
    return v;
}

TEST_F(SocialAndLifeCycleTest, FriendListSortsByLowerCasedNameAndMergesById) {
    Value answer = Value::array();
    // In lower case "al" comes before "alan" and "alan" before "bob", which gives 1, 3, 2. A
    // case-sensitive sort would put al last, giving 3, 2, 1.
    answer.push(person("3", "Alan"));
    answer.push(person("1", "al", true));
    answer.push(person("2", "Bob"));
    FacebookFriend::processFromArray(answer);
    EXPECT_EQ(FacebookFriend::getAllFriendIDs(), (std::vector<std::string>{"1", "3", "2"}));
    // Both ids are already known, so the second pass updates their fields and the list stays at
    // three.
    Value update = Value::array();
    Value alan = person("3", "Alan the Bold", true);
    alan.set("locale", Value("en_GB"));
    update.push(alan);
    update.push(person("1", "al", false));  // installed never goes back to false
    FacebookFriend::processFromArray(update);
    EXPECT_EQ(FacebookFriend::getFriends()->size(), 3u);
    EXPECT_EQ(FacebookFriend::getFriendFromID("3")->name, "Alan the Bold");
    EXPECT_EQ(FacebookFriend::getFriendFromID("3")->locale, "en_GB");
    EXPECT_TRUE(FacebookFriend::getFriendFromID("1")->installed);
    auto me = std::make_shared<FacebookFriend>();
    me->id = "9";
    me->name = "Aaron";
    me->installed = true;
    FacebookFriend::addMe(me);
    EXPECT_EQ(FacebookFriend::getAllFriendIDs()->back(), "9");  // last until the next sort
    // Four records are held. Bob is not installed and 9 is the me record, which leaves 1 and 3.
    EXPECT_EQ(FacebookFriend::getFriends(true)->size(), 2u);    // the me record is left out
    // Processing any answer sorts the whole list again, so Aaron moves from the back to the front.
    FacebookFriend::processFromArray(update);
    EXPECT_EQ(FacebookFriend::getAllFriendIDs()->front(), "9");
    EXPECT_EQ(FacebookFriend::to2DArray().length(), 4u);
    EXPECT_EQ(FacebookFriend::to2DArray().at(0).get("name").toString(), "Aaron");
    FacebookFriend::clear();
    // After a clear the getters return no value at all, which callers can tell apart from an empty
    // list.
    EXPECT_EQ(FacebookFriend::getFriends(), std::nullopt);
    EXPECT_EQ(FacebookFriend::getAllFriendIDs(), std::nullopt);
    EXPECT_EQ(FacebookFriend::getMe(), nullptr);
}

// A web SDK whose login answers with nothing, and whose session appears after `sessionAfterPings`.
class FakeWebSdk : public NullFacebookWebSdk {
public:
    bool bridgeAvailable() const override { return true; }
    // Answering with no session and no error text makes the connection go on to the login.
    void init(const std::string&, AuthAnswer answer) override { answer(std::nullopt, ""); }
    void login(const std::string& scope, AuthAnswer answer) override {
        scopes.push_back(scope);
        answer(std::nullopt, "");  // neither a session nor a failure: the user logs in elsewhere
    }
    // Each call counts as one ping. With the default of 5, calls one to four find nothing and the
    // fifth returns the session.
    std::optional<FacebookSession> authorisation() const override {
        if (++asked < sessionAfterPings) return std::nullopt;
        return FacebookSession{"42", "token-secret", {}};
    }
    // Other paths are recorded but get no answer, so a test that waits on one of them would never
    // see its callback.
    void api(const std::string& path, const Value&, const std::string&, GraphAnswer answer) override {
        paths.push_back(path);
        if (path == "me") answer(person("42", "Sir Secret"), "");
    }
    void navigateToURL(const std::string& url, const std::string& window) override { opened.emplace_back(url, window); }
    int sessionAfterPings = 5;
    // Mutable because the count goes up inside the const authorisation call.
    mutable int asked = 0;
    std::vector<std::string> scopes, paths;
    std::vector<std::pair<std::string, std::string>> opened;
};

TEST_F(SocialAndLifeCycleTest, WebLoginWithoutAnAnswerPingsEveryThreeSecondsOnTheFrameClock) {
    auto sdk = std::make_shared<FakeWebSdk>();
    // The SDK has to be in place before init, which starts the login straight away.
    FacebookConnection::setSdk(sdk);
    SKSettings::FACEBOOK_PERMISSIONS = {"email", "publish_stream"};
    std::vector<bool> answers;
    FacebookInterface::init([&](bool ok) { answers.push_back(ok); });
    // The permissions are joined by a comma into a single scope string, and login is asked for
    // once.
    ASSERT_EQ(sdk->scopes, std::vector<std::string>{"email,publish_stream"});
    EXPECT_EQ(FacebookConnection::pingCounter(), 30);
    // At 60 frames a second, 179 frames are about 2983 ms, just short of the first ping. Frame 180
    // reaches 3000 ms.
    frames(179);
    EXPECT_EQ(sdk->asked, 0);
    frames(1);  // 3000 ms
    EXPECT_EQ(sdk->asked, 1);
    // Four more intervals bring pings two to five. The first four pings miss, which accounts for
    // the four "No connection yet" traces.
    frames(180 * 4);
    EXPECT_EQ(answers, std::vector<bool>{true});  // found on the fifth ping, after the profile fetch
    EXPECT_EQ(traces.count("Session pinged. No connection yet"), 4);
    EXPECT_TRUE(traces.saw("Session pinged. Connection found!"));
    EXPECT_EQ(FacebookFriend::getMe()->name, "Sir Secret");
    // Neither the session token nor the user's name may reach the log, so the complete trace is
    // searched for both.
    for (const std::string& l : traces.lines) {
        EXPECT_EQ(l.find("token-secret"), std::string::npos);
        EXPECT_EQ(l.find("Sir Secret"), std::string::npos);
    }
    // Invitations: every query value escaped, nothing opened without a redirect address.
    FacebookInterface::inviteFriends("Join me & win", "Quest");
    EXPECT_TRUE(sdk->opened.empty());
    SKSettings::FACEBOOK_APP_ID = "77";
    SKSettings::FACEBOOK_REDIRECT_URL = "https://r.example/?x=1";
    FacebookInterface::inviteFriends("Join me & win", "Quest");
    ASSERT_EQ(sdk->opened.size(), 1u);
    // The escape leaves the slash alone, so the redirect address keeps its // while the colon,
    // question mark and equals sign are encoded. The & inside the message becomes %26 and cannot
    // start a new parameter.
    EXPECT_EQ(sdk->opened[0].first,
              "https://www.facebook.com/dialog/apprequests?app_id=77&message=Join%20me%20%26%20win"
              "&redirect_uri=https%3A//r.example/%3Fx%3D1&title=Quest");
    EXPECT_EQ(sdk->opened[0].second, "_blank");
}

TEST_F(SocialAndLifeCycleTest, PingsRunOutAfterThirtyAndTheDesktopHasNoBridge) {
    auto sdk = std::make_shared<FakeWebSdk>();
    // A thousand is far above the thirty pings allowed, so the session never appears in time.
    sdk->sessionAfterPings = 1000;
    FacebookConnection::setSdk(sdk);
    std::vector<bool> answers;
    FacebookConnection::init([&](bool ok) { answers.push_back(ok); });
    // Thirty pings of 180 frames each are 5400 frames. The single false answer comes when the last
    // ping misses.
    frames(180 * 30);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(traces.saw("Session pinged. No connection and timed out. Login failed."));
    EXPECT_EQ(sdk->asked, 30);

    FacebookConnection::setSdk(nullptr);  // the desktop: a null SDK, "no bridge" at once
    answers.clear();
    FacebookInterface::init([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(FacebookInterface::postToWall("", "n", "", "c", "d"));
    int avatars = 0;
    EXPECT_FALSE(FacebookInterface::getUserAvatar([&](std::optional<Bitmap>) { ++avatars; }));
    EXPECT_FALSE(FacebookInterface::getUserAvatar([&](std::optional<Bitmap>) { ++avatars; }, "../../me?x"));
    // Starts as true so that the false afterwards proves that the callback really ran.
    bool gotFriends = true;
    FacebookInterface::getFriends([&](bool ok) { gotFriends = ok; });
    EXPECT_FALSE(gotFriends);
    EXPECT_TRUE(traces.saw("Error calling getFriends. You must be connecte to Facebook first in order to call this"));
    // The forced profile sends init to the mobile connection instead of the web one, and it has to
    // answer as well.
    SKSettings::FORCE_MOBILE_PROFILE = true;
    answers.clear();
    FacebookInterface::init([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, std::vector<bool>{false});  // the mobile connection's null SDK
    int user = 0;
    FacebookInterface::getCurrentUser([&](bool) { ++user; });
    EXPECT_EQ(user, 0);  // never on a mobile profile
}

// Records what the framework asks of the device and keeps the two listeners, so a test can play
// the system and send focus changes and key presses itself.
class FakeMobility : public MobilityPlatform {
public:
    std::string cpuArchitecture() const override { return arch; }
    void setAudioAmbient() override { ++ambient; }
    void setKeepAwake(bool a) override { awake = a; }
    void setAutoExit(bool e) override { autoExit = e; }
    void exitApplication() override { ++exits; }
    void requestGarbageCollection() override { ++collections; }
    double volume() const override { return vol; }
    void setVolume(double v) override { vol = v; }
    void setFocusListener(FocusListener l) override { focus = std::move(l); }
    void setKeyListener(KeyListener l) override { key = std::move(l); }
    // The code that the key listener compares with: key 4 below counts as back, key 5 does not.
    int backKeyCode() const override { return 4; }
    std::string arch = "ARM";
    int ambient = 0, exits = 0, collections = 0;
    bool awake = false, autoExit = false;
    double vol = 0.6;
    FocusListener focus;
    KeyListener key;
};

TEST_F(SocialAndLifeCycleTest, BackgroundSilencesAndReturnRestoresTheUsersVolume) {
    auto p = std::make_shared<FakeMobility>();
    // The platform and the mobile profile are set before any control is started, since the
    // listeners are installed on that platform.
    FrameworkServices::setMobility(p);
    SKSettings::FORCE_MOBILE_PROFILE = true;
    EXPECT_TRUE(MobilityControl::has_focus());
    int activations = 0;
    MobilityControl::initActivationControl([&] { ++activations; });
    MobilityControl::preventFromSleep();
    ASSERT_TRUE(p->focus);
    // Losing focus must remember the volume of 0.6, mute, and let the device sleep. Regaining it
    // undoes all three and calls the activation callback.
    p->focus(false);
    EXPECT_FALSE(MobilityControl::has_focus());
    EXPECT_EQ(p->vol, 0);
    EXPECT_FALSE(p->awake);
    p->focus(true);
    EXPECT_DOUBLE_EQ(p->vol, 0.6);  // not 1
    EXPECT_TRUE(p->awake);
    EXPECT_EQ(activations, 1);
    int presses = 0;
    MobilityControl::initBackButton([&] { ++presses; });
    // The second handler replaces the first: one press gives 10, where keeping both would give 11.
    MobilityControl::initBackButton([&] { presses += 10; });
    EXPECT_TRUE(p->key(4));
    // The return value tells whether the key was handled, so other keys are left to the system.
    EXPECT_FALSE(p->key(5));
    EXPECT_EQ(presses, 10);
    MobilityControl::initTimedGarbageCollect();
    MobilityControl::initTimedGarbageCollect();  // one cycle however often asked
    frames(301);
    // Two cycles running side by side would have collected four times by now.
    EXPECT_EQ(p->collections, 2);
    MobilityControl::stopTimedGarbageCollect();
    frames(600);
    EXPECT_EQ(p->collections, 2);
    // From here on losing focus ends the application, so the next focus change counts one exit.
    MobilityControl::exitIfInactive(true);
    EXPECT_TRUE(p->autoExit);
    p->focus(false);
    EXPECT_EQ(p->exits, 1);
    p->arch = "x86";
    // The control is reset and the stored listener cleared, so a listener found afterwards could
    // only come from the new init call.
    MobilityControl::reset();
    p->focus = nullptr;
    MobilityControl::initActivationControl();
    EXPECT_FALSE(p->focus);  // x86: nothing installed
}

TEST_F(SocialAndLifeCycleTest, LoadingBarAtHalfShowsFiftyPercentAndHalfTheBar) {
    // This local stage hides the one from the fixture, so the picture holds nothing but the bar.
    auto stage = Stage::create();
    stage->setColor(0x000000);
    auto bar = std::make_shared<GenericPreloader>(0x000000);
    // Centres a 260 by 110 frame on 800 by 600, which puts the bar at 270, 245.
    bar->setPosition((800 - 260) / 2.0, (600 - 110) / 2.0);
    stage->addChild(bar);
    ASSERT_EQ(bar->numChildren(), 4);
    EXPECT_EQ(bar->label()->text(), "LOADING");
    EXPECT_EQ(bar->copy()->text(), "   0%   ");
    // An empty bar is scaled to 0.01 and not to 0, so it keeps a sliver of width.
    EXPECT_DOUBLE_EQ(bar->bar()->scaleX(), 0.01);
    EXPECT_EQ(bar->label()->color(), 0xFFFFFFu);
    EXPECT_EQ(bar->label()->shadowColor(), 0x000000u);
    const std::string label = "knights";
    // The label goes in by pointer and is shown in upper case. Half of the bar is 122.5 wide, so
    // the full bar is 245.
    Preload::updateBar(*bar, 0.5, &label);
    EXPECT_EQ(bar->copy()->text(), "50%");
    EXPECT_EQ(bar->label()->text(), "KNIGHTS");
    EXPECT_DOUBLE_EQ(bar->bar()->width(), 122.5);
    EXPECT_DOUBLE_EQ(bar->width(), 260);  // the frame's glow lies outside its size
    // The text colour follows the background: white on the black bar above, dark grey on this
    // white one. The shadow takes the background colour itself.
    GenericPreloader light(0xFFFFFF);
    EXPECT_EQ(light.label()->color(), 0x333333u);
    EXPECT_EQ(light.label()->shadowColor(), 0xFFFFFFu);
    // These two greys are neighbours and mark the exact point where light text gives way to dark.
    EXPECT_TRUE(GenericPreloader::lightText(0x767676));
    EXPECT_FALSE(GenericPreloader::lightText(0x777777));

    auto renderer = SoftwareRenderer::create(800, 600);
    // The stage is drawn between beginFrame and endFrame, and the snapshot is taken after the
    // frame is finished.
    renderer->beginFrame(0xff000000u);
    stage->render(*renderer);
    renderer->endFrame();
    const Bitmap shot = renderer->snapshot();
    const char* out = std::getenv("GLD_FRAMEWORK_SHOT");
    // The picture is saved when the variable holds a path. Unset or empty, nothing is written and
    // the checks run all the same.
    if (out && *out) savePng(shot, out);
    // The filled half is green, the other half of the track grey.
    const int y = static_cast<int>(bar->y() + 52);
    const std::uint32_t filled = shot.at(static_cast<int>(bar->x() + 60), y);
    const std::uint32_t empty = shot.at(static_cast<int>(bar->x() + 200), y);
    // Red is in bits 16 to 23 and green in bits 8 to 15. More green than red means filled, and
    // equal values mean the grey track.
    EXPECT_GT((filled >> 8) & 0xff, (filled >> 16) & 0xff);
    EXPECT_EQ((empty >> 8) & 0xff, (empty >> 16) & 0xff);
}

}  // namespace
}  // namespace gld
