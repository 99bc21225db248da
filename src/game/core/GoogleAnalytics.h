#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gld {

// The analytics adapter: every report the game makes becomes one screen view with the report's
// name, and nothing else is sent with it. The display root makes one at start-up, calls
// setupAnalytics() and keeps it as GlobalVars::googleAnalytics.
//
// The service itself is reached through Service. The desktop has none, so there the service is
// "not supported" and nothing is sent; the adapter still keeps the names of the screen views it
// would have sent, in order, for scripted play and tests to read.
class GoogleAnalytics {
public:
    // The report kinds the callers pass (they are not sent).
    static constexpr std::string_view PAGE_VIEW = "pageview";
    static constexpr std::string_view CUSTOM_EVENT = "custom";

    // The named events the screens report.
    static constexpr std::string_view FIRST_LOADED = "FirstLoaded";
    static constexpr std::string_view CHARACTER_CREATED = "CharacterCreated";
    static constexpr std::string_view CHARACTER_LEVEL_UP = "CharacterLevelUp";
    static constexpr std::string_view CHARACTER_DIED = "CharacterDied";
    static constexpr std::string_view CHARACTER_RESURRECTED = "CharacterResurrected";
    static constexpr std::string_view TRANSMUTE_GOLD = "TransmuteGold";

    // The most screen-view names kept; past that the oldest are dropped.
    static constexpr std::size_t kMaxRecordedViews = 4096;

    // A tracker of the analytics service, bound to one tracking id.
    class Tracker {
    public:
        virtual ~Tracker() = default;
        virtual void sendScreenView(const std::string& screenName) = 0;
    };

    // The platform's analytics service.
    class Service {
    public:
        virtual ~Service() = default;
        virtual bool isSupported() const = 0;
        // A tracker for the tracking id (null if the service will not give one).
        virtual std::shared_ptr<Tracker> getTracker(const std::string& trackingId) = 0;
    };

    // The service of the platform the game runs on; none on the desktop. An adapter made without
    // a service of its own uses this one.
    static std::shared_ptr<Service> platformService();
    static void setPlatformService(std::shared_ptr<Service> service);

    GoogleAnalytics();
    explicit GoogleAnalytics(std::shared_ptr<Service> service);
    GoogleAnalytics(const GoogleAnalytics&) = delete;
    GoogleAnalytics& operator=(const GoogleAnalytics&) = delete;

    // Where the service is supported, traces "Google analytics is supported." and takes its tracker
    // for GlobalVars::googleAnalyticsTrackingID; otherwise traces "Google analytics is not
    // supported." and keeps no tracker. Made for one call at start-up: a later call does nothing.
    void setupAnalytics();

    // One screen view named `name`, sent with the tracker where there is one. `evtType` and
    // `extra` are accepted and not sent. A failure of the service is traced and ignored.
    void trackEvent(std::string_view evtType, std::string_view name, std::string_view extra = "");

    bool hasTracker() const { return tracker_ != nullptr; }
    // The names of the screen views reported so far, oldest first, whether or not they were sent.
    std::vector<std::string> screenViews() const;
    void clearScreenViews() { views_.clear(); }

private:
    std::shared_ptr<Service> service_;
    std::shared_ptr<Tracker> tracker_;
    bool setUp_ = false;
    std::deque<std::string> views_;
};

}  // namespace gld
