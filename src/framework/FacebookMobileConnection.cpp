/*
 * Runs login, logout, friends requests, wall posts and invitations through the SDK, with all state
 * in static members. init asks the SDK for a session, initAnswered chooses between login, forced
 * logout and direct completion, and loginStep records the result and calls the waiting callback.
 * Login, logout and the invitation dialog share the single view_ slot, and init and getFriends
 * share the start_ slot. Callbacks are stored before the SDK is called, because an SDK may answer
 * at once.
 */
#include "framework/FacebookMobileConnection.h"

#include <utility>

#include "framework/FacebookFriend.h"
#include "framework/NullFacebookMobileSdk.h"
#include "framework/SKSettings.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

std::shared_ptr<FacebookMobileSdk>& sdkSlot() {
    static std::shared_ptr<FacebookMobileSdk> s;
    return s;
}

void trace(const std::string& text) { Trace::line("[Skellow] FacebookMobileConnection: " + text); }

}  // namespace

// Creates the null SDK on demand, so callers always get a usable reference. Passing nullptr to
// setSdk brings that fallback back on the next call.
FacebookMobileSdk& FacebookMobileConnection::sdk() {
    if (!sdkSlot()) sdkSlot() = std::make_shared<NullFacebookMobileSdk>();
    return *sdkSlot();
}

void FacebookMobileConnection::setSdk(std::shared_ptr<FacebookMobileSdk> sdk) { sdkSlot() = std::move(sdk); }

void FacebookMobileConnection::closeView() {
    if (!view_) return;
    // The local pointer keeps the view alive until dispose() returns, even when this runs from one
    // of the view's own listeners. Listeners are removed first so that disposing cannot call back
    // into this class.
    std::shared_ptr<WebView> v = std::move(view_);
    view_.reset();
    v->setListeners(nullptr, nullptr);
    v->dispose();
}

// Both flags are overwritten on every call, but a null callback or factory leaves the stored one
// in place. The restart after a forced logout relies on this: it calls init() with no arguments,
// which clears forceNew_ and still completes the first caller's callback.
void FacebookMobileConnection::init(Done onComplete, bool force_new_login, bool auto_login_only,
                                    BrowserFactory browserInvoke) {
    forceNew_ = force_new_login;
    autoOnly_ = auto_login_only;
    if (browserInvoke) callBrowser_ = std::move(browserInvoke);
    if (onComplete) start_ = std::move(onComplete);
    phase_ = 0;
    sdk().init(SKSettings::FACEBOOK_APP_ID,
               [](std::optional<FacebookSession> s, std::string f) { initAnswered(std::move(s), std::move(f)); });
}

// With no session and login allowed, it opens a login view. With a session and forceNew_ set, it
// logs out and starts again. Otherwise it finishes with what it has, so autoOnly_ without a
// session reports false and overrides forceNew_.
void FacebookMobileConnection::initAnswered(std::optional<FacebookSession> session, std::string failure) {
    phase_ = 1;
    if (!session && !autoOnly_) {
        std::shared_ptr<WebView> view = callBrowser_ ? callBrowser_() : nullptr;
        if (!view) {
            view = sdk().makeWebView();
            const auto [w, h] = sdk().stageSize();
            // Leaves a margin of 10 on each side: a stage of 800 × 600 gives a view of 780 × 580.
            view->setViewPort(10, 10, w - 20, h - 20);
            view->show();
        }
        view_ = view;
        sdk().login(SKSettings::FACEBOOK_PERMISSIONS, view,
                    [](std::optional<FacebookSession> s, std::string f) { loginStep(std::move(s), std::move(f)); });
    } else if (forceNew_ && !autoOnly_) {
        logout([] { init(); });
    } else {
        loginStep(std::move(session), {});
    }
    (void)failure;
}

void FacebookMobileConnection::loginStep(std::optional<FacebookSession> session, std::string) {
    // With a browser factory set, the view is not disposed here and only the reference is dropped.
    if (view_ && !callBrowser_) closeView();
    view_.reset();
    connected_ = session.has_value();
    if (connected_) {
        // The user's name stays out of the trace.
        trace("Connected to Facebook as user: [name withheld]");
        FacebookContract::socialHit("connected");
    } else {
        trace("Connection to Facebook failed. No existing session data");
    }
    // The phase check keeps a late login answer from using up the callback of a newer init that
    // still waits for the SDK. The slot is emptied before the call, so the callback runs once and
    // may itself start another request.
    if (start_ && phase_ == 1)
        if (Done fn = std::exchange(start_, nullptr)) fn(connected_);
}

