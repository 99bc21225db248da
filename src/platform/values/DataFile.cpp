/*
 * Reads a whole file into memory under a byte cap and, on top of that, parses it as JSON.
 * readBytes opens, checks the type and size on the open descriptor, then reads in a loop, and
 * reports each outcome in a Read without tracing. readJson calls it in its refusing mode and turns
 * a failure of either step into one trace line and an empty result.
 */
#include "platform/values/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/base/FileDescriptor.h"
#include "platform/base/Trace.h"
#include "platform/values/Json.h"

namespace gld {
std::string DataFile::Read::describe() const {
    switch (problem) {
        case Problem::None: return "was read";
        case Problem::Missing: return "is missing";
        case Problem::NotAFile: return "is not a regular file";
        case Problem::TooLarge: return "is too large (" + std::to_string(size) + " bytes)";
        case Problem::Unreadable: return "cannot be read" + (detail.empty() ? "" : " (" + detail + ")");
    }
    // Reached only by a problem value outside the enumerators, since each case above returns.
    return "cannot be read";
}

DataFile::Read DataFile::readBytes(const std::filesystem::path& path, std::uintmax_t maxBytes, Oversize oversize) {
    Read r;
    // A failure is a fresh result with no text, keeping only the size measured so far.
    const auto fail = [&r](Problem p, std::string detail = {}) {
        Read failed;
        failed.problem = p;
        failed.detail = std::move(detail);
        failed.size = r.size;
        return failed;
    };
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) {
        // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist there
        // and counts as missing too.
        if (errno == ENOENT || errno == ENOTDIR) return fail(Problem::Missing);
        return fail(Problem::Unreadable, std::strerror(errno));
    }
    struct stat st {};
    // Asks about the open descriptor, not the path, so the answer holds for the very file read
    // below even if the name is replaced meanwhile.
    if (::fstat(fd.get(), &st) != 0) return fail(Problem::Unreadable, std::strerror(errno));
    // Opening a folder for reading succeeds, so this check is what keeps folders out.
    if (!S_ISREG(st.st_mode)) return fail(Problem::NotAFile);
    r.size = st.st_size > 0 ? static_cast<std::uintmax_t>(st.st_size) : 0;
    if (r.size > maxBytes && oversize == Oversize::Refuse) return fail(Problem::TooLarge);

    // The measured size and one byte more, to notice a file that grew; files that measure 0
    // (the kernel's) are read on, within the same limit.
    const std::uintmax_t limit = maxBytes + 1;
    // A file of 10 bytes gets a buffer of 11: the first read can fill 10, and the spare byte lets
    // the next one report the end without growing the buffer.
    std::string text(static_cast<std::size_t>(std::min(r.size, maxBytes) + 1), '\0');
    std::size_t got = 0;
    for (;;) {
        // With a cap of 10000 and a measured size of 0 the buffer grows 1, 4097, 8193, 10001 and
        // then the loop stops.
        if (got == text.size()) {
            if (text.size() >= limit) break;
            text.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(limit, text.size() + 4096)));
        }
        // The space asked for is at least one byte here, so a result of 0 can only mean the end of
        // the file.
        const ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(Problem::Unreadable, std::strerror(errno));
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    if (got > maxBytes) {
        // Raised before fail() is called, because fail() copies r.size into its result.
        r.size = std::max<std::uintmax_t>(r.size, got);
        r.problem = Problem::TooLarge;
        if (oversize == Oversize::Refuse) return fail(Problem::TooLarge);
        text.resize(static_cast<std::size_t>(maxBytes));
    }
    r.text = std::move(text);
    return r;
}

std::optional<Value> DataFile::readJson(std::string_view owner, const std::filesystem::path& path,
                                        std::uintmax_t maxBytes) {
    const std::string where = std::string(owner) + ": " + path.string();
    const Read file = readBytes(path, maxBytes);
    if (!file) {
        Trace::line(where + " " + file.describe());
        return std::nullopt;
    }
    std::string error;
    std::optional<Value> doc = parseJson(*file.text, &error);
    if (!doc) Trace::line(where + " is not valid JSON: " + error);
    return doc;
}

}  // namespace gld
