#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/Fetcher.h"

namespace gld {

// Reads files below one folder: an address is a relative path (a leading "file:" scheme is
// allowed) without ".." parts; anything else fails, so a hostile configuration can only read what
// lies below the folder. Only regular files are read (a pipe planted under a name fails at once),
// never more than the request's limit. A poll reads at most kSliceBytes of each file and
// kPollBytes in all, with progress after each slice, so a large file never holds up a frame; a
// file of up to one slice completes at the next poll. POST is refused.
class FileFetcher : public Fetcher {
public:
    static constexpr std::size_t kSliceBytes = std::size_t{1} << 20;
    static constexpr std::size_t kPollBytes = std::size_t{4} << 20;

    explicit FileFetcher(std::filesystem::path base);

    std::shared_ptr<FetchRequest> fetch(const std::string& url, const FetchOptions& options,
                                        FetchRequest::Progress onProgress, FetchRequest::Complete onComplete) override;
    void poll() override;
    std::size_t inFlight() const override;

    const std::filesystem::path& base() const { return base_; }
    // The file an address names below `base`, or empty when the address is refused.
    static std::filesystem::path resolve(const std::filesystem::path& base, const std::string& url);

private:
    // A file descriptor, closed when it goes.
    class Descriptor {
    public:
        Descriptor() = default;
        explicit Descriptor(int fd) : fd_(fd) {}
        ~Descriptor() { reset(); }
        Descriptor(Descriptor&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
        Descriptor& operator=(Descriptor&& o) noexcept {
            if (this != &o) {
                reset();
                fd_ = std::exchange(o.fd_, -1);
            }
            return *this;
        }
        int get() const { return fd_; }
        bool valid() const { return fd_ >= 0; }
        void reset();

    private:
        int fd_ = -1;
    };
    struct Pending {
        std::weak_ptr<FetchRequest> request;
        std::string url;
        FetchOptions options;
        Descriptor file;       // open while the file is being read
        std::size_t size = 0;  // as the file said when it was opened
        std::string body;
    };
    // Opens the file of `p`; false with `result` filled when it cannot be read.
    bool open(Pending& p, FetchResult& result) const;
    // One read of at most `budget` bytes; true once `result` is filled (whole, or failed).
    static bool readSome(Pending& p, std::size_t budget, FetchResult& result);

    std::filesystem::path base_;
    std::vector<Pending> pending_;
};

}  // namespace gld
