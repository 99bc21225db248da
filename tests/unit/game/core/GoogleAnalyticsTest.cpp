/*
 * Tests the analytics adapter with a fake service whose trackers write the sent names back into
 * it. Setting up asks the service for a tracker under the ID in GlobalVars; a tracked event is
 * then recorded by the adapter and, if there is a tracker, sent as a screen view. The record does
 * not depend on sending, so it fills without a service and when sending fails, and scripts read it
 * through registered functions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreServicesTestSupport.h"
#include "game/core/CoreServicesScript.h"
#include "game/core/GlobalVars.h"
#include "game/core/GoogleAnalytics.h"
#include "platform/script/ScriptArgumentError.h"
#include "platform/script/ScriptRegistry.h"
#include "support/GameLoopTest.h"

namespace gld {
namespace {

using Strings = std::vector<std::string>;

// An analytics service that remembers what reached it.
struct FakeAnalytics : GoogleAnalytics::Service {
    struct Tracker : GoogleAnalytics::Tracker {
        explicit Tracker(FakeAnalytics& s) : service(&s) {}
        void sendScreenView(const std::string& name) override {
            // Thrown before the name is stored, so a failed send never shows up in the sent list.
            if (service->sendThrows) throw std::runtime_error("offline");
            service->sent.push_back(name);
        }
        // A plain pointer back to the service, which must outlive its trackers; the tests see to
        // this by creating the service before the adapter.
        FakeAnalytics* service;
    };
    bool isSupported() const override { return supported; }
    std::shared_ptr<GoogleAnalytics::Tracker> getTracker(const std::string& id) override {
        // Logs each request, so the list also tells how many trackers were asked for.
        trackerIds.push_back(id);
        return std::make_shared<Tracker>(*this);
    }

    bool supported = true;
    bool sendThrows = false;
    Strings trackerIds;
    Strings sent;
};

class GoogleAnalyticsTest : public testsupport::GameLoopTest {
protected:
    std::shared_ptr<FakeAnalytics> fake = std::make_shared<FakeAnalytics>();
};

// The screen root's view, the splash screen's and a level-up's, as the callers report them.
void reportSomeViews(GoogleAnalytics& analytics) {
    analytics.trackEvent(GoogleAnalytics::PAGE_VIEW, "MainMenu");
    analytics.trackEvent(GoogleAnalytics::CUSTOM_EVENT, GoogleAnalytics::FIRST_LOADED);
    analytics.trackEvent(GoogleAnalytics::CUSTOM_EVENT, GoogleAnalytics::CHARACTER_LEVEL_UP, "7");
    analytics.trackEvent(GoogleAnalytics::CUSTOM_EVENT, GoogleAnalytics::CHARACTER_LEVEL_UP, "8");
}

TEST_F(GoogleAnalyticsTest, SendsOnlyWhereTheServiceIsSupportedAndRecordsEveryView) {
    const Strings views = {"MainMenu", "FirstLoaded", "CharacterLevelUp", "CharacterLevelUp"};
    struct Case {
        const char* what;
        bool hasService, supported;
        const char* trace;
        Strings trackerIds, sent;
    } cases[] = {
        {"the desktop: no service", false, false, "Google analytics is not supported.", {}, {}},
        {"a service that is not supported", true, false, "Google analytics is not supported.", {}, {}},
        {"a supported service", true, true, "Google analytics is supported.", {"UA-TEST-42"}, views},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto service = std::make_shared<FakeAnalytics>();
        service->supported = c.supported;
        // The ID has to be in place before setupAnalytics, which passes it on when it asks for the
        // tracker.
        GlobalVars::googleAnalyticsTrackingID = "UA-TEST-42";
        TraceCapture trace;
        GoogleAnalytics analytics(c.hasService ? service : nullptr);
        analytics.setupAnalytics();
        reportSomeViews(analytics);

        EXPECT_EQ(trace.lines, Strings{c.trace});
        // The supported column is enough here because the row without a service also has it false.
        EXPECT_EQ(analytics.hasTracker(), c.supported);
        EXPECT_EQ(service->trackerIds, c.trackerIds);
        // The same name with a different extra goes out as a second, identical view.
        EXPECT_EQ(service->sent, c.sent);
        // Holds in all three rows: four views are recorded even where nothing could be sent.
        EXPECT_EQ(analytics.screenViews(), views);
    }
}

TEST_F(GoogleAnalyticsTest, TheDefaultAdapterUsesThePlatformServiceAndKeepsItsFirstTracker) {
    {
        // Built before the platform service is set, and in a scope of its own, to show the default
        // adapter with nothing behind it.
        GoogleAnalytics desktop;  // no platform service has been given
        desktop.setupAnalytics();
        EXPECT_FALSE(desktop.hasTracker());
    }
    GoogleAnalytics::setPlatformService(fake);
    GlobalVars::googleAnalyticsTrackingID = "UA-FIRST";
    GoogleAnalytics analytics;
    analytics.setupAnalytics();
    // A second setup under another ID must not ask for a new tracker, so only the first ID is
    // logged.
    GlobalVars::googleAnalyticsTrackingID = "UA-OTHER";
    analytics.setupAnalytics();
    EXPECT_EQ(fake->trackerIds, Strings{"UA-FIRST"});
}

TEST_F(GoogleAnalyticsTest, AServiceThatFailsIsTracedAndTheGameGoesOn) {
    fake->sendThrows = true;
    GoogleAnalytics analytics(fake);
    analytics.setupAnalytics();
    // Capture starts after the setup, which leaves out the line the setup traces.
    TraceCapture trace;
    analytics.trackEvent(GoogleAnalytics::PAGE_VIEW, "TownMenu");
    // The second event shows that a failed send neither reaches the caller nor stops the
    // recording.
    analytics.trackEvent(GoogleAnalytics::PAGE_VIEW, "TavernMenu");
    EXPECT_TRUE(trace.mentions("TownMenu"));
    EXPECT_EQ(analytics.screenViews(), (Strings{"TownMenu", "TavernMenu"}));
}

TEST_F(GoogleAnalyticsTest, KeepsTheNewestViewsWhenTheRecordIsFull) {
    GoogleAnalytics analytics(nullptr);
    const std::size_t extra = 3;
    // Tracks three more views than fit. With a limit of N the names run from Menu0 to Menu(N+2);
    // the oldest three drop out, and Menu3 to Menu(N+2) remain, which is N views.
    for (std::size_t i = 0; i < GoogleAnalytics::kMaxRecordedViews + extra; ++i)
        analytics.trackEvent(GoogleAnalytics::PAGE_VIEW, "Menu" + std::to_string(i));
    const Strings views = analytics.screenViews();
    ASSERT_EQ(views.size(), GoogleAnalytics::kMaxRecordedViews);
    EXPECT_EQ(views.front(), "Menu" + std::to_string(extra));
    EXPECT_EQ(views.back(), "Menu" + std::to_string(GoogleAnalytics::kMaxRecordedViews + extra - 1));
}

TEST_F(GoogleAnalyticsTest, ScriptsReadTheRecordedViewsAndTheButtonNames) {
    // The functions are looked up by name below, so they must be registered first.
    registerCoreServicesScript();
    const ScriptRegistry& reg = ScriptRegistry::instance();
    const auto screenViews = reg.function("googleAnalytics.screenViews");
    const auto clearViews = reg.function("googleAnalytics.clearScreenViews");
    ASSERT_TRUE(screenViews && clearViews);

    // The functions were fetched before an adapter was set and are used again afterwards, so they
    // have to find the adapter at each call. Until then the list is empty rather than an error.
    EXPECT_EQ((*screenViews)({}).length(), 0u) << "no adapter yet";

    GlobalVars::googleAnalytics = std::make_shared<GoogleAnalytics>(nullptr);
    GlobalVars::googleAnalytics->trackEvent(GoogleAnalytics::PAGE_VIEW, "SplashScreenMenu");
    GlobalVars::googleAnalytics->trackEvent(GoogleAnalytics::CUSTOM_EVENT, GoogleAnalytics::FIRST_LOADED);
    const Value list = (*screenViews)({});
    ASSERT_EQ(list.length(), 2u);
    EXPECT_EQ(list.at(0).asString(), "SplashScreenMenu");
    EXPECT_EQ(list.at(1).asString(), "FirstLoaded");
    // The function takes no arguments, and one too many is refused rather than ignored.
    EXPECT_THROW((*screenViews)({Value(1)}), ScriptArgumentError);
    (*clearViews)({});
    EXPECT_EQ((*screenViews)({}).length(), 0u);

    const auto buttonNames = reg.root("ButtonName");
    ASSERT_TRUE(buttonNames);
    // Scripts see the names as an object with the constants as fields. MAGIC_CUPS must give the
    // icon label "magicCup", not "magicCups" as the camel case rule would.
    const Value root = buttonNames->get();
    ASSERT_TRUE(root.ref());
    EXPECT_EQ(root.ref()->getField("MAGIC_CUPS")->asString(), "magicCup");
    EXPECT_EQ(root.ref()->getField("LEFT")->asString(), "left");
}

}  // namespace
}  // namespace gld
