#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/Fetcher.h"

namespace gld {

// Reads files below one folder: an address is a relative path (a leading "file:" scheme is
// allowed) without ".." parts; anything else fails, so a hostile configuration can only read what
// lies below the folder. A read completes at the next poll, with progress reported once. POST is
// refused.
class FileFetcher : public Fetcher {
public:
    explicit FileFetcher(std::filesystem::path base);

    std::shared_ptr<FetchRequest> fetch(const std::string& url, const FetchOptions& options,
                                        FetchRequest::Progress onProgress, FetchRequest::Complete onComplete) override;
    void poll() override;
    std::size_t inFlight() const override;

    const std::filesystem::path& base() const { return base_; }
    // The file an address names below `base`, or empty when the address is refused.
    static std::filesystem::path resolve(const std::filesystem::path& base, const std::string& url);

private:
    struct Pending {
        std::weak_ptr<FetchRequest> request;
        std::string url;
        FetchOptions options;
    };
    std::filesystem::path base_;
    std::vector<Pending> pending_;
};

}  // namespace gld
