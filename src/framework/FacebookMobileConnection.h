/*
 * Declares the mobile connection as a set of static methods over static state, so one login, one
 * logout and one open view exist per process. Calls return before their work is done when the SDK
 * answers later, and results arrive through the stored callbacks.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/FacebookContract.h"
#include "framework/FacebookMobileSdk.h"
#include "framework/FacebookSession.h"

namespace gld {

// The social connection of a mobile profile: a state machine over FacebookMobileSdk and its web
// views (login, the logout page sequence, the invitation dialog). On the desktop the SDK is a
// NullFacebookMobileSdk that answers "no bridge" at once.
class FacebookMobileConnection {
public:
    using Done = std::function<void(bool)>;
    using BrowserFactory = std::function<std::shared_ptr<WebView>()>;

    static void init(Done onComplete = nullptr, bool force_new_login = false, bool auto_login_only = false,
                     BrowserFactory browserInvoke = nullptr);
    static void logout(std::function<void()> onComplete);
    static bool isConnected() { return connected_; }
    static std::optional<FacebookSession> getUserSession() { return sdk().session(); }
    static void getFriends(Done onComplete, std::optional<std::vector<std::string>> fields = std::nullopt);
    static bool getUserAvatar(FacebookContract::AvatarComplete onComplete, const std::string& fbUserId = "");
    static bool postToWall(const std::string& picture, const std::string& postName, const std::string& link,
                           const std::string& caption, const std::string& description,
                           std::optional<std::string> message = std::nullopt, Done onComplete = nullptr);
    static void inviteFriends(const std::string& message, const std::string& prompt_title);

    static int phase() { return phase_; }
    static int logoutPhase() { return logoutPhase_; }
    static bool viewOpen() { return view_ != nullptr; }
    static FacebookMobileSdk& sdk();
    static void setSdk(std::shared_ptr<FacebookMobileSdk> sdk);
    // An SDK set through setSdk is released too and must be set again afterwards.
    static void reset();

private:
    static void initAnswered(std::optional<FacebookSession> session, std::string failure);
    static void loginStep(std::optional<FacebookSession> session, std::string failure);
    static void closeView();

    static inline bool connected_ = false;
    // 0 from init until the SDK answers, then 1; it stays 1 after login has finished.
    static inline int phase_ = 0;
    static inline bool forceNew_ = false;
    static inline bool autoOnly_ = false;
    // 0 until the logout form is submitted, 1 until the page event that follows.
    static inline int logoutPhase_ = 0;
    // Kept across init calls until another factory replaces it or reset clears it.
    static inline BrowserFactory callBrowser_;
    static inline std::shared_ptr<WebView> view_;
    // Holds the callback of init or getFriends, whichever was stored last.
    static inline Done start_;
    static inline std::function<void()> logout_;
    static inline Done wall_;
};

}  // namespace gld
