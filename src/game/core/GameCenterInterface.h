#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gld {

// The game-centre adapter of the "ios" profile: it signs the player in when it is made and shows
// the level leaderboard. The display root makes it at start-up on "ios" only (createForProfile)
// and keeps it as GlobalVars::gameCenterInterface, which stays empty on every other profile.
// The talent screen and the town report their scores straight to the service (reportLevel,
// reportGold); nothing the game does waits for the service, and no failure of it reaches the
// player.
//
// The service is reached through Service. The desktop has none.
class GameCenterInterface {
public:
    // The knight's level, reported by the talent screen; the one leaderboard the game shows.
    static constexpr std::string_view LEADERBOARD_LEVEL = "GLDM_LEADERBOARD_001";
    // The knight's gold, reported by the town; never shown by the game.
    static constexpr std::string_view LEADERBOARD_GOLD = "GLDM_LEADERBOARD_002";

    enum class TimeScope { Today, Week, AllTime };

    // The answers the service sends back, on the game thread.
    enum class Result {
        SignInSucceeded,
        SignInFailed,
        ScoreReported,
        ScoresLoaded,
        AchievementReported,
        AchievementReportFailed,
    };

    class ResultListener {
    public:
        virtual ~ResultListener() = default;
        // `scores`: the loaded entries for ScoresLoaded, empty otherwise.
        virtual void onResult(Result result, const std::vector<std::string>& scores) = 0;
    };

    // The platform's game-centre service.
    class Service {
    public:
        virtual ~Service() = default;
        virtual bool isSupported() const = 0;
        virtual bool isAvailable() const = 0;
        virtual bool isUserAuthenticated() const = 0;
        virtual void authenticateLocalUser() = 0;
        // The sign-in screen the service shows later, when it sees fit (the title screen asks).
        virtual void showAuthenticationView() = 0;
        virtual void reportScore(const std::string& leaderboardId, std::int64_t score) = 0;
        virtual void showLeaderboard(const std::string& leaderboardId, TimeScope scope) = 0;
        // The service keeps the listener weakly: it hears nothing once its owner has let it go.
        virtual void addResultListener(std::weak_ptr<ResultListener> listener) = 0;
    };

    // The service of the device the game runs on; none on the desktop. An adapter made without a
    // service of its own, and the score reports, use this one.
    static std::shared_ptr<Service> platformService();
    static void setPlatformService(std::shared_ptr<Service> service);

    // The adapter for a platform profile: made (and so signing the player in) on "ios", none on
    // any other profile.
    static std::shared_ptr<GameCenterInterface> createForProfile(std::string_view profile);

    // Runs the set-up at once: traces "game center not supported" or "game center not available"
    // and stops there; otherwise traces "game center is supported", listens to the service's
    // answers (which it only traces) and asks it to sign the local player in.
    GameCenterInterface();
    explicit GameCenterInterface(std::shared_ptr<Service> service);
    GameCenterInterface(const GameCenterInterface&) = delete;
    GameCenterInterface& operator=(const GameCenterInterface&) = delete;
    ~GameCenterInterface();

    // Shows LEADERBOARD_LEVEL with today's scores when checkAuthentication() holds; else nothing.
    void showLeaderboard();
    // The service is there, supported and available, and the local player is signed in.
    bool checkAuthentication() const;

    // The score reports of the screens, straight to the platform service and not awaited. Each
    // does nothing off the "ios" profile (GlobalVars::gameProfile) or where the service is missing
    // or not supported; a failure is traced and ignored.
    static void reportLevel(std::int64_t level);  // to LEADERBOARD_LEVEL (the talent screen)
    static void reportGold(std::int64_t gold);    // to LEADERBOARD_GOLD (the town)
    // The title screen, whenever it sets itself up: where the service is supported, asks it for
    // its deferred sign-in screen.
    static void showDeferredSignIn();
    // Whether the title screen and the graveyard show their "Leaderboards" button: on "ios", with
    // the adapter made and the player signed in.
    static bool leaderboardsAvailable();

private:
    class TraceListener;

    std::shared_ptr<Service> service_;
    std::shared_ptr<ResultListener> listener_;
};

}  // namespace gld
