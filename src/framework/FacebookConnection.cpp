/*
 * Runs the login sequence over the SDK and reports its end through a stored callback. init() asks
 * the SDK for a session, initAnswered() chooses between a login, a forced logout and using the
 * answer as it is, and loginStep() loads the profile, gives up or starts pinging. The state is
 * static: start_ holds a single callback shared by init, getFriends and getUser, while logout and
 * postToWall keep theirs in slots of their own.
 */
#include "framework/FacebookConnection.h"

#include <utility>

#include "framework/FacebookFriend.h"
#include "framework/FrameworkServices.h"
#include "framework/NullFacebookWebSdk.h"
#include "framework/SKSettings.h"
#include "platform/loop/Loop.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

std::shared_ptr<FacebookWebSdk>& sdkSlot() {
    static std::shared_ptr<FacebookWebSdk> s;
    return s;
}

void trace(const std::string& text) { Trace::line("[Skellow] FacebookConnection: " + text); }

// An answer without a user id counts as none.
std::optional<FacebookSession> usable(std::optional<FacebookSession> a) {
    if (a && a->uid.empty()) return std::nullopt;
    return a;
}

}  // namespace

FacebookWebSdk& FacebookConnection::sdk() {
    // Made on first use, and again after reset() or setSdk(nullptr), so the reference returned has
    // an object behind it.
    if (!sdkSlot()) sdkSlot() = std::make_shared<NullFacebookWebSdk>();
    return *sdkSlot();
}

void FacebookConnection::setSdk(std::shared_ptr<FacebookWebSdk> sdk) { sdkSlot() = std::move(sdk); }

FacebookContract::Api FacebookConnection::api() {
    return
        [](const std::string& path, const Value& params, const std::string& method,
           std::function<void(std::optional<Value>, std::string)> answer) { sdk().api(path, params, method, answer); };
}

void FacebookConnection::init(Done onComplete, bool force_new_login, bool auto_login_only) {
    if (!sdk().bridgeAvailable()) {
        if (onComplete) onComplete(false);
        return;
    }
    forceNew_ = force_new_login;
    autoOnly_ = auto_login_only;
    // A null callback leaves start_ alone. The forced new login relies on this: it calls init()
    // without arguments while the first caller's callback still waits here.
    if (onComplete) start_ = std::move(onComplete);
    // 0 means waiting for the SDK's first answer, 1 that it has come; loginStep() answers start_
    // only in phase 1.
    phase_ = 0;
    sdk().init(SKSettings::FACEBOOK_APP_ID, [](std::optional<FacebookSession> a, std::string failure) {
        initAnswered(std::move(a), std::move(failure));
    });
}

void FacebookConnection::initAnswered(std::optional<FacebookSession> answer, std::string failure) {
    answer = usable(std::move(answer));
    phase_ = 1;
    // With autoOnly_ set no login is requested; a missing session goes straight to loginStep(),
    // which reports false.
    if (!answer && !autoOnly_) {
        std::string scope;
        for (std::size_t i = 0; i < SKSettings::FACEBOOK_PERMISSIONS.size(); ++i)
            scope += (i ? "," : "") + SKSettings::FACEBOOK_PERMISSIONS[i];
        sdk().login(scope,
                    [](std::optional<FacebookSession> a, std::string f) { loginStep(std::move(a), std::move(f)); });
    } else if (forceNew_ && !autoOnly_) {
        // init() with its defaults clears forceNew_, so the second round does not log out again.
        logout([] { init(); });
    } else {
        loginStep(std::move(answer), {});
    }
    (void)failure;
}

void FacebookConnection::loginStep(std::optional<FacebookSession> answer, std::string failure) {
    answer = usable(std::move(answer));
    connected_ = answer.has_value();
    // No session and no failure text means the login is still undecided, so the session is polled:
    // first after 3 s, for the last time after 30 * 3 = 90 s.
    if (!answer && failure.empty() && !autoOnly_) {
        pingCounter_ = 30;
        Loop& loop = Loop::main();
        // Cancelling first keeps a single chain of pings if this step is reached twice.
        loop.cancel(pingTimer_);
        pingTimer_ = loop.setTimeout(3000, [] { pingSession(); });
        return;
    }
    if (!connected_) trace("Connection to Facebook failed. No existing session data");
    if (start_ && phase_ == 1) {
        if (!connected_) {
            if (Done fn = std::exchange(start_, nullptr)) fn(false);
        } else {
            // getUser() puts the callback back into start_ and answers it once the profile request
            // has ended.
            getUser(std::exchange(start_, nullptr));
            FacebookContract::socialHit("connected");
        }
    }
}

