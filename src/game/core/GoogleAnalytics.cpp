/*
 * Records each report as a screen-view name and then, if there is a tracker, sends it. Only
 * setupAnalytics() obtains the tracker, so reports made before it are recorded but not sent later.
 * Calls into the service and its tracker run inside serviceCall(), which keeps their exceptions
 * from the callers.
 */
#include "game/core/GoogleAnalytics.h"

#include <exception>
#include <utility>

#include "game/core/GlobalVars.h"
#include "platform/base/ErrorBoundary.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

// A function-local static is built on first use, so the slot is valid even during another file's
// static initialisation.
std::shared_ptr<GoogleAnalytics::Service>& platformSlot() {
    static std::shared_ptr<GoogleAnalytics::Service> service;
    return service;
}

// Runs a call into the service; whatever it throws is traced and the game goes on.
template <class F>
bool serviceCall(std::string_view what, F&& f) {
    return ErrorBoundary::attempt("Google analytics: " + std::string(what), std::forward<F>(f));
}

}  // namespace

std::shared_ptr<GoogleAnalytics::Service> GoogleAnalytics::platformService() { return platformSlot(); }

void GoogleAnalytics::setPlatformService(std::shared_ptr<Service> service) { platformSlot() = std::move(service); }

GoogleAnalytics::GoogleAnalytics() : GoogleAnalytics(platformService()) {}

GoogleAnalytics::GoogleAnalytics(std::shared_ptr<Service> service) : service_(std::move(service)) {}

void GoogleAnalytics::setupAnalytics() {
    if (setUp_) return;
    // Set before the service is asked, so a failed set-up is not retried.
    setUp_ = true;
    // Stays false when there is no service or the check throws; both end as unsupported.
    bool supported = false;
    if (service_) serviceCall("the support check", [&] { supported = service_->isSupported(); });
    if (!supported) {
        Trace::line("Google analytics is not supported.");
        return;
    }
    Trace::line("Google analytics is supported.");
    serviceCall("getting the tracker", [&] { tracker_ = service_->getTracker(GlobalVars::googleAnalyticsTrackingID); });
}

void GoogleAnalytics::trackEvent(std::string_view /*evtType*/, std::string_view name, std::string_view /*extra*/) {
    // With 4096 names held, the oldest goes first, so the count returns to 4096.
    if (views_.size() >= kMaxRecordedViews) views_.pop_front();
    views_.emplace_back(name);
    if (!tracker_) return;
    const std::string view(name);
    serviceCall("sending the screen view \"" + view + "\"", [&] { tracker_->sendScreenView(view); });
}

std::vector<std::string> GoogleAnalytics::screenViews() const { return {views_.begin(), views_.end()}; }

}  // namespace gld
