/*
 * Keeps a record's members in memory and mirrors them to one JSON file. The constructor loads the
 * file if it can, and flush writes the whole object back; changes made in between reach the disk
 * only through flush. Both find the file through file(), which derives its name from the record's
 * name.
 */
#include "framework/LocalRecord.h"

#include <span>

#include "framework/FrameworkServices.h"
#include "platform/base/Trace.h"
#include "platform/storage/AtomicFile.h"
#include "platform/values/Json.h"

namespace gld {

std::string LocalRecord::fileNameOf(std::string_view name) {
    if (AtomicFile::validName(name)) return std::string(name) + ".kv.json";
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "x";
    // Unsigned bytes keep c >> 4 between 0 and 15 for values above 0x7f too. The name "a b"
    // becomes "x612062.kv.json".
    for (unsigned char c : name) {
        out += kHex[c >> 4];
        out += kHex[c & 15];
        if (out.size() > 200) break;  // long names are cut; the prefix still tells them apart
    }
    return out + ".kv.json";
}

std::filesystem::path LocalRecord::file() const { return FrameworkServices::recordsDirectory() / fileNameOf(name_); }

LocalRecord::LocalRecord(std::string name) : name_(std::move(name)) {
    AtomicFile::Read read = AtomicFile::read(file(), kMaxBytes);
    // No file is the normal first use, so it is not traced.
    if (read.status == AtomicFile::Status::Missing) return;
    if (read.status == AtomicFile::Status::Ok) {
        const std::string text(read.bytes.begin(), read.bytes.end());
        // Valid JSON that is not an object, such as an array, is rejected too, and data_ stays the
        // empty object it began as.
        if (std::optional<Value> v = parseJson(text); v && v->isObject()) {
            data_ = *v;
            return;
        }
    }
    Trace::line("[Skellow] LocalRecord: unreadable local record " + file().filename().string() + ", starting afresh");
}

bool LocalRecord::flush() const {
    const std::string text = toJson(data_);
    std::string error;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (AtomicFile::write(file(), std::span<const std::uint8_t>(bytes, text.size()), &error)) return true;
    Trace::line("[Skellow] LocalRecord: cannot write local record " + file().filename().string() + ": " + error);
    return false;
}

}  // namespace gld
