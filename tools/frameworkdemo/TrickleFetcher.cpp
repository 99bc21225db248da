/*
 * Wraps a fetcher and replays its finished answers over several polls. Each fetch pairs the
 * caller's request with an inner one in a shared record; the inner callback only stores a copy of
 * the result there. Later polls turn it into progress and completion, then drop records whose
 * request is gone or inactive.
 */
#include "TrickleFetcher.h"

#include <algorithm>

namespace gld {

// At least one step, since poll() divides by the count.
TrickleFetcher::TrickleFetcher(std::shared_ptr<Fetcher> inner, int steps)
    : inner_(std::move(inner)), steps_(std::max(1, steps)) {}

std::shared_ptr<FetchRequest> TrickleFetcher::fetch(const std::string& url, const FetchOptions& options,
                                                    FetchRequest::Progress onProgress,
                                                    FetchRequest::Complete onComplete) {
    auto outer = std::make_shared<FetchRequest>(std::move(onProgress), std::move(onComplete));
    auto slow = std::make_shared<Slow>();
    slow->outer = outer;
    // The callback holds the record weakly: the record owns the inner request, so a strong capture
    // could form a cycle.
    std::weak_ptr<Slow> weak = slow;
    slow->inner = inner_->fetch(url, options, nullptr, [weak](const FetchResult& r) {
        if (auto s = weak.lock()) s->result = std::make_shared<FetchResult>(r);
    });
    slow_.push_back(std::move(slow));
    return outer;
}

void TrickleFetcher::poll() {
    inner_->poll();
    // Callbacks may start new fetches: work on a copy.
    std::vector<std::shared_ptr<Slow>> now = slow_;
    for (const std::shared_ptr<Slow>& s : now) {
        std::shared_ptr<FetchRequest> outer = s->outer.lock();
        if (!outer || !outer->active() || !s->result) continue;
        const FetchResult& r = *s->result;
        if (r.ok && s->stepsDone < steps_) {
            ++s->stepsDone;
            const std::size_t total = r.body.size();
            // Rounded to the nearest byte, so that half the slices read as half the answer.
            const std::size_t steps = static_cast<std::size_t>(steps_);
            // With 5 bytes in 2 steps, the first slice reports (10 + 2) / 4 = 3 and the last (20 +
            // 2) / 4 = 5, the exact total.
            outer->reportProgress((2 * total * static_cast<std::size_t>(s->stepsDone) + steps) / (2 * steps), total);
            if (s->stepsDone < steps_) continue;
        }
        outer->finish(r);
    }
    // Erasing a record also releases its inner handle.
    std::erase_if(slow_, [](const std::shared_ptr<Slow>& s) {
        std::shared_ptr<FetchRequest> outer = s->outer.lock();
        return !outer || !outer->active();
    });
}

std::size_t TrickleFetcher::inFlight() const {
    return static_cast<std::size_t>(std::count_if(slow_.begin(), slow_.end(), [](const std::shared_ptr<Slow>& s) {
        std::shared_ptr<FetchRequest> outer = s->outer.lock();
        return outer && outer->active();
    }));
}

}  // namespace gld
