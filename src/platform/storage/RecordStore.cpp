/*
 * Keeps each record as a file holding one AMF3 object, and turns whatever was stored back into a
 * plain object of members. read() and write() both copy just the member list into a fresh
 * anonymous object, so callers and files see the same shape whether the source was an object or a
 * list. Names are checked before a path is built, and failures are traced and returned as a status
 * or false.
 */
#include "platform/storage/RecordStore.h"

#include <system_error>
#include <vector>

#include "platform/base/Trace.h"
#include "platform/storage/Amf3.h"
#include "platform/storage/AtomicFile.h"

namespace gld {

RecordStore::RecordStore(std::filesystem::path dataDir) : dir_(std::move(dataDir)) {}

std::filesystem::path RecordStore::pathOf(std::string_view name) const {
    // The record "slot1" is stored as "slot1.record" in the folder.
    return dir_ / (std::string(name) + ".record");
}

bool RecordStore::checkName(std::string_view name) const {
    if (AtomicFile::validName(name)) return true;
    Trace::line("record store: refused the record name \"" + std::string(name) +
                "\" (only letters, digits and underscores)");
    return false;
}

StoreResult RecordStore::read(std::string_view name) {
    StoreResult r;
    // Set before the first return, so that callers get an object without members on every failure.
    r.value = Value::object();
    if (!checkName(name)) {
        r.status = StoreStatus::Refused;
        return r;
    }
    const std::filesystem::path file = pathOf(name);
    AtomicFile::Read raw = AtomicFile::read(file, kMaxRecordBytes);
    if (raw.status == AtomicFile::Status::Missing) {
        r.status = StoreStatus::Missing;
        return r;
    }
    if (raw.status == AtomicFile::Status::Failed) {
        Trace::line("record store: " + raw.error);
        r.status = StoreStatus::Failed;
        return r;
    }
    Amf3::Decoded d = Amf3::decode(raw.bytes);
    std::string problem;
    if (!d) {
        problem = d.error;
    } else if (d.value->isObject()) {
        // Only the member list is taken over; anything else the decoded object carries stays
        // behind.
        Value members = Value::object();
        members.objectData()->members = d.value->objectData()->members;
        r.value = std::move(members);
    } else if (d.value->isArray()) {
        Value members = Value::object();
        // Just the named members count; the list's other elements are not taken over.
        members.objectData()->members = d.value->arrayData()->assoc;
        r.value = std::move(members);
    } else {
        // Bytes can decode well and still be no record: a stored number ends up here and reads as
        // Unreadable.
        problem = "it holds no object";
    }
    // A non-empty problem is the failure mark for both cases, bytes that do not decode and a value
    // of the wrong kind.
    if (!problem.empty()) {
        auto copy = AtomicFile::keepAside(file, raw.bytes);
        Trace::line("record store: " + file.string() + " could not be decoded (" + problem + "); " +
                    (copy ? "a copy is kept as " + copy->string() : std::string("no copy could be kept")));
        r.status = StoreStatus::Unreadable;
        return r;
    }
    r.status = StoreStatus::Ok;
    return r;
}

bool RecordStore::write(std::string_view name, const Value& members) {
    if (!checkName(name)) return false;
    // Always an anonymous object of the members.
    Value record = Value::object();
    // An object is tried first, then a list; any other value is refused before the old file is
    // touched.
    if (const ObjectData* o = members.objectData()) {
        record.objectData()->members = o->members;
    } else if (const ArrayData* a = members.arrayData()) {
        record.objectData()->members = a->assoc;
    } else {
        Trace::line("record store: record " + std::string(name) + " was not written: its members are no object");
        return false;
    }
    std::vector<std::uint8_t> bytes;
    Amf3::encode(record, bytes);
    std::string error;
    if (!AtomicFile::write(pathOf(name), bytes, &error)) {
        Trace::line("record store: record " + std::string(name) + " was not written: " + error);
        return false;
    }
    return true;
}

bool RecordStore::remove(std::string_view name) {
    if (!checkName(name)) return false;
    std::string error;
    if (!AtomicFile::remove(pathOf(name), &error)) {
        Trace::line("record store: record " + std::string(name) + " was not removed: " + error);
        return false;
    }
    return true;
}

bool RecordStore::exists(std::string_view name) const {
    if (!checkName(name)) return false;
    std::error_code ec;
    // The error code keeps a path that cannot be examined from throwing; it counts as not
    // existing.
    return std::filesystem::is_regular_file(pathOf(name), ec);
}

}  // namespace gld