// Logs out in two page steps and then through the SDK. The first listener call submits the page's
// logout form; the second closes the view, clears the friend list and asks the SDK to log out.
// onComplete runs only after the SDK has answered.
void FacebookMobileConnection::logout(std::function<void()> onComplete) {
    logout_ = std::move(onComplete);
    logoutPhase_ = 0;
    closeView();
    view_ = sdk().makeWebView();
    // A 1 × 1 view at x = -1 lies just left of the stage, so the page can load without being seen.
    view_->setViewPort(-1, 0, 1, 1);
    view_->show();
    view_->setListeners(
        [] {
            if (logoutPhase_ == 0) {
                view_->loadURL("javascript:document.getElementById( 'logout_form' ).submit();");
                logoutPhase_ = 1;
                return;
            }
            // Closing removes the listeners, so no further page event can enter this sequence. The
            // lambda captures nothing and uses only static members, so it can go on after that.
            closeView();
            connected_ = false;
            logoutPhase_ = 0;
            FacebookFriend::clear();
            sdk().logout([] {
                connected_ = false;
                std::function<void()> fn = std::move(logout_);
                // A moved-from std::function has an unspecified value, so it is cleared
                // explicitly. Doing so before the call lets fn start another logout with its own
                // callback.
                logout_ = nullptr;
                if (fn) fn();
            });
        },
        nullptr);
    // Loaded only after the listeners are in place, so the first page event is not missed.
    view_->loadURL(SKSettings::FACEBOOK_LOGOUT_PAGE);
}

// Depends on the SDK's session, not on connected_. Besides sending the request, it adds the
// signed-in user to the friend list as the me record.
void FacebookMobileConnection::getFriends(Done onComplete, std::optional<std::vector<std::string>> fields) {
    std::optional<FacebookSession> s = sdk().session();
    if (!s) {
        trace("Error calling getFriends. You must be connecte to Facebook first in order to call this");
        if (onComplete) onComplete(false);
        return;
    }
    start_ = std::move(onComplete);
    FacebookContract::requestFriends(
        [](const std::string& path, const Value& params, const std::string& method,
           std::function<void(std::optional<Value>, std::string)> answer) { sdk().api(path, params, method, answer); },
        fields,
        [](bool ok) {
            if (Done fn = std::exchange(start_, nullptr)) fn(ok);
        });
    // The me record, from the session's profile, before the answer.
    auto me = std::make_shared<FacebookFriend>();
    // The profile's id is preferred, and the session's uid stands in when the profile has none.
    me->id = s->user.get("id").isNullish() ? s->uid : s->user.get("id").toString();
    me->name = s->user.get("name").isNullish() ? std::string() : s->user.get("name").toString();
    me->installed = true;
    if (const ObjectData* o = s->user.objectData())
        for (const auto& [key, value] : o->members)
            if (key != "id" && key != "name" && me->get(key).isNullish()) me->set(key, value);
    // addMe replaces the previous me record, so repeated requests do not pile up copies.
    FacebookFriend::addMe(me);
}

bool FacebookMobileConnection::getUserAvatar(FacebookContract::AvatarComplete onComplete, const std::string& fbUserId) {
    std::string id = fbUserId;
    if (id.empty()) {
        std::optional<FacebookSession> s = sdk().session();
        if (!s) return false;
        id = s->uid;
    }
    return FacebookContract::loadAvatar(id, std::move(onComplete));
}

// The return value says only whether the request was sent; the outcome reaches onComplete later.
// On false, onComplete is not called. The separate wall_ slot lets a post and a friends request
// wait at the same time.
bool FacebookMobileConnection::postToWall(const std::string& picture, const std::string& postName,
                                          const std::string& link, const std::string& caption,
                                          const std::string& description, std::optional<std::string> message,
                                          Done onComplete) {
    trace("Attempting to post to Facebook wall");
    if (!sdk().session()) return false;
    wall_ = std::move(onComplete);
    sdk().api("/me/feed", FacebookContract::wallParams(picture, postName, link, caption, description, message), "POST",
              [](std::optional<Value> result, std::string) {
                  if (result) {
                      trace("Post to Facebook wall reported as successful");
                      FacebookContract::socialHit("postToWall");
                  } else {
                      trace("Post to Facebook wall reported as a failure");
                  }
                  if (Done fn = std::exchange(wall_, nullptr)) fn(result.has_value());
              });
    return true;
}

void FacebookMobileConnection::inviteFriends(const std::string& message, const std::string& prompt_title) {
    std::optional<std::string> url = FacebookContract::inviteAddress(message, prompt_title, true);
    if (!url) return;
    // The view slot may still hold a login or logout view, which is closed before the dialog takes
    // its place.
    closeView();
    view_ = sdk().makeWebView();
    const auto [w, h] = sdk().stageSize();
    view_->setViewPort(10, 10, w - 20, h - 20);
    view_->show();
    view_->assignFocus();
    view_->setListeners(nullptr, [](const std::string& location) {
        if (!view_) return;
        const std::string& redirect = SKSettings::FACEBOOK_REDIRECT_URL;
        // The dialog counts as finished when the location begins with the redirect address: for
        // "abc", "abc?x=1" matches and "xabc" or "ab" does not. What follows the prefix is not
        // examined. An empty redirect would match every location, but inviteAddress has already
        // returned nothing in that case.
        if (location.compare(0, redirect.size(), redirect) != 0) return;
        closeView();
        FacebookContract::socialHit("inviteFriends");
    });
    view_->loadURL(*url);
}

// Returns to the starting state. Waiting callbacks are dropped without being called, and the next
// sdk() call creates a null SDK unless setSdk comes first.
void FacebookMobileConnection::reset() {
    closeView();
    connected_ = false;
    phase_ = 0;
    forceNew_ = autoOnly_ = false;
    logoutPhase_ = 0;
    callBrowser_ = nullptr;
    start_ = nullptr;
    logout_ = nullptr;
    wall_ = nullptr;
    sdkSlot().reset();
}

}  // namespace gld
