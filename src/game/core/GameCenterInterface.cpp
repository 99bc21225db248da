/*
 * Connects the game to a replaceable platform service for sign-in, scores and the leaderboard. An
 * instance keeps the service it was built with, and its constructor starts the sign-in; the score
 * reports and the deferred sign-in read the shared slot instead. Calls into the service go through
 * serviceCall, so a failing service costs a trace line and not the game. For that reason
 * setPlatformService must come before the instance is created.
 */
#include "game/core/GameCenterInterface.h"

#include <exception>
#include <utility>

#include "game/core/GameProfile.h"
#include "game/core/GlobalVars.h"
#include "platform/base/ErrorBoundary.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

// Returned by reference so that the setter can replace the pointer; as a function-local static it
// is created on first use, whatever the order of start-up.
std::shared_ptr<GameCenterInterface::Service>& platformSlot() {
    static std::shared_ptr<GameCenterInterface::Service> service;
    return service;
}

// Runs a call into the service; whatever it throws is traced and the game goes on.
template <class F>
bool serviceCall(std::string_view what, F&& f) {
    return ErrorBoundary::attempt("game center: " + std::string(what), std::forward<F>(f));
}

bool supported(const GameCenterInterface::Service& service) {
    // Starts as false, so a check that throws counts as not supported.
    bool yes = false;
    serviceCall("the support check", [&] { yes = service.isSupported(); });
    return yes;
}

// The platform service, when the game runs on "ios" and the service is supported there.
std::shared_ptr<GameCenterInterface::Service> reportingService() {
    if (GlobalVars::gameProfile != GameProfile::IOS) return nullptr;
    auto service = platformSlot();
    if (!service || !supported(*service)) return nullptr;
    return service;
}

// A score is silently dropped when the profile or the service doesn't allow it. Sign-in is not
// checked here.
void reportScore(std::string_view leaderboard, std::int64_t score) {
    const auto service = reportingService();
    if (!service) return;
    const std::string id(leaderboard);
    serviceCall("reporting a score to " + id, [&] { service->reportScore(id, score); });
}

}  // namespace

// The answers of the service are only traced.
class GameCenterInterface::TraceListener : public ResultListener {
public:
    void onResult(Result result, const std::vector<std::string>& scores) override {
        switch (result) {
            case Result::SignInSucceeded: Trace::line("game center login success!"); return;
            case Result::SignInFailed: Trace::line("game center login failed."); return;
            case Result::ScoreReported: return;
            case Result::ScoresLoaded:
                // Two scores "12" and "7" are traced as "score datas: 2,0=12"; an empty list
                // leaves nothing after the equals sign.
                Trace::line("score datas: " + std::to_string(scores.size()) +
                            ",0=" + (scores.empty() ? std::string() : scores.front()));
                return;
            case Result::AchievementReported: Trace::line("achievement reported!"); return;
            case Result::AchievementReportFailed: Trace::line("error reporting achievement."); return;
        }
    }
};

std::shared_ptr<GameCenterInterface::Service> GameCenterInterface::platformService() { return platformSlot(); }

void GameCenterInterface::setPlatformService(std::shared_ptr<Service> service) { platformSlot() = std::move(service); }

std::shared_ptr<GameCenterInterface> GameCenterInterface::createForProfile(std::string_view profile) {
    // Other profiles get null, so users of the adapter have to test the pointer.
    if (profile != GameProfile::IOS) return nullptr;
    return std::make_shared<GameCenterInterface>();
}

GameCenterInterface::GameCenterInterface() : GameCenterInterface(platformService()) {}

// Support is checked before availability, and either failure ends the set-up with no listener and
// no sign-in. service_ is kept even then, so checkAuthentication can ask again later.
GameCenterInterface::GameCenterInterface(std::shared_ptr<Service> service) : service_(std::move(service)) {
    if (!service_ || !supported(*service_)) {
        Trace::line("game center not supported");
        return;
    }
    bool available = false;
    serviceCall("the availability check", [&] { available = service_->isAvailable(); });
    if (!available) {
        Trace::line("game center not available");
        return;
    }
    Trace::line("game center is supported");
    listener_ = std::make_shared<TraceListener>();
    // The listener is added before signing in, so that an answer arriving at once is still heard.
    serviceCall("listening", [&] { service_->addResultListener(listener_); });
    serviceCall("signing in", [&] { service_->authenticateLocalUser(); });
}

GameCenterInterface::~GameCenterInterface() = default;

bool GameCenterInterface::checkAuthentication() const {
    if (!service_) return false;
    bool yes = false;
    serviceCall("the sign-in check",
                [&] { yes = service_->isSupported() && service_->isAvailable() && service_->isUserAuthenticated(); });
    return yes;
}

void GameCenterInterface::showLeaderboard() {
    // Does nothing for a player who isn't signed in.
    if (!checkAuthentication()) return;
    const std::string id(LEADERBOARD_LEVEL);
    serviceCall("showing the leaderboard", [&] { service_->showLeaderboard(id, TimeScope::Today); });
}

void GameCenterInterface::reportLevel(std::int64_t level) { reportScore(LEADERBOARD_LEVEL, level); }

void GameCenterInterface::reportGold(std::int64_t gold) { reportScore(LEADERBOARD_GOLD, gold); }

// Looks only at the service and not at the profile, unlike the score reports.
void GameCenterInterface::showDeferredSignIn() {
    const auto service = platformSlot();
    if (!service || !supported(*service)) return;
    serviceCall("the deferred sign-in", [&] { service->showAuthenticationView(); });
}

bool GameCenterInterface::leaderboardsAvailable() {
    // The pointer is tested before it is used, since profiles other than iOS get no adapter from
    // createForProfile.
    return GlobalVars::gameProfile == GameProfile::IOS && GlobalVars::gameCenterInterface &&
           GlobalVars::gameCenterInterface->checkAuthentication();
}

}  // namespace gld
