/*
 * Tests the game centre adapter against a fake service that logs calls. The adapter is built
 * straight from a service, or by profile from the platform service set beforehand; on a ready
 * service it registers a listener and then signs in. The static score reports and the deferred
 * sign-in need no adapter and go to the platform service, whereas the leaderboards button depends
 * on the adapter held in GlobalVars. The case tables that vary the service build a fresh one for
 * each row, so no logged call carries over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreServicesTestSupport.h"
#include "game/core/GameCenterInterface.h"
#include "game/core/GlobalVars.h"
#include "support/GameLoopTest.h"

namespace gld {
namespace {

using Strings = std::vector<std::string>;
using GC = GameCenterInterface;

// A game-centre service that logs every call made into it and answers when told to.
struct FakeGameCenter : GC::Service {
    bool isSupported() const override { return supported; }
    bool isAvailable() const override { return available; }
    bool isUserAuthenticated() const override { return signedIn; }
    void authenticateLocalUser() override { calls.push_back("authenticate"); }
    void showAuthenticationView() override { calls.push_back("deferred sign-in"); }
    void reportScore(const std::string& id, std::int64_t score) override {
        // Thrown before the call is logged, so a failed report leaves no entry.
        if (reportThrows) throw std::runtime_error("no network");
        calls.push_back("report " + id + " " + std::to_string(score));
    }
    void showLeaderboard(const std::string& id, GC::TimeScope scope) override {
        calls.push_back("show " + id + (scope == GC::TimeScope::Today ? " today" : " other"));
    }
    void addResultListener(std::weak_ptr<GC::ResultListener> l) override {
        calls.push_back("listen");
        listeners.push_back(std::move(l));
    }
    // Plays the service's answer to the listeners still alive; expired ones fail to lock and are
    // skipped, though their entries stay in the list.
    void answer(GC::Result r, const Strings& scores = {}) {
        for (const auto& w : listeners)
            if (const auto l = w.lock()) l->onResult(r, scores);
    }

    // Ready and signed in by default, so a test only turns off what it is about.
    bool supported = true, available = true, signedIn = true, reportThrows = false;
    Strings calls;
    std::vector<std::weak_ptr<GC::ResultListener>> listeners;
};

class GameCenterInterfaceTest : public testsupport::GameLoopTest {
protected:
    std::shared_ptr<FakeGameCenter> fake = std::make_shared<FakeGameCenter>();
};

// Each refusal breaks one condition only, so its trace belongs to that condition. The calls are
// compared in order: the listener has to be registered before the sign-in is asked for.
TEST_F(GameCenterInterfaceTest, SetUpSignsInOnlyWhereTheServiceIsSupportedAndAvailable) {
    struct Case {
        const char* what;
        bool hasService, supported, available;
        const char* trace;
        Strings calls;
    } cases[] = {
        {"no service", false, true, true, "game center not supported", {}},
        {"not supported", true, false, true, "game center not supported", {}},
        {"not available", true, true, false, "game center not available", {}},
        {"ready", true, true, true, "game center is supported", {"listen", "authenticate"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto service = std::make_shared<FakeGameCenter>();
        service->supported = c.supported;
        service->available = c.available;
        // Capturing starts before the adapter is built because the constructor does the tracing.
        TraceCapture trace;
        GC gameCenter(c.hasService ? service : nullptr);
        EXPECT_EQ(trace.lines, Strings{c.trace});
        EXPECT_EQ(service->calls, c.calls);
    }
}

TEST_F(GameCenterInterfaceTest, TheAdapterIsMadeOnTheIosProfileOnly) {
    GC::setPlatformService(fake);
    // The platform service is ready throughout, so a null result comes from the profile alone, the
    // empty one included.
    for (const char* profile : {"web", "android", "", "desktop"}) {
        EXPECT_EQ(GC::createForProfile(profile), nullptr) << profile;
        EXPECT_TRUE(fake->calls.empty()) << profile;
    }
    const auto gameCenter = GC::createForProfile("ios");
    ASSERT_NE(gameCenter, nullptr);
    EXPECT_EQ(fake->calls, (Strings{"listen", "authenticate"}));
}

TEST_F(GameCenterInterfaceTest, TheServicesAnswersAreOnlyTracedAndStopWithTheAdapter) {
    // The scores line gives the number of scores, then index 0 with its entry: two scores give
    // "2,0=Percival 12", and an empty list gives "0,0=" with nothing after it. A reported score
    // leaves no trace at all.
    struct Case {
        GC::Result result;
        Strings scores;
        Strings lines;
    } cases[] = {
        {GC::Result::SignInSucceeded, {}, {"game center login success!"}},
        {GC::Result::SignInFailed, {}, {"game center login failed."}},
        {GC::Result::ScoreReported, {}, {}},
        {GC::Result::ScoresLoaded, {"Percival 12", "Gawain 9"}, {"score datas: 2,0=Percival 12"}},
        {GC::Result::ScoresLoaded, {}, {"score datas: 0,0="}},
        {GC::Result::AchievementReported, {}, {"achievement reported!"}},
        {GC::Result::AchievementReportFailed, {}, {"error reporting achievement."}},
    };
    auto gameCenter = std::make_unique<GC>(fake);
    for (const auto& c : cases) {
        TraceCapture trace;
        fake->answer(c.result, c.scores);
        EXPECT_EQ(trace.lines, c.lines) << static_cast<int>(c.result);
    }
    // The fake still holds its weak pointer after this, so the silence below shows that no
    // listener goes on tracing once the adapter is gone.
    gameCenter.reset();
    TraceCapture trace;
    fake->answer(GC::Result::SignInSucceeded);
    EXPECT_TRUE(trace.lines.empty());
}

TEST_F(GameCenterInterfaceTest, ShowsTheLevelLeaderboardForTodayOnlyWhenSignedIn) {
    struct Case {
        const char* what;
        bool supported, available, signedIn;
        bool shown;
    } cases[] = {
        {"signed in", true, true, true, true},
        {"not signed in", true, true, false, false},
        {"no longer available", true, false, true, false},
        {"no longer supported", false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto service = std::make_shared<FakeGameCenter>();
        GC gameCenter(service);  // made while everything is ready
        // Drops the listen and authenticate entries logged by the constructor, leaving only what
        // showing the leaderboard adds.
        service->calls.clear();
        // The flags change after construction, so the adapter has to ask the service again at each
        // call; a remembered answer would fail the last three rows.
        service->supported = c.supported;
        service->available = c.available;
        service->signedIn = c.signedIn;
        EXPECT_EQ(gameCenter.checkAuthentication(), c.shown);
        // Called whatever the check returned, to show that it refuses by itself.
        gameCenter.showLeaderboard();
        EXPECT_EQ(service->calls, c.shown ? Strings{"show GLDM_LEADERBOARD_001 today"} : Strings{});
    }
    GC missing(nullptr);
    EXPECT_FALSE(missing.checkAuthentication());
    missing.showLeaderboard();  // nothing to touch, nothing happens
}

// Reports depend on the profile and the platform service, so both are set before them in each row.
// No adapter is built here, which is why no listen or authenticate entry is expected. Level 12
// goes to the first leaderboard and gold 3400 to the second.
TEST_F(GameCenterInterfaceTest, ScoresGoStraightToTheServiceOnIosWhereItIsSupported) {
    struct Case {
        const char* what;
        const char* profile;
        bool hasService, supported;
        Strings calls;
    } cases[] = {
        {"ios", "ios", true, true, {"report GLDM_LEADERBOARD_001 12", "report GLDM_LEADERBOARD_002 3400"}},
        {"web never reports", "web", true, true, {}},
        {"android never reports", "android", true, true, {}},
        {"ios without support", "ios", true, false, {}},
        {"ios without a service", "ios", false, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto service = std::make_shared<FakeGameCenter>();
        service->supported = c.supported;
        GC::setPlatformService(c.hasService ? service : nullptr);
        GlobalVars::gameProfile = c.profile;
        GC::reportLevel(12);
        GC::reportGold(3400);
        EXPECT_EQ(service->calls, c.calls);
    }
}

TEST_F(GameCenterInterfaceTest, AFailedScoreReportIsTracedAndIgnored) {
    fake->reportThrows = true;
    GC::setPlatformService(fake);
    GlobalVars::gameProfile = "ios";
    TraceCapture trace;
    // An exception escaping this call would fail the test; the trace must name the leaderboard the
    // report was meant for.
    GC::reportGold(50);
    EXPECT_TRUE(trace.mentions("GLDM_LEADERBOARD_002"));
}

// Each hidden row breaks one condition: the web row has an adapter and a signed-in player, so the
// profile must count too.
TEST_F(GameCenterInterfaceTest, TheLeaderboardsButtonNeedsIosTheAdapterAndASignedInPlayer) {
    struct Case {
        const char* what;
        const char* profile;
        bool adapter, signedIn;
        bool shown;
    } cases[] = {
        {"ios, signed in", "ios", true, true, true},
        {"ios, signed out", "ios", true, false, false},
        {"ios, no adapter", "ios", false, true, false},
        {"web", "web", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto service = std::make_shared<FakeGameCenter>();
        service->signedIn = c.signedIn;
        GlobalVars::gameProfile = c.profile;
        GlobalVars::gameCenterInterface = c.adapter ? std::make_shared<GC>(service) : nullptr;
        EXPECT_EQ(GC::leaderboardsAvailable(), c.shown);
    }
}

TEST_F(GameCenterInterfaceTest, TheDeferredSignInIsAskedForWhereTheServiceIsSupported) {
    GC::showDeferredSignIn();  // no service: nothing to ask
    GC::setPlatformService(fake);
    // An unsupported service must stay untouched; once support is on, the same service gets
    // exactly one request.
    fake->supported = false;
    GC::showDeferredSignIn();
    EXPECT_TRUE(fake->calls.empty());
    fake->supported = true;
    GC::showDeferredSignIn();
    EXPECT_EQ(fake->calls, Strings{"deferred sign-in"});
}

}  // namespace
}  // namespace gld
