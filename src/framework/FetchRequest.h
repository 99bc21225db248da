#pragma once
#include <cstddef>
#include <functional>
#include <memory>

#include "framework/FetchResult.h"

namespace gld {

// The caller's handle on one fetch. Its callbacks run only from the fetcher's poll(), never within
// the call that started the fetch. Cancelling it, or letting the handle go, aborts the fetch at the
// next poll, and from that moment neither callback runs again.
class FetchRequest {
public:
    using Progress = std::function<void(std::size_t loaded, std::size_t total)>;
    using Complete = std::function<void(const FetchResult&)>;

    FetchRequest(Progress onProgress, Complete onComplete)
        : onProgress_(std::move(onProgress)), onComplete_(std::move(onComplete)) {}
    ~FetchRequest() = default;
    FetchRequest(const FetchRequest&) = delete;
    FetchRequest& operator=(const FetchRequest&) = delete;

    void cancel() {
        cancelled_ = true;
        onProgress_ = nullptr;
        onComplete_ = nullptr;
    }
    bool cancelled() const { return cancelled_; }
    bool finished() const { return finished_; }
    // Neither finished nor cancelled.
    bool active() const { return !finished_ && !cancelled_; }
    std::size_t bytesLoaded() const { return loaded_; }
    // 0 while the size is not known.
    std::size_t bytesTotal() const { return total_; }
    // bytesLoaded / bytesTotal, 0 while the total is 0.
    double fraction() const { return total_ == 0 ? 0.0 : static_cast<double>(loaded_) / static_cast<double>(total_); }

    // For fetchers: report progress, and finish once (the completion callback is dropped first).
    void reportProgress(std::size_t loaded, std::size_t total);
    void finish(const FetchResult& result);

private:
    Progress onProgress_;
    Complete onComplete_;
    std::size_t loaded_ = 0;
    std::size_t total_ = 0;
    bool cancelled_ = false;
    bool finished_ = false;
};

}  // namespace gld
