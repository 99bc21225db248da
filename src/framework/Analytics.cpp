/*
 * Reports usage to a collecting server as form-encoded POST requests, one for each hit. Init has
 * to come first: it loads or creates the client id, and the track methods refuse to work while
 * that id is empty. They gather their own fields and hand them to send, which adds the common
 * ones, shows them to the observer and starts the request. Requests under way sit in a list shared
 * by the whole process, which reset cancels and empties.
 */
#include "framework/Analytics.h"

#include "framework/FetchRequest.h"
#include "framework/Fetcher.h"
#include "framework/FrameworkServices.h"
#include "framework/LocalRecord.h"
#include "framework/SKSettings.h"
#include "framework/Skellow.h"
#include "framework/StringTools.h"
#include "platform/base/Random.h"
#include "platform/base/Trace.h"
#include "platform/display/Stage.h"
#include "platform/values/Value.h"

namespace gld {
namespace {

void trace(const std::string& text) { Trace::line("[Skellow] Analytics: " + text); }

// Holds a share in each started request. Finished ones are not removed by their callback but stay
// until the next prune.
std::vector<std::shared_ptr<FetchRequest>>& inFlight() {
    static std::vector<std::shared_ptr<FetchRequest>> v;
    return v;
}

void prune() {
    auto& v = inFlight();
    std::erase_if(v, [](const std::shared_ptr<FetchRequest>& r) { return !r || !r->active(); });
}

// A single stream lives as long as the process, so a second id continues the sequence where the
// first stopped, even after reset.
Random& idStream() {
    static Random r = Random::derived(0xa11a'17c5);
    return r;
}

// Form encoding: letters, digits and -._~ stay, a blank is "+", the rest %XX of the UTF-8 bytes.
std::string formEscape(const std::string& s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned: a signed char above 0x7f would be negative and c >> 4 would
    // index outside kHex. An é, stored as C3 A9, becomes %C3%A9.
    for (unsigned char c : s) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string number(double v) { return Value(v).toString(); }

}  // namespace

std::string Analytics::endpoint() {
    return SKSettings::ANALYTICS_SCHEME + "://" + SKSettings::ANALYTICS_HOST + "/collect";
}

std::string Analytics::encode(const std::map<std::string, std::string>& fields) {
    std::string body;
    // The map yields its keys in order, so equal fields give equal text: t = event and ec = a b
    // become "ec=a+b&t=event". An empty value still writes its key and the equals sign.
    for (const auto& [k, v] : fields) {
        if (!body.empty()) body += '&';
        body += formEscape(k) + "=" + formEscape(v);
    }
    return body;
}

std::size_t Analytics::pending() {
    prune();
    return inFlight().size();
}

std::string Analytics::newClientId() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        // Hyphens go in before digits 8, 12, 16 and 20, giving groups of 8, 4, 4, 4 and 12. With
        // 32 digits that makes 36 characters, the length init expects of a stored id.
        if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
        id += kHex[idStream().between(0, 15)];
    }
    return id;
}

void Analytics::init() {
    trace("Initializing Google Analytics with AppId:" + SKSettings::ANALYTICS_TRACKING_ID);
    LocalRecord record(StringTools::escape(SKSettings::APP_NAME) + "_GA");
    const Value stored = record.get("uuid");
    // A missing record, another type or a text of the wrong length all lead to a fresh id, which
    // is stored for the next start. Only the length is checked, not the characters.
    if (stored.isString() && stored.asString().size() == 36) {
        uuid_ = stored.asString();
    } else {
        uuid_ = newClientId();
        record.set("uuid", Value(uuid_));
        record.flush();
    }
    send({{"t", "timing"}, {"ni", "1"}, {"sc", "start"}});
}

// True means the caller must stop. The test is on the client id, which is empty before init and
// again after reset.
bool Analytics::refused(const std::string& operation) {
    if (!uuid_.empty()) return false;
    trace("Call to " + operation + " failed as a tracking id has not been correctly defined in Skellow's config.xml");
    return true;
}

bool Analytics::send(std::map<std::string, std::string> fields) {
    // The common fields are written last, so they replace any the caller gave under the same keys.
    fields["v"] = "1";
    fields["tid"] = SKSettings::ANALYTICS_TRACKING_ID;
    fields["cid"] = uuid_;
    fields["an"] = SKSettings::APP_NAME;
    fields["av"] = SKSettings::APP_VERSION;
    // The observer sees the full set of fields before the request is tried, so it also hears of
    // hits that then fail to start.
    if (observer_) observer_(fields);
    FetchOptions options;
    options.method = "POST";
    options.body = encode(fields);
    options.contentType = "application/x-www-form-urlencoded";
    options.maxBytes = 64 << 10;
    // Clearing out finished requests before each new one keeps the list from growing over a long
    // session.
    prune();
    try {
        // Delivery is known only later, when this callback runs, and a failure there is merely
        // traced. The true that send returns therefore means the request was started, not that it
        // arrived.
        auto request = FrameworkServices::fetcher().fetch(endpoint(), options, nullptr, [](const FetchResult& r) {
            if (!r.ok) trace("a hit was not delivered (status " + std::to_string(r.status) + ")");
        });
        if (!request) return false;
        inFlight().push_back(std::move(request));
    } catch (const std::exception&) {
        // A standard exception from the fetcher counts as a hit not sent, so it does not reach the
        // game code that called a track method.
        return false;
    }
    return true;
}

bool Analytics::trackScreen(const std::string& screen_name) {
    if (refused("trackScreen")) return false;
    // Both sizes stay "0x0" without a Skellow instance; with an instance but no stage, only the
    // viewport does.
    std::string vp = "0x0", sr = "0x0";
    if (auto root = Skellow::instance()) {
        if (const Stage* s = root->nativeStage()) vp = number(s->stageWidth()) + "x" + number(s->stageHeight());
        const auto [w, h] = root->screenSize();
        sr = std::to_string(w) + "x" + std::to_string(h);
    }
    const bool ok = send({{"t", "appview"}, {"vp", vp}, {"sr", sr}, {"cd", screen_name}});
    trace((ok ? "Analytics screen tracked: '" : "Analytics screen tracking failed: '") + screen_name + "'");
    return ok;
}

bool Analytics::trackException(const Error& error) {
    if (refused("trackException")) return false;
    const bool ok =
        send({{"t", "exception"}, {"exd", error.name + "(" + std::to_string(error.errorID) + ")"}, {"exf", "1"}});
    trace((ok ? "Analytics exception tracked: '" : "Analytics exception tracking failed: '") + error.name + "'");
    return ok;
}

bool Analytics::trackSocialMedia(const std::string& network, const std::string& action, const std::string& target) {
    if (refused("trackSocialMedia")) return false;
    const bool ok = send({{"t", "social"}, {"sn", network}, {"sa", action}, {"st", target}});
    trace((ok ? "Analytics social media interaction tracked: '"
              : "Analytics social media interaction tracking failed: '") +
          network + "'");
    return ok;
}

bool Analytics::trackEvent(const std::string& category, const std::string& action, const std::string& label,
                           double value) {
    if (refused("trackEvent")) return false;
    if (category.empty()) {
        trace("Call to trackEvent failed as a the category was passed as an empty or nulled string");
        return false;
    }
    std::map<std::string, std::string> fields{{"t", "event"}, {"ec", category}, {"ea", action}};
    // The value travels only with a label; without one, both are left out of the hit.
    if (!label.empty()) {
        fields["el"] = label;
        fields["ev"] = number(value);
    }
    const bool ok = send(std::move(fields));
    trace((ok ? "Analytics event tracked: '" : "Analytics event tracking failed: '") + action + "'");
    return ok;
}

void Analytics::trackEndSession() {
    if (refused("trackEndSession")) return;
    // The client id is kept, so tracking still works after the session's end has been sent.
    send({{"t", "timing"}, {"ni", "1"}, {"sc", "end"}});
}

void Analytics::reset() {
    uuid_.clear();
    observer_ = nullptr;
    // Requests are cancelled while the list still holds them, and then let go. The tracking
    // methods refuse from here on until init runs again.
    for (auto& r : inFlight())
        if (r) r->cancel();
    inFlight().clear();
}

}  // namespace gld
