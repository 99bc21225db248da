/*
 * Builds the requests and handles the answers of a Facebook connection that do not depend on its
 * login state. The connection passes in its own API call as a function and gets back parameters,
 * an address or a callback. User ids are checked and query values escaped before they enter an
 * address. Profile pictures are loaded through a temporary Sprite, and social hits are passed on
 * to Analytics.
 */
#include "framework/FacebookContract.h"

#include "framework/Analytics.h"
#include "framework/FacebookFriend.h"
#include "framework/SKSettings.h"
#include "framework/SmoothImageLoad.h"
#include "framework/StringTools.h"
#include "platform/base/Trace.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"

namespace gld {

void FacebookContract::traceError(const std::string& cls, const std::string& text) {
    Trace::line("[Skellow] " + cls + ": " + text);
}

std::string FacebookContract::friendFields(const std::optional<std::vector<std::string>>& fields) {
    // No list at all asks for the default fields, while an empty list gives an empty text; {"id",
    // "name"} gives "id,name".
    if (!fields) return "installed,name";
    std::string out;
    for (std::size_t i = 0; i < fields->size(); ++i) out += (i ? "," : "") + (*fields)[i];
    return out;
}

void FacebookContract::requestFriends(const Api& api, const std::optional<std::vector<std::string>>& fields,
                                      std::function<void(bool)> done) {
    Value params = Value::object();
    params.set("fields", Value(friendFields(fields)));
    api("/me/friends", params, "GET", [done](std::optional<Value> result, std::string) {
        if (result && result->isArray()) {
            // The friends are stored before done runs, and also when done is null.
            FacebookFriend::processFromArray(*result);
            if (done) done(true);
        } else if (done) {
            done(false);
        }
    });
}

// The id goes into the path of the picture address without escaping, so characters such as / ? &
// and % are refused here. 64 characters pass, 65 do not.
bool FacebookContract::validUserId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '.'))
            return false;
    return true;
}

bool FacebookContract::loadAvatar(const std::string& userId, AvatarComplete onComplete) {
    if (!validUserId(userId)) return false;
    auto box = std::make_shared<Sprite>();
    const std::string url = "https://" + SKSettings::FACEBOOK_GRAPH_HOST + "/" + userId + "/picture?type=square";
    // A strong capture would make a cycle, the box owning the listener and the listener the box,
    // and neither would be freed.
    std::weak_ptr<Sprite> weak = box;
    // The box lives in the loader's queue until it is served; its listeners hold it weakly.
    box->addEventListener(Event::COMPLETE, [weak, onComplete](Event&) {
        auto b = weak.lock();
        if (!b || b->numChildren() == 0) return;
        auto* image = dynamic_cast<Image*>(b->getChildAt(0).get());
        std::optional<Bitmap> pixels;
        // The pixels are taken out before removeChildren() disposes of the image they come from.
        // Without a texture the caller gets nullopt.
        if (image && image->texture() && image->texture()->source()) pixels = image->texture()->source()->bitmap();
        b->removeChildren(0, -1, true);  // the child's own pixel store goes
        if (onComplete) onComplete(std::move(pixels));
    });
    box->addEventListener(SmoothImageLoad::CANCEL_LOAD, [onComplete](Event&) {
        if (onComplete) onComplete(std::nullopt);
    });
    // Started only now that both listeners are in place, so that neither event can be missed.
    SmoothImageLoad::imageLoad(url, box, 50, 50, SmoothImageLoad::EXACT, true, true);
    return true;
}

std::optional<std::string> FacebookContract::inviteAddress(const std::string& message, const std::string& prompt_title,
                                                           bool touch) {
    // Without a redirect address there is nothing to open, and inviteFriends() then sends no hit
    // either.
    if (SKSettings::FACEBOOK_REDIRECT_URL.empty()) {
        Trace::line("[Skellow] FacebookInterface: invitation refused: no redirect address is configured");
        return std::nullopt;
    }
    // Every query value is escaped; the redirect address too, so it cannot add parameters.
    std::string url = "https://" + SKSettings::FACEBOOK_WEB_HOST +
                      "/dialog/apprequests?app_id=" + StringTools::escape(SKSettings::FACEBOOK_APP_ID) +
                      "&message=" + StringTools::escape(message) +
                      "&redirect_uri=" + StringTools::escape(SKSettings::FACEBOOK_REDIRECT_URL) +
                      "&title=" + StringTools::escape(prompt_title);
    if (touch) url += "&display=touch";
    return url;
}

Value FacebookContract::wallParams(const std::string& picture, const std::string& postName, const std::string& link,
                                   const std::string& caption, const std::string& description,
                                   const std::optional<std::string>& message) {
    Value p = Value::object();
    p.set("name", Value(postName));
    p.set("picture", Value(picture));
    p.set("link", Value(link));
    p.set("caption", Value(caption));
    p.set("description", Value(description));
    // The other five keys are set even when their text is empty; message is left out when it is
    // missing or empty.
    if (message && !message->empty()) p.set("message", Value(*message));
    return p;
}

void FacebookContract::socialHit(const std::string& action) {
    // The hit's target stays at trackSocialMedia's default, "/home", and whether the hit was
    // queued is not passed on.
    if (!SKSettings::ANALYTICS_TRACKING_ID.empty()) Analytics::trackSocialMedia("facebook", action);
}

}  // namespace gld
