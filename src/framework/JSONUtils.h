#pragma once
#include <functional>
#include <memory>
#include <string>

#include "framework/FetchRequest.h"
#include "platform/loop/TimerQueue.h"
#include "platform/values/Value.h"

namespace gld {

// Fetches one JSON document at a time for the whole process, with a time limit per attempt on
// the frame clock and a bounded number of attempts. The callback is called exactly once per
// started request: (true, value) or (false, undefined). A timed-out attempt is aborted. An answer
// that is not valid JSON (or is larger than kMaxBytes) gives (false, undefined) at once.
class JSONUtils {
public:
    using Response = std::function<void(bool success, const Value& data)>;
    static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;

    // False, and nothing else happens, while a request is under way.
    static bool loadRemoteJSON(const std::string& url, Response onResponse);
    static bool inCall();

    static double timeout() { return timeout_; }
    static void timeout(double ms) { timeout_ = ms; }
    // Attempts in all; below 1 counts as 1.
    static int retries() { return retries_; }
    static void retries(int n) { retries_ = n; }

    // Drops a request under way without calling back, and puts the settings back (tests).
    static void reset();

private:
    static void attempt();
    static void attemptFailed(const std::string& why);
    static void finish(bool success, const Value& data);

    static inline double timeout_ = 30000;
    static inline int retries_ = 3;
    static inline std::string url_;
    static inline Response onResponse_;
    static inline std::shared_ptr<FetchRequest> request_;
    static inline TimerId timer_ = 0;
    static inline int counter_ = 0;
    static inline bool busy_ = false;
};

}  // namespace gld
