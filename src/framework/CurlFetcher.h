#pragma once
#include <map>
#include <memory>
#include <string>

#include "framework/Fetcher.h"

namespace gld {

// HTTP and HTTPS on libcurl's multi interface: fetch() adds a transfer, poll() (once a frame)
// moves every transfer on without waiting and finishes those that ended. Only http and https are
// spoken, also across at most five redirects; a body longer than the request's limit aborts the
// transfer. A status outside 200..299 is a failure. The frame loop times requests out itself; the
// connection's own limits (connect 30 s, no progress for 120 s) are only a backstop.
class CurlFetcher : public Fetcher {
public:
    CurlFetcher();
    ~CurlFetcher() override;
    CurlFetcher(const CurlFetcher&) = delete;
    CurlFetcher& operator=(const CurlFetcher&) = delete;

    std::shared_ptr<FetchRequest> fetch(const std::string& url, const FetchOptions& options,
                                        FetchRequest::Progress onProgress, FetchRequest::Complete onComplete) override;
    void poll() override;
    std::size_t inFlight() const override { return transfers_.size(); }

private:
    struct Transfer;
    void drop(void* easy);

    void* multi_ = nullptr;
    std::map<void*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace gld
