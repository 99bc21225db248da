#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/FacebookContract.h"
#include "framework/FacebookSession.h"
#include "framework/FacebookWebSdk.h"
#include "platform/loop/TimerQueue.h"

namespace gld {

// The social connection of a web page (and of the desktop, where the SDK has no bridge and every
// start answers false at once): a state machine over FacebookWebSdk with the session ping, 30
// pings 3000 ms apart on the frame clock, while a login has neither answered nor failed.
class FacebookConnection {
public:
    using Done = std::function<void(bool)>;

    static void init(Done onComplete = nullptr, bool force_new_login = false, bool auto_login_only = false);
    static void logout(std::function<void()> onComplete);
    static bool isConnected() { return connected_; }
    static std::optional<FacebookSession> getUserSession();
    static void getFriends(Done onComplete, std::optional<std::vector<std::string>> fields = std::nullopt);
    static void getUser(Done onComplete);
    static bool getUserAvatar(FacebookContract::AvatarComplete onComplete, const std::string& fbUserId = "");
    static bool postToWall(const std::string& picture, const std::string& postName, const std::string& link,
                           const std::string& caption, const std::string& description,
                           std::optional<std::string> message = std::nullopt, Done onComplete = nullptr);
    static void inviteFriends(const std::string& message, const std::string& prompt_title);

    static int phase() { return phase_; }
    static int pingCounter() { return pingCounter_; }
    // The SDK (a NullFacebookWebSdk unless set).
    static FacebookWebSdk& sdk();
    static void setSdk(std::shared_ptr<FacebookWebSdk> sdk);
    static void reset();

private:
    static void initAnswered(std::optional<FacebookSession> answer, std::string failure);
    static void loginStep(std::optional<FacebookSession> answer, std::string failure);
    static void pingSession();
    static FacebookContract::Api api();

    static inline bool connected_ = false;
    static inline int phase_ = 0;
    static inline bool forceNew_ = false;
    static inline bool autoOnly_ = false;
    static inline int pingCounter_ = 0;
    static inline TimerId pingTimer_ = 0;
    static inline Done start_;
    static inline std::function<void()> logout_;
    static inline Done wall_;
};

}  // namespace gld
