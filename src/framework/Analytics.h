#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gld {

class FetchRequest;

// Usage hits to the measurement protocol (version 1): one form-encoded POST per hit to
// "<scheme>://<host>/collect" (SKSettings::ANALYTICS_SCHEME, https by default, and
// ANALYTICS_HOST), with an anonymous client id kept in the local record "<escaped APP_NAME>_GA".
// A track call returns true when the hit was queued for sending, which is not the same as sent:
// the answer comes later, is never read, and a failure only costs a trace line (the status,
// never the body). Trace lines carry no personal names or tokens.
class Analytics {
public:
    struct Error {
        std::string name;  // the error's kind
        int errorID = 0;
    };
    // Sees every hit's fields as they are queued (tests, tools).
    using HitObserver = std::function<void(const std::map<std::string, std::string>& fields)>;

    static void init();
    static bool trackScreen(const std::string& screen_name);
    static bool trackException(const Error& error);
    static bool trackSocialMedia(const std::string& network = "facebook", const std::string& action = "postToWall",
                                 const std::string& target = "/home");
    static bool trackEvent(const std::string& category, const std::string& action, const std::string& label = "",
                           double value = 0);
    static void trackEndSession();

    static const std::string& uuid() { return uuid_; }
    // The address hits go to.
    static std::string endpoint();
    // The form body of a set of fields, in key order.
    static std::string encode(const std::map<std::string, std::string>& fields);
    // Hits queued and not yet answered.
    static std::size_t pending();
    static void setHitObserver(HitObserver observer) { observer_ = std::move(observer); }
    // Forgets the client id and every pending hit (tests).
    static void reset();

private:
    static bool send(std::map<std::string, std::string> fields);
    static bool refused(const std::string& operation);
    static std::string newClientId();

    static inline std::string uuid_;
    static inline HitObserver observer_;
};

}  // namespace gld
