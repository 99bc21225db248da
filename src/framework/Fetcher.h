#pragma once
#include <memory>
#include <string>

#include "framework/FetchOptions.h"
#include "framework/FetchRequest.h"

namespace gld {

// Asynchronous get and post with progress. fetch() only starts the work; poll(), called once a
// tick of the platform loop (FrameworkServices), moves it on and runs the callbacks. The caller keeps the handle for
// as long as it wants the answer: a handle let go cancels the fetch.
class Fetcher {
public:
    virtual ~Fetcher() = default;
    virtual std::shared_ptr<FetchRequest> fetch(const std::string& url, const FetchOptions& options,
                                                FetchRequest::Progress onProgress,
                                                FetchRequest::Complete onComplete) = 0;
    virtual void poll() = 0;
    // Fetches not yet finished or dropped.
    virtual std::size_t inFlight() const = 0;

    std::shared_ptr<FetchRequest> get(const std::string& url, FetchRequest::Complete onComplete,
                                      FetchRequest::Progress onProgress = nullptr) {
        return fetch(url, FetchOptions{}, std::move(onProgress), std::move(onComplete));
    }

    // The address without its query and fragment, for trace lines.
    static std::string withoutQuery(const std::string& url);
    static bool isHttp(const std::string& url);
};

}  // namespace gld
