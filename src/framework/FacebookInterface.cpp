/*
 * Picks the connection for each social call and passes the arguments on. Callbacks are moved into
 * the chosen connection, which then decides when they run. Only postToWall adds work of its own:
 * it checks the connection and fills in configured defaults before forwarding. As the profile is
 * read on every call, a session opened under one profile is not visible through these methods
 * after the profile changes.
 */
#include "framework/FacebookInterface.h"

#include "framework/FacebookConnection.h"
#include "framework/Profiles.h"
#include "framework/SKSettings.h"

namespace gld {

// On the web path invokeBrowser is dropped unused, because that connection's init takes no browser
// factory. On mobile, existing_session_only arrives as auto_login_only, which suppresses the login
// view.
void FacebookInterface::init(Done onComplete, bool force_new_login, bool existing_session_only,
                             FacebookMobileConnection::BrowserFactory invokeBrowser) {
    if (Profiles::mobile()) {
        FacebookMobileConnection::init(std::move(onComplete), force_new_login, existing_session_only,
                                       std::move(invokeBrowser));
    } else {
        FacebookConnection::init(std::move(onComplete), force_new_login, existing_session_only);
    }
}

// Since a mobile profile drops the callback, a caller must not wait for it there.
void FacebookInterface::getCurrentUser(Done onComplete) {
    if (!Profiles::mobile()) FacebookConnection::getUser(std::move(onComplete));
}

void FacebookInterface::getFriends(Done onComplete, std::optional<std::vector<std::string>> fields) {
    if (Profiles::mobile()) {
        FacebookMobileConnection::getFriends(std::move(onComplete), std::move(fields));
    } else {
        FacebookConnection::getFriends(std::move(onComplete), std::move(fields));
    }
}

void FacebookInterface::logout(std::function<void()> onComplete) {
    if (Profiles::mobile()) {
        FacebookMobileConnection::logout(std::move(onComplete));
    } else {
        FacebookConnection::logout(std::move(onComplete));
    }
}

bool FacebookInterface::isConnected() {
    return Profiles::mobile() ? FacebookMobileConnection::isConnected() : FacebookConnection::isConnected();
}

std::optional<FacebookSession> FacebookInterface::getUserSession() {
    return Profiles::mobile() ? FacebookMobileConnection::getUserSession() : FacebookConnection::getUserSession();
}

// An empty fbUserId is passed on as it is. The mobile connection replaces it with the session's
// own uid and returns false when there is no session.
bool FacebookInterface::getUserAvatar(FacebookContract::AvatarComplete onComplete, const std::string& fbUserId) {
    return Profiles::mobile() ? FacebookMobileConnection::getUserAvatar(std::move(onComplete), fbUserId)
                              : FacebookConnection::getUserAvatar(std::move(onComplete), fbUserId);
}

// Takes picture and link by value so that the defaults can be written into them. When it returns
// false for a missing connection, onComplete has not been called and will not be. On mobile a
// second check follows, because that connection also wants a session from the SDK, not just its
// connected flag.
bool FacebookInterface::postToWall(std::string picture, const std::string& postName, std::string link,
                                   const std::string& caption, const std::string& description,
                                   std::optional<std::string> message, Done onComplete) {
    if (!isConnected()) return false;
    // A caller's own picture wins. With "" and a configured address the configured one is sent;
    // with both empty, "" goes on to the connection. The link below follows the same rule.
    if (picture.empty() && !SKSettings::FACEBOOK_WALLPIC_URL.empty()) picture = SKSettings::FACEBOOK_WALLPIC_URL;
    if (link.empty() && !SKSettings::FACEBOOK_REDIRECT_URL.empty()) link = SKSettings::FACEBOOK_REDIRECT_URL;
    return Profiles::mobile() ? FacebookMobileConnection::postToWall(picture, postName, link, caption, description,
                                                                     std::move(message), std::move(onComplete))
                              : FacebookConnection::postToWall(picture, postName, link, caption, description,
                                                               std::move(message), std::move(onComplete));
}

void FacebookInterface::inviteFriends(const std::string& message, const std::string& prompt_title) {
    if (Profiles::mobile()) {
        FacebookMobileConnection::inviteFriends(message, prompt_title);
    } else {
        FacebookConnection::inviteFriends(message, prompt_title);
    }
}

}  // namespace gld
