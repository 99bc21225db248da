/*
 * Runs the game's shell, Main, with a fake display, sounds and duel on a loop that the tests
 * advance by hand. The usual path is startOn, which sets the device, creates the shell and
 * completes the load, then 30 ticks to the timer that makes the display framework, then
 * constructRoot, which starts rendering. After that the tests send focus changes, keys or errors
 * and read the fake display's log, the loop's state and GlobalVars. The shell is also reachable
 * through GlobalVars, so tables that need a new shell per row call resetWorld first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "FakeShellDisplay.h"
#include "game/core/GlobalVars.h"
#include "game/core/Main.h"
#include "game/core/PhoneTypes.h"
#include "platform/base/ErrorBoundary.h"
#include "platform/base/Trace.h"
#include "platform/loop/Loop.h"
#include "platform/services/DeviceInfo.h"
#include "support/GameLoopTest.h"

namespace gld {
namespace {

// With a host page available this maker is detected as deviceWeb, a different kind from the
// desktop application, yet both end up with the web profile.
DeviceInfo browserPage() {
    DeviceInfo info;
    info.manufacturer = "Adobe Windows";
    info.hostPageAvailable = true;
    return info;
}

// Detection does not recognise this maker and leaves the kind empty, but start-up must still fall
// back to the web profile.
DeviceInfo unknownMaker() {
    DeviceInfo info;
    info.manufacturer = "Haiku";
    return info;
}

// The sound manager's part of the pause and resume, counted.
class CountingSounds : public ShellSounds {
public:
    void silenceForPause() override { ++silenced; }
    // Keeps the volumes in order, so a test sees both how often the sound came back and at what
    // level.
    void restoreAfterPause(double volume) override { restoredVolumes.push_back(volume); }
    int silenced = 0;
    std::vector<double> restoredVolumes;
};

// The duel's restart as a test answers it.
class FakeDuel : public DuelRestart {
public:
    explicit FakeDuel(std::function<bool()> answer) : answer_(std::move(answer)) {}
    // The result tells the shell whether a turn was restarted. The menu passed in is ignored,
    // since the tests decide the answer themselves.
    bool restartTurn(const std::shared_ptr<BaseMenu>&) override { return answer_(); }

private:
    std::function<bool()> answer_;
};

// Holds the shell and the objects given to it. Main::create also stores the shell in
// GlobalVars::ROOT, so resetting main does not by itself destroy it.
class MainTest : public testsupport::GameLoopTest {
protected:
    void SetUp() override {
        GameLoopTest::SetUp();
        resetWorld();
    }
    void TearDown() override {
        // The fixture lets go of its shell before the base class tears down, the reverse of the
        // order in SetUp.
        dropShell();
        GameLoopTest::TearDown();
    }

    // A fresh process (GameLoopTest) with the traces captured and a new shell display.
    void resetWorld() {
        // The order matters: the old shell is released before the process state is reset, and
        // capturing starts on an emptied list, so a row finds only traces from its own run.
        dropShell();
        resetProcess();
        traces.clear();
        captureTraces();
        display = std::make_shared<FakeShellDisplay>();
    }
    void dropShell() {
        // The shell is released before the objects it was given. The display is kept here, because
        // resetWorld replaces it.
        main.reset();
        sounds.reset();
        duel.reset();
    }

    // Makes the shell on the given device and completes the load at virtual time 0.
    void startOn(const DeviceInfo& device) {
        // The device has to be current before the load completes, because completion picks the
        // profile from it. The sounds may be null at this point, as they are in tests that do not
        // set them.
        DeviceInfo::setCurrent(device);
        main = Main::create(display, sounds);
        main->onLoadProgress(1, 1);
    }

    // Runs start-up to the end: the framework made at 500 ms, then the root constructed.
    void startUpCompletely(const DeviceInfo& device) {
        startOn(device);
        // The loop makes 60 ticks a second, so 30 ticks are exactly the 500 ms wait after the
        // load.
        Loop::main().run(30);
        display->constructRoot();
    }

    // Suspended frames and the lowered frame rate are two separate states of the loop, so tests of
    // a pause check both.
    bool paused() const { return Loop::main().framesSuspended(); }

    // The duel's restart given to the shell; null takes it away.
    void useDuel(std::function<bool()> answer) {
        duel = answer ? std::make_shared<FakeDuel>(std::move(answer)) : nullptr;
        main->setDuelRestart(duel);
    }

    std::shared_ptr<FakeShellDisplay> display;
    std::shared_ptr<CountingSounds> sounds;
    std::shared_ptr<FakeDuel> duel;
    std::shared_ptr<Main> main;
};

TEST_F(MainTest, CreateRegistersTheShellAsRoot) {
    main = Main::create(display);
    // Compares the pointers, so ROOT must share the very object that create returned.
    EXPECT_EQ(GlobalVars::ROOT, main);
    EXPECT_THROW(Main::create(nullptr), std::invalid_argument);
}

TEST_F(MainTest, LoadingTextShowsTheLoadedShareRoundedUp) {
    main = Main::create(display);
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        std::uint64_t loaded, total;
        const char* text;
    } cases[] = {
        {0, 1000, "Loading game...0%"}, {371, 1000, "Loading game...38%"},
        {7, 100, "Loading game...7%"},  // 0.07 × 100 is a hair above 7 in floating point
        {1, 3, "Loading game...34%"},   {999, 1000, "Loading game...100%"},  // rounded up, but not loaded yet
        {1, kMax, "Loading game...1%"}, {kMax - 1, kMax, "Loading game...100%"},
    };
    // The share is rounded up: 371 of 1000 is 37.1 percent and shows 38. The kMax rows use a total
    // so large that multiplying the loaded count by 100 in 64-bit integers would overflow.
    for (const Case& c : cases) {
        main->onLoadProgress(c.loaded, c.total);
        ASSERT_FALSE(display->loadingTexts.empty());
        EXPECT_EQ(display->loadingTexts.back(), c.text) << c.loaded << " of " << c.total;
        EXPECT_TRUE(main->loading());
    }
    // Even a text of 100% leaves the shield up and the profile unset. The load completes only when
    // the loaded count reaches the total.
    EXPECT_EQ(display->count("hide shield"), 0);
    EXPECT_EQ(GlobalVars::gameProfile, "");
}

TEST_F(MainTest, CompletedLoadShowsOneHundredOnceThenStartsUp) {
    main = Main::create(display);
    main->onLoadProgress(2, 4);
    main->onLoadProgress(4, 4);
    // A repeated report and one beyond the total, 5 of 4, must add no text and must not start the
    // game up again.
    main->onLoadProgress(4, 4);
    main->onLoadProgress(5, 4);
    EXPECT_EQ(display->loadingTexts, (std::vector<std::string>{"Loading game...50%", "Loading game...100%"}));
    EXPECT_FALSE(main->loading());
    EXPECT_EQ(display->count("hide shield"), 1);
    EXPECT_EQ(GlobalVars::gameProfile, "web");
    EXPECT_EQ(PhoneTypes::CURRENT_DEVICE(), PhoneTypes::DEVICE_APP_PC);

    // Nothing to load counts as loaded.
    resetWorld();
    main = Main::create(display);
    // 0 of 0 has no share to compute, so it has to take the path of a completed load directly.
    main->onLoadProgress(0, 0);
    EXPECT_EQ(display->loadingTexts, std::vector<std::string>{"Loading game...100%"});
    EXPECT_FALSE(main->loading());
}

TEST_F(MainTest, StartUpByDevice) {
    struct Case {
        const char* what;
        DeviceInfo device;
        const char* profile;
        const char* version;
        bool lostContext;
        std::optional<bool> runInBackground;
        bool pausesOnFocusLoss;
        const char* trace;
    } cases[] = {
        {"desktop application", DeviceInfo::localDesktop(), "web", "v-web", true, std::nullopt, false,
         "Device type detected and set to: deviceAppPC"},
        {"browser page", browserPage(), "web", "v-web", true, std::nullopt, false,
         "Device type detected and set to: deviceWeb"},
        {"unknown system", unknownMaker(), "web", "v-web", true, std::nullopt, false,
         "Device type detected and set to: "},
        {"iPad", DeviceInfo::iPad(), "ios", "v-ios", false, std::nullopt, false,
         "Device type detected and set to: deviceIOSTablet"},
        {"Android phone", DeviceInfo::androidPhone(), "android", "v-android", true, false, true,
         "Device type detected and set to: deviceAndroidPhone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetWorld();
        // The versions and haxxor are set before the load completes, because completion copies the
        // version of the chosen profile and clears haxxor.
        GlobalVars::gameVersion_web = "v-web";
        GlobalVars::gameVersion_iOS = "v-ios";
        GlobalVars::gameVersion_Android = "v-android";
        GlobalVars::haxxor = true;
        // The visible area reaches past the 800 × 600 stage on all sides: 800 + 2 × 50 = 900 wide
        // and 600 + 2 × 20 = 640 high.
        display->visible = {-50, -20, 900, 640};
        display->offsets = {50, 20};

        startOn(c.device);
        EXPECT_EQ(GlobalVars::gameProfile, c.profile);
        EXPECT_EQ(GlobalVars::gameVersion, c.version);
        EXPECT_EQ(GlobalVars::isMobile, std::string(c.profile) != "web");
        EXPECT_FALSE(GlobalVars::haxxor);
        EXPECT_EQ(GlobalVars::fps, 60);
        EXPECT_EQ(Loop::main().frameRate(), 60);
        EXPECT_NE(std::find(traces.begin(), traces.end(), c.trace), traces.end());

        // Every profile creates the display framework 500 ms after loading completes.
        Loop::main().run(29);
        // One tick short of the wait, the framework must not exist yet. The next tick is the 30th,
        // and 30 / 60 s is 500 ms.
        EXPECT_FALSE(display->createdAtTick.has_value());
        Loop::main().run(1);
        ASSERT_TRUE(display->createdAtTick.has_value());
        EXPECT_EQ(*display->createdAtTick, 30);
        // Comparing the whole log also fixes the order: the shield is hidden, the splash is shown,
        // and only then is the framework made.
        EXPECT_EQ(display->log, (std::vector<std::string>{"hide shield", "splash", "create 800x600"}));
        EXPECT_EQ(display->multitouch, true);
        EXPECT_EQ(display->lostContext, c.lostContext);
        // An empty optional means the shell left the setting alone, which is not the same as
        // setting it to false, as it does on Android.
        EXPECT_EQ(display->runInBackground, c.runInBackground);

        // Rendering starts once the root exists, with the metrics of the 800-wide stage.
        display->constructRoot();
        EXPECT_EQ(display->count("start"), 1);
        // These are half of 800 × 600, while the full-screen centres below are half of the visible
        // 900 × 640. The aspect ratio is height over width, 600 / 800.
        EXPECT_EQ(GlobalVars::stageWC, 400);
        EXPECT_EQ(GlobalVars::stageHC, 300);
        EXPECT_DOUBLE_EQ(GlobalVars::aspectRatio, 0.75);
        EXPECT_DOUBLE_EQ(GlobalVars::stageScale, 0.78125);
        EXPECT_DOUBLE_EQ(GlobalVars::fullScreenW, 900);
        EXPECT_DOUBLE_EQ(GlobalVars::fullScreenH, 640);
        EXPECT_DOUBLE_EQ(GlobalVars::fullScreenWC, 450);
        EXPECT_DOUBLE_EQ(GlobalVars::fullScreenHC, 320);

        Loop::main().dispatchFocus(false);
        // Only the Android row pauses on losing focus, and only there does the shell install a key
        // handler. The other rows go on at 60 frames.
        EXPECT_EQ(paused(), c.pausesOnFocusLoss);
        EXPECT_EQ(Loop::main().frameRate(), c.pausesOnFocusLoss ? 0.1 : 60);
        EXPECT_EQ(static_cast<bool>(display->keys), c.pausesOnFocusLoss);
    }
}

TEST_F(MainTest, SplashPictureFollowsTheDeviceScreenHeight) {
    struct Case {
        DeviceInfo device;
        int nativeHeight;
        bool highRes;
    } cases[] = {
        {DeviceInfo::androidPhone(), 640, false},
        {DeviceInfo::androidPhone(), 1535, false},
        {DeviceInfo::iPad(), 1536, true},
        {DeviceInfo::iPad(), 2048, true},
        // On the desktop too the full screen decides: the profile is chosen after the metrics.
        {DeviceInfo::localDesktop(), 1536, true},
        {DeviceInfo::localDesktop(), 1080, false},
    };
    for (const Case& c : cases) {
        resetWorld();
        // The larger picture starts at a height of 1536, so 1535 still gets the smaller one. The
        // width is derived as three quarters of the height, for example 1152 for 1536.
        display->native = {c.nativeHeight * 3 / 4, c.nativeHeight};
        display->visible = {-30, -10, 860, 620};
        startUpCompletely(c.device);
        ASSERT_EQ(display->splashes.size(), 1u) << c.nativeHeight;
        EXPECT_EQ(display->splashes[0].highRes, c.highRes) << c.nativeHeight;
        // The splash takes its left edge and width from the visible area, but its top stays at 0
        // although that area begins at -10.
        EXPECT_DOUBLE_EQ(display->splashes[0].x, -30);
        EXPECT_DOUBLE_EQ(display->splashes[0].y, 0);
        EXPECT_DOUBLE_EQ(display->splashes[0].width, 860);
        EXPECT_TRUE(main->splashShown());
    }
}

TEST_F(MainTest, SplashAndFrameworkAreMadeOncePerRun) {
    startUpCompletely(DeviceInfo::localDesktop());
    main->killSplashScreen();
    main->killSplashScreen();
    EXPECT_EQ(display->count("remove splash"), 1);
    EXPECT_FALSE(main->splashShown());

    // Asking again after the splash was removed must do nothing: both counts stay at one and the
    // splash does not come back.
    main->addSplashScreen();
    main->createDisplayFramework();
    EXPECT_EQ(display->count("splash"), 1);
    EXPECT_EQ(display->count("create 800x600"), 1);
    EXPECT_FALSE(main->splashShown());
}

TEST_F(MainTest, AndroidPausesOnFocusLossAndResumesAtSixty) {
    sounds = std::make_shared<CountingSounds>();
    // Both references point into the object that sounds owns, so they may be read only until
    // sounds.reset() near the end of the test.
    const int& silenced = sounds->silenced;
    const std::vector<double>& restoredVolumes = sounds->restoredVolumes;
    GlobalVars::soundVolume = 0.4;
    startUpCompletely(DeviceInfo::androidPhone());
    Loop::main().run(5);

    Loop::main().dispatchFocus(false);
    EXPECT_EQ(silenced, 1);
    EXPECT_EQ(display->count("stop"), 1);
    EXPECT_TRUE(paused());
    EXPECT_DOUBLE_EQ(Loop::main().frameRate(), 0.1);
    const auto framesWhenPaused = Loop::main().displayFrames();
    Loop::main().run(1200);  // 20 s: even the slow rate draws no frame while suspended
    EXPECT_EQ(Loop::main().displayFrames(), framesWhenPaused);

    // Pausing again repeats the same steps.
    Loop::main().dispatchFocus(false);
    EXPECT_EQ(silenced, 2);
    EXPECT_TRUE(paused());

    Loop::main().dispatchFocus(true);
    EXPECT_EQ(display->count("start"), 2);  // once at start-up, once now
    EXPECT_FALSE(paused());
    EXPECT_DOUBLE_EQ(Loop::main().frameRate(), 60);
    // Two pauses followed by one resume restore the volume once, at the value of
    // GlobalVars::soundVolume set above.
    EXPECT_EQ(restoredVolumes, std::vector<double>{0.4});
    Loop::main().run(1);
    EXPECT_EQ(Loop::main().displayFrames(), framesWhenPaused + 1);

    // Sounds that have gone are not reached; the display still pauses.
    sounds.reset();
    Loop::main().dispatchFocus(false);
    EXPECT_TRUE(paused());
    // This was the third loss of focus, and the display is stopped for each of them.
    EXPECT_EQ(display->count("stop"), 3);
}

TEST_F(MainTest, AndroidKeysThatPause) {
    startUpCompletely(DeviceInfo::androidPhone());
    ASSERT_TRUE(display->keys);
    struct Case {
        const char* key;
        bool pauses;
    } cases[] = {
        {"Back", true},  {"AC Back", true}, {"Home", true}, {"AC Home", true},
        {"Menu", false}, {"Escape", false}, {"", false},
    };
    for (const Case& c : cases) {
        // Gaining focus resumes the loop, so a key that paused in one row does not make the next
        // row look paused.
        Loop::main().dispatchFocus(true);
        display->keys(c.key);
        EXPECT_EQ(paused(), c.pauses) << c.key;
        EXPECT_DOUBLE_EQ(Loop::main().frameRate(), c.pauses ? 0.1 : 60) << c.key;
    }
}

TEST_F(MainTest, PauseBeforeTheSoundManagerStopsOnlyTheDisplay) {
    startUpCompletely(DeviceInfo::androidPhone());
    // No sounds were given to the shell in this test, so pausing and resuming both have to cope
    // with a null sound manager.
    Loop::main().dispatchFocus(false);
    EXPECT_TRUE(paused());
    EXPECT_EQ(display->count("stop"), 1);
    Loop::main().dispatchFocus(true);
    EXPECT_FALSE(paused());
    EXPECT_DOUBLE_EQ(Loop::main().frameRate(), 60);
}

TEST_F(MainTest, ErrorRestartsTheDuelOnlyOnTheDuelScreen) {
    struct Case {
        const char* menuName;
        bool currentIsDuel;
        int asked, turns;
    } cases[] = {
        {"ArenaMenu", true, 1, 1},
        {"ArenaMenu", false, 1, 0},          // the name says duel, the screen is not the duel
        {"CharacterSheetMenu", true, 0, 0},  // the sheet over a duel restarts nothing
        {"TownMenu", true, 0, 0},
        {"", true, 0, 0},
    };
    startUpCompletely(DeviceInfo::localDesktop());
    for (const Case& c : cases) {
        int asked = 0, turns = 0;
        // The function captures this pass's counters by reference. The next useDuel call replaces
        // it before another error is raised, and the call with nullptr does so after the last
        // pass, so it never runs with counters that are gone.
        useDuel([&] {
            ++asked;
            if (c.currentIsDuel) ++turns;
            return c.currentIsDuel;
        });
        GlobalVars::currentMenuName = c.menuName;
        ErrorBoundary::guard("test", [] { throw std::runtime_error("boom"); });
        // Being asked and restarting are counted apart: with ArenaMenu as the name but another
        // screen current, the shell asks once and no turn restarts.
        EXPECT_EQ(asked, c.asked) << c.menuName;
        EXPECT_EQ(turns, c.turns) << c.menuName;
    }

    // With no duel built in, an error on the duel screen still only goes by.
    useDuel(nullptr);
    GlobalVars::currentMenuName = "ArenaMenu";
    ErrorBoundary::guard("test", [] { throw std::runtime_error("boom"); });
    // Five rows and the error just above make 5 + 1 = 6.
    EXPECT_EQ(ErrorBoundary::swallowedCount(), 6u);
}

TEST_F(MainTest, NothingReachesAShellThatIsGone) {
    int asked = 0;
    startUpCompletely(DeviceInfo::androidPhone());
    useDuel([&] { return ++asked > 0; });
    // A copy of the key handler, kept so that it can still be called once the shell that installed
    // it is gone.
    const auto keys = display->keys;
    display->log.clear();
    // ROOT and the fixture both own the shell, so both must let go before it is destroyed.
    GlobalVars::ROOT.reset();
    main.reset();

    // The error handler, the focus and key listeners and the root callback outlive the shell.
    GlobalVars::currentMenuName = "ArenaMenu";
    ErrorBoundary::guard("test", [] { throw std::runtime_error("boom"); });
    Loop::main().dispatchFocus(false);
    keys("Back");
    display->constructRoot();
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(paused());
    EXPECT_TRUE(display->log.empty());

    // A shell dropped before its 500 ms pass never creates the framework.
    resetWorld();
    startOn(DeviceInfo::localDesktop());
    GlobalVars::ROOT.reset();
    main.reset();
    // 60 ticks are one second, twice the timer's wait, so a timer that still acted would show
    // here.
    Loop::main().run(60);
    EXPECT_FALSE(display->createdAtTick.has_value());
}

}  // namespace
}  // namespace gld
