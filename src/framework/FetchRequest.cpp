/*
 * Hands progress and the one completion to a fetch's callbacks inside the error boundary, and does
 * nothing once the handle is finished or cancelled.
 */
#include "framework/FetchRequest.h"

#include "platform/base/ErrorBoundary.h"

namespace gld {

void FetchRequest::reportProgress(std::size_t loaded, std::size_t total) {
    if (!active()) return;
    loaded_ = loaded;
    total_ = total;
    if (onProgress_) {
        // A copy, because the callback may cancel this request, which clears onProgress_ while it
        // is still running.
        Progress hold = onProgress_;
        ErrorBoundary::guard("fetch progress", [&] { hold(loaded, total); });
    }
}

void FetchRequest::finish(const FetchResult& result) {
    if (!active()) return;
    finished_ = true;
    Complete fn = std::move(onComplete_);
    onComplete_ = nullptr;
    onProgress_ = nullptr;
    if (fn) ErrorBoundary::guard("fetch complete", [&] { fn(result); });
}

}  // namespace gld
