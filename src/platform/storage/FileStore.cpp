/*
 * Reads and writes whole files by name, either as raw bytes or as one AMF3 value. The value calls
 * are built on the byte calls: readValue() decodes what readFile() returns, and writeValue()
 * encodes into buffer_ and passes it to writeFile(). Each operation checks the name before it
 * touches the disk, and failures come back as a status or false, with a trace line for all but a
 * missing file.
 */
#include "platform/storage/FileStore.h"

#include <system_error>

#include "platform/base/Trace.h"
#include "platform/storage/Amf3.h"
#include "platform/storage/AtomicFile.h"

namespace gld {

FileStore::FileStore(std::filesystem::path dataDir) : dir_(std::move(dataDir)) {}

// Must pass before pathOf() is used, because that joins the name to the folder unchecked.
bool FileStore::checkName(std::string_view name) const {
    if (AtomicFile::validName(name)) return true;
    Trace::line("file store: refused the file name \"" + std::string(name) +
                "\" (only letters, digits and underscores)");
    return false;
}

FileStore::Bytes FileStore::readFile(std::string_view name) const {
    Bytes b;
    if (!checkName(name)) {
        b.status = StoreStatus::Refused;
        return b;
    }
    AtomicFile::Read raw = AtomicFile::read(pathOf(name), kMaxFileBytes);
    switch (raw.status) {
        case AtomicFile::Status::Ok:
            b.status = StoreStatus::Ok;
            b.bytes = std::move(raw.bytes);
            break;
        case AtomicFile::Status::Missing: b.status = StoreStatus::Missing; break;
        case AtomicFile::Status::Failed:
            Trace::line("file store: " + raw.error);
            b.status = StoreStatus::Failed;
            break;
    }
    return b;
}

bool FileStore::writeFile(std::string_view name, std::span<const std::uint8_t> bytes) {
    if (!checkName(name)) return false;
    std::string error;
    if (!AtomicFile::write(pathOf(name), bytes, &error)) {
        Trace::line("file store: " + std::string(name) + " was not written: " + error);
        return false;
    }
    return true;
}

StoreResult FileStore::readValue(std::string_view name) {
    StoreResult r;
    Bytes b = readFile(name);
    r.status = b.status;
    if (b.status != StoreStatus::Ok) return r;
    Amf3::Decoded d = Amf3::decode(b.bytes);
    if (!d) {
        // The copy is made from the bytes already in memory, so it holds exactly what failed to
        // decode.
        auto copy = AtomicFile::keepAside(pathOf(name), b.bytes);
        Trace::line("file store: " + pathOf(name).string() + " could not be decoded (" + d.error + "); " +
                    (copy ? "a copy is kept as " + copy->string() : std::string("no copy could be kept")));
        r.status = StoreStatus::Unreadable;
        return r;
    }
    r.value = std::move(*d.value);
    return r;
}

bool FileStore::writeValue(std::string_view name, const Value& v) {
    // Checked here as well as in writeFile(), so that a refused name costs no encoding.
    if (!checkName(name)) return false;
    // buffer_ is shared by the value writes of this store, so two of them must not run at the same
    // time.
    Amf3::encode(v, buffer_);
    return writeFile(name, buffer_);
}

bool FileStore::exists(std::string_view name) const {
    if (!checkName(name)) return false;
    std::error_code ec;
    // A folder of that name, or a path that cannot be examined, counts as not existing.
    return std::filesystem::is_regular_file(pathOf(name), ec);
}

bool FileStore::remove(std::string_view name) {
    if (!checkName(name)) return false;
    std::string error;
    if (!AtomicFile::remove(pathOf(name), &error)) {
        Trace::line("file store: " + std::string(name) + " was not removed: " + error);
        return false;
    }
    return true;
}

}  // namespace gld
