#pragma once
#include <memory>
#include <vector>

#include "framework/Fetcher.h"

namespace gld {

// Hands out another fetcher's answers slowly, so that a person can watch a loading bar fill: a
// whole answer is passed on in `steps` equal slices, one slice a poll (one a frame), with progress
// after each; the completion follows the last slice. A failure is passed on at once. A handle let
// go cancels the fetch underneath as well.
class TrickleFetcher : public Fetcher {
public:
    TrickleFetcher(std::shared_ptr<Fetcher> inner, int steps);

    std::shared_ptr<FetchRequest> fetch(const std::string& url, const FetchOptions& options,
                                        FetchRequest::Progress onProgress, FetchRequest::Complete onComplete) override;
    void poll() override;
    std::size_t inFlight() const override;

private:
    struct Slow {
        std::weak_ptr<FetchRequest> outer;
        std::shared_ptr<FetchRequest> inner;
        std::shared_ptr<FetchResult> result;  // set when the inner fetch has finished
        int stepsDone = 0;
    };
    std::shared_ptr<Fetcher> inner_;
    int steps_;
    std::vector<std::shared_ptr<Slow>> slow_;
};

}  // namespace gld
