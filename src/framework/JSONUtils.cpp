/*
 * Runs one JSON download at a time, with its state in static members. Each attempt starts a fetch
 * and a timer, and the one that finishes first puts the other out of action. Transport errors and
 * timeouts go through attemptFailed, which starts another attempt or gives up. Both outcomes end
 * in finish, which frees the slot and calls back.
 */
#include "framework/JSONUtils.h"

#include "framework/Fetcher.h"
#include "framework/FrameworkServices.h"
#include "platform/loop/Loop.h"
#include "platform/base/Trace.h"
#include "platform/values/Json.h"

namespace gld {
namespace {

void trace(const std::string& text) { Trace::line("[Skellow] JSONUtils: " + text); }

}  // namespace

bool JSONUtils::inCall() { return busy_; }

bool JSONUtils::loadRemoteJSON(const std::string& url, Response onResponse) {
    if (busy_) return false;
    busy_ = true;
    url_ = url;
    onResponse_ = std::move(onResponse);
    counter_ = retries_ < 1 ? 1 : retries_;
    attempt();
    return true;
}

void JSONUtils::attempt() {
    Loop& loop = Loop::main();
    FetchOptions options;
    options.maxBytes = kMaxBytes;
    const std::string url = url_;
    request_ = FrameworkServices::fetcher().fetch(url, options, nullptr, [](const FetchResult& r) {
        // The time limit must not fire for an attempt that has already been answered.
        Loop::main().cancel(timer_);
        timer_ = 0;
        request_.reset();
        if (!r.ok) {
            attemptFailed(r.error);
            return;
        }
        url_.clear();
        std::string error;
        // A body that does not parse ends the request at once, whatever attempts remain.
        std::optional<Value> value = parseJson(r.body, &error);
        if (!value) {
            trace("invalid JSON answer: " + error);
            finish(false, Value());
            return;
        }
        finish(true, *value);
    });
    timer_ = loop.setTimeout(timeout_, [] {
        timer_ = 0;
        // The late answer is never heard: the request is aborted.
        if (request_) request_->cancel();
        request_.reset();
        attemptFailed("timed out after " + std::to_string(static_cast<long long>(timeout_)) + " ms");
    });
}

void JSONUtils::attemptFailed(const std::string& why) {
    trace("attempt failed: " + why);
    // The count drops before the test: with 3 retries it goes 2, 1, 0, so the third failure is the
    // last.
    if (--counter_ <= 0) {
        url_.clear();
        finish(false, Value());
        return;
    }
    attempt();
}

void JSONUtils::finish(bool success, const Value& data) {
    // The slot is freed and the callback moved out before the call, so the callback may itself
    // start the next request without its new onResponse_ being wiped afterwards.
    busy_ = false;
    Response fn = std::move(onResponse_);
    onResponse_ = nullptr;
    if (fn) fn(success, data);
}

void JSONUtils::reset() {
    if (request_) request_->cancel();
    request_.reset();
    if (timer_) Loop::main().cancel(timer_);
    timer_ = 0;
    onResponse_ = nullptr;
    url_.clear();
    busy_ = false;
    counter_ = 0;
    timeout_ = 30000;
    retries_ = 3;
}

}  // namespace gld
