#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/FacebookContract.h"
#include "framework/FacebookMobileConnection.h"
#include "framework/FacebookSession.h"

namespace gld {

// The one door to the social network: every call asks Profiles::mobile() anew and goes to the
// mobile connection when it is true, to the web connection otherwise. It keeps no state.
class FacebookInterface {
public:
    using Done = std::function<void(bool)>;

    static void init(Done onComplete = nullptr, bool force_new_login = false, bool existing_session_only = false,
                     FacebookMobileConnection::BrowserFactory invokeBrowser = nullptr);
    // Web only; on a mobile profile nothing happens and nothing calls back.
    static void getCurrentUser(Done onComplete = nullptr);
    static void getFriends(Done onComplete = nullptr, std::optional<std::vector<std::string>> fields = std::nullopt);
    static void logout(std::function<void()> onComplete);
    static bool isConnected();
    static std::optional<FacebookSession> getUserSession();
    static bool getUserAvatar(FacebookContract::AvatarComplete onComplete, const std::string& fbUserId = "");
    // False while not connected; an empty picture or link takes the configured one when set.
    static bool postToWall(std::string picture, const std::string& postName, std::string link,
                           const std::string& caption, const std::string& description,
                           std::optional<std::string> message = std::nullopt, Done onComplete = nullptr);
    static void inviteFriends(const std::string& message, const std::string& prompt_title);
    static void clearConstructors() {}
};

}  // namespace gld
