/*
 * Reads local files in slices, so that the work is spread over several polls. fetch() only queues
 * an entry; poll() takes the queue, opens each file on its first turn, reads within the shared
 * byte budget and either finishes the request or queues the entry again. An entry holds its
 * request weakly, so a handle the caller has dropped ends the work at the next poll. Failures
 * found while opening or reading come back through the same completion callback as successes.
 */
#include "framework/FileFetcher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace gld {

FileFetcher::FileFetcher(std::filesystem::path base) : base_(std::move(base)) {}

void FileFetcher::Descriptor::reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::filesystem::path FileFetcher::resolve(const std::filesystem::path& base, const std::string& url) {
    std::string path = url;
    if (path.rfind("file:", 0) == 0) path = path.substr(5);
    const std::size_t cut = path.find_first_of("?#");
    if (cut != std::string::npos) path = path.substr(0, cut);
    // An embedded NUL would end the name early in the system call, so the file opened would differ
    // from the one checked here.
    if (path.empty() || path.find('\0') != std::string::npos) return {};
    const std::filesystem::path rel(path);
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return {};
    for (const auto& part : rel)
        if (part == "..") return {};
    return base / rel;
}

std::shared_ptr<FetchRequest> FileFetcher::fetch(const std::string& url, const FetchOptions& options,
                                                 FetchRequest::Progress onProgress, FetchRequest::Complete onComplete) {
    auto request = std::make_shared<FetchRequest>(std::move(onProgress), std::move(onComplete));
    Pending p;
    p.request = request;
    p.url = url;
    p.options = options;
    pending_.push_back(std::move(p));
    return request;
}

bool FileFetcher::open(Pending& p, FetchResult& result) const {
    const std::string shown = withoutQuery(p.url);
    const std::filesystem::path file = resolve(base_, p.url);
    if (p.options.method != "GET") {
        result.error = "files cannot take a " + p.options.method;
        return false;
    }
    if (file.empty()) {
        result.error = "refused address " + shown;
        return false;
    }
    // Non-blocking, so that a pipe planted under the name cannot stall the frame.
    p.file = Descriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!p.file.valid()) {
        // errno still belongs to ::open here: p.file held no descriptor before, so the assignment
        // closed nothing that could overwrite it.
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        result.status = missing ? 404 : 0;
        result.error = (missing ? "no file " : "cannot read ") + shown;
        return false;
    }
    // Asked of the open descriptor, not the path, so the file that is checked is the one that is
    // read.
    struct stat st {};
    if (::fstat(p.file.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        result.error = "cannot read " + shown + ": not a regular file";
        return false;
    }
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > p.options.maxBytes) {
        result.error = "file larger than allowed: " + shown;
        return false;
    }
    p.size = static_cast<std::size_t>(st.st_size);
    p.body.reserve(p.size);
    return true;
}

bool FileFetcher::readSome(Pending& p, std::size_t budget, FetchResult& result) {
    const std::size_t before = p.body.size();
    // One byte past the limit shows a file that has grown beyond it since it was opened.
    const std::size_t left = p.options.maxBytes - std::min(p.options.maxBytes, before);
    // With a limit of 10 and 8 bytes held, left is 2 and room 3. The test for SIZE_MAX stops the
    // addition from wrapping to 0.
    const std::size_t room = left == SIZE_MAX ? left : left + 1;
    p.body.resize(before + std::min(budget, room));
    ssize_t n;
    do {
        n = ::read(p.file.get(), p.body.data() + before, p.body.size() - before);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        result.error = "cannot read " + withoutQuery(p.url) + ": " + std::strerror(errno);
        return true;
    }
    // Cuts off the part of the buffer that a short read left unfilled, so body.size() is again the
    // count of bytes read.
    p.body.resize(before + static_cast<std::size_t>(n));
    if (p.body.size() > p.options.maxBytes) {
        result.error = "file larger than allowed: " + withoutQuery(p.url);
        return true;
    }
    // Only a read of 0 bytes counts as the end, whatever size the file gave when opened, so a file
    // that shrank or grew within the limit still completes.
    if (n == 0) {  // the end
        result.ok = true;
        result.status = 200;
        result.body = std::move(p.body);
        return true;
    }
    return false;
}

void FileFetcher::poll() {
    std::size_t budget = kPollBytes;
    // Callbacks may start new reads: those begin at the next poll, after the reads under way.
    std::vector<Pending> now;
    now.swap(pending_);
    std::vector<Pending> goOn;
    for (Pending& p : now) {
        std::shared_ptr<FetchRequest> request = p.request.lock();
        if (!request || !request->active()) continue;
        FetchResult result;
        bool finished = !p.file.valid() && !open(p, result);
        // A slice at most per file; a file shorter than that ends here with the read that finds its end.
        std::size_t slice = std::min(kSliceBytes, budget);
        // A 300 KiB file normally takes two reads here, one for the data and one that finds the
        // end. Once the budget is spent, slice starts at 0: later files are opened but wait for
        // another poll to be read.
        while (!finished && slice > 0) {
            const std::size_t had = p.body.size();
            finished = readSome(p, slice, result);
            // A successful end moves the body out, so its size may fall below had; the min makes
            // that 0 instead of an unsigned wrap.
            const std::size_t got = p.body.size() - std::min(had, p.body.size());
            budget -= std::min(budget, got);
            slice = got == 0 ? 0 : slice - std::min(slice, got);
        }
        if (!finished) {
            // The larger of the two sizes, so a file that grows while being read never reports
            // more loaded than its total.
            request->reportProgress(p.body.size(), std::max(p.size, p.body.size()));
            goOn.push_back(std::move(p));
            continue;
        }
        p.file.reset();
        if (result.ok) request->reportProgress(result.body.size(), result.body.size());
        // If the progress callback just above cancelled the request, this does nothing.
        request->finish(result);
    }
    // Fetches queued by callbacks during this poll go behind the ones still being read.
    for (Pending& p : pending_) goOn.push_back(std::move(p));
    pending_ = std::move(goOn);
}

std::size_t FileFetcher::inFlight() const {
    std::size_t n = 0;
    // During poll() the queue has been swapped out, so a callback that asks sees only the fetches
    // queued since that poll began.
    for (const Pending& p : pending_) {
        auto r = p.request.lock();
        if (r && r->active()) ++n;
    }
    return n;
}

}  // namespace gld
