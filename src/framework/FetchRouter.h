#pragma once
#include <memory>

#include "framework/Fetcher.h"

namespace gld {

// Sends http and https addresses to one fetcher and every other address (relative paths, file:)
// to another; poll() polls both.
class FetchRouter : public Fetcher {
public:
    FetchRouter(std::shared_ptr<Fetcher> web, std::shared_ptr<Fetcher> files)
        : web_(std::move(web)), files_(std::move(files)) {}

    std::shared_ptr<FetchRequest> fetch(const std::string& url, const FetchOptions& options,
                                        FetchRequest::Progress onProgress, FetchRequest::Complete onComplete) override {
        Fetcher& f = isHttp(url) ? *web_ : *files_;
        return f.fetch(url, options, std::move(onProgress), std::move(onComplete));
    }
    void poll() override {
        web_->poll();
        files_->poll();
    }
    std::size_t inFlight() const override { return web_->inFlight() + files_->inFlight(); }

private:
    std::shared_ptr<Fetcher> web_;
    std::shared_ptr<Fetcher> files_;
};

}  // namespace gld