void FacebookConnection::pingSession() {
    pingTimer_ = 0;
    std::optional<FacebookSession> s = getUserSession();
    if (s && !s->uid.empty()) {
        trace("Session pinged. Connection found!");
        connected_ = true;
        FacebookContract::socialHit("connected");
        getUser(std::exchange(start_, nullptr));
        return;
    }
    // The counter drops before the test: the 29th ping leaves 1 and sets another timer, the 30th
    // leaves 0 and gives up.
    if (--pingCounter_ > 0) {
        trace("Session pinged. No connection yet");
        pingTimer_ = Loop::main().setTimeout(3000, [] { pingSession(); });
        return;
    }
    trace("Session pinged. No connection and timed out. Login failed.");
    connected_ = false;
    // start_ is emptied before the call, so a callback that starts another request does not have
    // its new entry wiped afterwards.
    if (Done fn = std::exchange(start_, nullptr)) fn(false);
}

std::optional<FacebookSession> FacebookConnection::getUserSession() {
    std::optional<FacebookSession> auth = sdk().authorisation();
    // With connected_ set but no authorisation from the SDK, the session returned has an empty
    // uid, so a caller that needs the id must check it.
    if (!connected_ && !auth) return std::nullopt;
    FacebookSession s;
    if (auth) {
        s.uid = auth->uid;
        s.accessToken = auth->accessToken;
    }
    return s;  // never the profile
}

void FacebookConnection::logout(std::function<void()> onComplete) {
    if (onComplete) logout_ = std::move(onComplete);
    sdk().logout([] {
        // Friends and flag are cleared before fn runs, since fn may be the init() of a forced new
        // login. logout_ is emptied first as well, so fn may store another callback.
        FacebookFriend::clear();
        connected_ = false;
        std::function<void()> fn = std::move(logout_);
        logout_ = nullptr;
        if (fn) fn();
    });
}

void FacebookConnection::getFriends(Done onComplete, std::optional<std::vector<std::string>> fields) {
    if (!getUserSession()) {
        trace("Error calling getFriends. You must be connecte to Facebook first in order to call this");
        if (onComplete) onComplete(false);
        return;
    }
    start_ = std::move(onComplete);
    FacebookContract::requestFriends(api(), fields, [](bool ok) {
        if (Done fn = std::exchange(start_, nullptr)) fn(ok);
    });
}

void FacebookConnection::getUser(Done onComplete) {
    start_ = std::move(onComplete);
    sdk().api("me", Value::object(), "GET", [](std::optional<Value> result, std::string) {
        if (!result || !result->isObject()) {
            // false here means that the profile could not be read; connected_ stays as it was.
            if (Done fn = std::exchange(start_, nullptr)) fn(false);
            return;
        }
        auto me = std::make_shared<FacebookFriend>();
        me->installed = true;
        if (const ObjectData* o = result->objectData())
            for (const auto& [key, value] : o->members) me->set(key, value);
        FacebookFriend::addMe(me);
        if (Done fn = std::exchange(start_, nullptr)) fn(true);
    });
}

bool FacebookConnection::getUserAvatar(FacebookContract::AvatarComplete onComplete, const std::string& fbUserId) {
    std::string id = fbUserId;
    // An empty id stands for the current user. If the session has no uid either, loadAvatar()
    // refuses the empty id and the result is false.
    if (id.empty()) {
        std::optional<FacebookSession> s = getUserSession();
        if (!s) return false;
        id = s->uid;
    }
    return FacebookContract::loadAvatar(id, std::move(onComplete));
}

bool FacebookConnection::postToWall(const std::string& picture, const std::string& postName, const std::string& link,
                                    const std::string& caption, const std::string& description,
                                    std::optional<std::string> message, Done onComplete) {
    // On false nothing was sent and onComplete is not called.
    if (!getUserSession()) return false;
    wall_ = std::move(onComplete);
    sdk().api("/me/feed", FacebookContract::wallParams(picture, postName, link, caption, description, message), "POST",
              [](std::optional<Value> result, std::string) {
                  if (result) FacebookContract::socialHit("postToWall");
                  if (Done fn = std::exchange(wall_, nullptr)) fn(result.has_value());
              });
    return true;
}

void FacebookConnection::inviteFriends(const std::string& message, const std::string& prompt_title) {
    std::optional<std::string> url = FacebookContract::inviteAddress(message, prompt_title, false);
    if (!url) return;
    sdk().navigateToURL(*url, "_blank");
    // Counts the request to open the dialog; whether an invitation was sent is not known here.
    FacebookContract::socialHit("inviteFriends");
}

void FacebookConnection::reset() {
    // A ping left running would act on the state that is being reset.
    if (pingTimer_) Loop::main().cancel(pingTimer_);
    pingTimer_ = 0;
    connected_ = false;
    phase_ = 0;
    forceNew_ = autoOnly_ = false;
    pingCounter_ = 0;
    start_ = nullptr;
    logout_ = nullptr;
    wall_ = nullptr;
    sdkSlot().reset();
}

}  // namespace gld
