/*
 * Reads whole files through DataFile and replaces them by writing a temporary file beside the
 * target and renaming it into place. A write moves from folder creation to openTemporary, the byte
 * loop, flush, close and rename, and ends by flushing the folder that holds the name. Keeping a
 * bad file's bytes aside is built from the same read and write. No state is kept between calls,
 * and failures come back as results with an optional message.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/base/FileDescriptor.h"
#include "platform/values/DataFile.h"

namespace gld {
namespace {

using Fd = FileDescriptor;

// Takes the reason from errno, so it must run before another system call can change it. In write
// the message is built as the argument of fail, hence before fail unlinks the temporary file.
std::string sysError(std::string_view what, const std::filesystem::path& p) {
    return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

bool syncFolder(const std::filesystem::path& dir, std::string* error) {
    // A bare file name has an empty parent path, which here means the current folder.
    Fd d(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!d.valid() || ::fsync(d.get()) != 0) {
        if (error) *error = sysError("cannot flush folder", dir);
        return false;
    }
    return true;
}

}  // namespace

AtomicFile::Read AtomicFile::read(const std::filesystem::path& file, std::size_t maxBytes) {
    Read r;
    DataFile::Read raw = DataFile::readBytes(file, maxBytes);
    switch (raw.problem) {
        case DataFile::Problem::None:
            r.status = Status::Ok;
            // The text is only dereferenced for Problem::None; the other cases leave the bytes
            // empty.
            r.bytes.assign(raw.text->begin(), raw.text->end());
            break;
        case DataFile::Problem::Missing: r.status = Status::Missing; break;
        case DataFile::Problem::NotAFile:
            r.status = Status::Failed;
            r.error = file.string() + " is not a regular file";
            break;
        case DataFile::Problem::TooLarge:
            r.status = Status::Failed;
            r.error = file.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
            break;
        case DataFile::Problem::Unreadable:
            r.status = Status::Failed;
            r.error = "cannot read " + file.string() + ": " + raw.detail;
            break;
    }
    return r;
}

namespace {

// Opens the temporary file a write goes to. "<file>.tmp" is taken when it is free or a regular
// file of ours: opened without following a link and without blocking, so a planted link, pipe or
// device cannot redirect or stall the write, and checked to be a plain file with no other name
// (truncating a hard link would damage the file it shares). Anything else there (a folder, a pipe,
// a link, a socket) is left alone and the write goes under a fresh unique name beside it.
Fd openTemporary(const std::filesystem::path& file, std::filesystem::path& tmp, std::string* error) {
    tmp = file;
    tmp += ".tmp";
    // O_TRUNC is left out on purpose: the contents may only be cut once fstat has shown a plain
    // file with a single name.
    Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644));
    if (fd.valid()) {
        struct stat st {};
        if (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 && ::ftruncate(fd.get(), 0) == 0) {
            const int flags = ::fcntl(fd.get(), F_GETFL);
            // O_NONBLOCK was only needed so that the open could not wait on a pipe; the writes
            // that follow should block normally.
            if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
            return fd;
        }
    }
    std::string unique = file.string() + ".tmp-XXXXXX";
    // mkostemp fills in the X characters inside the string itself, so the final name can only be
    // copied to tmp afterwards.
    Fd other(::mkostemp(unique.data(), O_CLOEXEC));
    if (!other.valid()) {
        if (error) *error = sysError("cannot create a temporary file beside", file);
        tmp.clear();
        return other;
    }
    ::fchmod(other.get(), 0644);
    tmp = unique;
    return other;
}

}  // namespace

bool AtomicFile::write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string* error) {
    const std::filesystem::path dir = file.parent_path();
    std::error_code ec;
    if (!dir.empty()) {
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            if (error) *error = "cannot create folder " + dir.string() + ": " + ec.message();
            return false;
        }
    }
    std::filesystem::path tmp;
    Fd fd = openTemporary(file, tmp, error);
    if (!fd.valid()) return false;
    auto fail = [&](std::string message) {
        ::unlink(tmp.c_str());
        if (error) *error = std::move(message);
        return false;
    };
    std::size_t done = 0;
    // One call may take only part of the data. With 10 bytes of which 4 are written, the next call
    // starts at offset 4 with 6 left. An empty span skips the loop and produces an empty file.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(sysError("cannot write", tmp));
        }
        done += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // pointing at incomplete contents.
    if (::fsync(fd.get()) != 0) return fail(sysError("cannot flush", tmp));
    if (!fd.close()) return fail(sysError("cannot close", tmp));
    if (::rename(tmp.c_str(), file.c_str()) != 0) return fail(sysError("cannot replace", file));
    return syncFolder(dir, error);
}

bool AtomicFile::remove(const std::filesystem::path& file, std::string* error) {
    if (::unlink(file.c_str()) != 0) {
        // A file that was already absent counts as removed, and the folder has no change to flush.
        if (errno == ENOENT) return true;
        if (error) *error = sysError("cannot remove", file);
        return false;
    }
    return syncFolder(file.parent_path(), error);
}

std::optional<std::filesystem::path> AtomicFile::keepAside(const std::filesystem::path& file,
                                                           std::span<const std::uint8_t> bytes) {
    for (int n = 1; n <= 1000; ++n) {
        std::filesystem::path copy = file;
        copy += ".bad-" + std::to_string(n);
        // The limit is the size of the new bytes: a longer file cannot be equal, so it comes back
        // as Failed and its number is passed over.
        Read existing = read(copy, bytes.size());
        if (existing.status == Status::Ok &&
            std::equal(existing.bytes.begin(), existing.bytes.end(), bytes.begin(), bytes.end()))
            return copy;
        std::error_code ec;
        // A number is free only if nothing at all has that name. symlink_status does not follow
        // links, so a dangling link also counts as taken.
        if (existing.status != Status::Missing ||
            std::filesystem::symlink_status(copy, ec).type() != std::filesystem::file_type::not_found)
            continue;
        if (write(copy, bytes)) return copy;
        // A failed write ends the search instead of trying the remaining numbers.
        return std::nullopt;
    }
    return std::nullopt;
}

// With dots and slashes refused, a name can neither leave its folder nor carry an extension of its
// own.
bool AtomicFile::validName(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

}  // namespace gld
