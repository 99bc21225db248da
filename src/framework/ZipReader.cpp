/*
 * Turns a zip archive into in-memory entries and reports them through listeners. load() fetches
 * the bytes and passes them to open(), which walks the entries in one go and ends in exactly one
 * of two ways: the end listener, or fail() with a reason. Limits are checked on the declared
 * figures first and again on the bytes that really come out, and entries finished before a failure
 * stay in the list.
 */
#include "framework/ZipReader.h"

#include <zip.h>

#include "framework/Fetcher.h"
#include "framework/FrameworkServices.h"
#include "platform/base/Trace.h"

namespace gld {

// Checks the name piece by piece between slashes, so only a whole piece of ".." is refused:
// "a/../b" fails at its second piece, while "a..b" passes.
bool ZipReader::safeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return false;
    if (name.size() >= 2 && name[1] == ':') return false;
    std::size_t start = 0;
    // The bound includes the size itself, so the empty piece after a trailing slash is looked at
    // and the loop then ends.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

void ZipReader::setListeners(EntryListener onEntry, EndListener onEnd, ErrorListener onError) {
    onEntry_ = std::move(onEntry);
    onEnd_ = std::move(onEnd);
    onError_ = std::move(onError);
}

double ZipReader::progress() const {
    if (opened_) return 1;
    return request_ ? request_->fraction() : 0;
}

// State is set before the listener runs, so it already sees failed(), error() and an inactive
// reader.
void ZipReader::fail(const std::string& why) {
    failed_ = true;
    error_ = why;
    active_ = false;
    Trace::line("[Skellow] ZipReader: " + why);
    if (ErrorListener fn = onError_) fn(why);
}

void ZipReader::load(const std::string& url) {
    active_ = true;
    std::weak_ptr<ZipReader> weak = weak_from_this();
    FetchOptions options;
    options.maxBytes = limits_.maxArchiveBytes;
    request_ = FrameworkServices::fetcher().fetch(url, options, nullptr, [weak](const FetchResult& r) {
        // A reader released during the fetch is not brought back; its result is dropped.
        auto self = weak.lock();
        if (!self) return;
        if (!r.ok) {
            self->fail("archive not fetched: " + r.error);
            return;
        }
        self->open(r.body);
    });
}

void ZipReader::open(std::string_view bytes) {
    // Keeps the reader alive if a listener lets go of the last outside reference.
    // shared_from_this() throws when no shared_ptr owns the reader.
    std::shared_ptr<ZipReader> hold = shared_from_this();
    active_ = true;
    opened_ = true;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer: the bytes stay the caller's and must outlive the
    // archive, which is discarded before this method returns.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        fail("archive cannot be read");
        return;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        const std::string why = zip_error_strerror(&error);
        // A failed open leaves the source with the caller, so it is freed here; after a successful
        // open the archive owns it.
        zip_source_free(source);
        zip_error_fini(&error);
        fail("damaged archive: " + why);
        return;
    }
    zip_error_fini(&error);
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    std::string problem;
    std::size_t total = 0;
    // The budget grows with the archive: at the default ratio of 100, a 1000 byte archive may
    // yield 100000 bytes in all. An empty archive counts as one byte.
    const double budget = limits_.maxExpansion * static_cast<double>(std::max<std::size_t>(bytes.size(), 1));
    if (count < 0 || static_cast<std::size_t>(count) > limits_.maxEntries) {
        problem = "archive holds more entries than allowed";
    }
    for (zip_int64_t i = 0; problem.empty() && i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            problem = "entry " + std::to_string(i) + " cannot be read";
            break;
        }
        const std::string name = st.name;
        if (!name.empty() && name.back() == '/') continue;  // a folder
        if (!safeName(name)) {
            Trace::line("[Skellow] ZipReader: entry left out, its name leaves its folder");
            continue;
        }
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
            Trace::line("[Skellow] ZipReader: encrypted entry left out: " + name);
            continue;
        }
        if ((st.valid & ZIP_STAT_SIZE) && st.size > limits_.maxEntryBytes) {
            problem = "entry " + name + " is larger than allowed";
            break;
        }
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        if (!file) {
            problem = "entry " + name + " cannot be opened: " + zip_strerror(archive);
            break;
        }
        auto data = std::make_shared<std::vector<std::uint8_t>>();
        // The declared size was checked against maxEntryBytes above, so a false one cannot reserve
        // more than that.
        if (st.valid & ZIP_STAT_SIZE) data->reserve(static_cast<std::size_t>(st.size));
        std::uint8_t chunk[65536];
        for (;;) {
            const zip_int64_t n = zip_fread(file, chunk, sizeof chunk);
            if (n < 0) {
                problem = "entry " + name + " is damaged";
                break;
            }
            if (n == 0) break;
            // The declared sizes may lie: the bounds hold for what really comes out.
            if (data->size() + static_cast<std::size_t>(n) > limits_.maxEntryBytes) {
                problem = "entry " + name + " is larger than allowed";
                break;
            }
            // The total runs across entries, so many small ones reach the bound just as one large
            // one does.
            total += static_cast<std::size_t>(n);
            if (total > limits_.maxTotalBytes || static_cast<double>(total) > budget) {
                problem = "archive expands beyond its bounds";
                break;
            }
            data->insert(data->end(), chunk, chunk + n);
        }
        zip_fclose(file);
        if (!problem.empty()) break;
        entries_.push_back(ZipEntry{name, std::move(data)});
        // The listener is called through a copy, so it may replace or clear the listeners while it
        // runs. The reference it gets lasts only until entries_ grows again.
        if (EntryListener fn = onEntry_) fn(entries_.back());
    }
    zip_discard(archive);  // also frees the source
    request_.reset();
    if (!problem.empty()) {
        fail(problem);
        return;
    }
    active_ = false;
    if (EndListener fn = onEnd_) fn();
}

}  // namespace gld
