#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/FetchRequest.h"
#include "framework/ZipEntry.h"
#include "framework/ZipLimits.h"

namespace gld {

// Reads one zip archive: load() fetches it whole through the framework's fetcher, then the entries
// are decoded from memory with libzip's consistency checks, one event each in archive order,
// followed by the end event. An archive that cannot be fetched ends with the error event and no
// entry; one that is damaged or breaks a bound (ZipLimits) ends with the error event after the
// entries read before. Entry names that climb out of their folder ("..", a leading "/" or drive,
// back slashes) are left out with a trace; names only ever key the entries, nothing is written to
// disk. Encrypted entries are left out.
class ZipReader : public std::enable_shared_from_this<ZipReader> {
public:
    using EntryListener = std::function<void(const ZipEntry&)>;
    using EndListener = std::function<void()>;
    using ErrorListener = std::function<void(const std::string& why)>;

    explicit ZipReader(ZipLimits limits = {}) : limits_(limits) {}
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Starts fetching `url`.
    void load(const std::string& url);
    // Decodes an archive already in memory, events included, at once.
    void open(std::string_view bytes);

    // Fetching or decoding.
    bool active() const { return active_; }
    std::size_t entryCount() const { return entries_.size(); }
    const ZipEntry& entryAt(std::size_t i) const { return entries_.at(i); }
    // The fraction of the archive fetched (1 for an archive opened from memory).
    double progress() const;
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }

    // One listener of each kind; setting none stops the events of that kind.
    void setListeners(EntryListener onEntry, EndListener onEnd, ErrorListener onError);
    void clearListeners() { setListeners(nullptr, nullptr, nullptr); }

    // True when a name may key an entry.
    static bool safeName(std::string_view name);

private:
    void fail(const std::string& why);

    ZipLimits limits_;
    std::shared_ptr<FetchRequest> request_;
    std::vector<ZipEntry> entries_;
    EntryListener onEntry_;
    EndListener onEnd_;
    ErrorListener onError_;
    bool active_ = false;
    bool failed_ = false;
    bool opened_ = false;
    std::string error_;
};

}  // namespace gld
