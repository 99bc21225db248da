#pragma once
#include <string_view>

#include "platform/values/Value.h"

namespace gld {

// What a store read found.
enum class StoreStatus {
    Ok,          // read and decoded
    Missing,     // no such record or file
    Unreadable,  // there, but its bytes do not decode; the file is kept, with a copy set aside
    Refused,     // the name is not letters, digits and underscores
    Failed,      // the storage could not be read (not a file, too large, an I/O error)
};

constexpr std::string_view storeStatusName(StoreStatus s) {
    switch (s) {
        case StoreStatus::Ok: return "ok";
        case StoreStatus::Missing: return "missing";
        case StoreStatus::Unreadable: return "unreadable";
        case StoreStatus::Refused: return "refused";
        case StoreStatus::Failed: return "failed";
    }
    return "?";
}

struct StoreResult {
    StoreStatus status = StoreStatus::Missing;
    Value value;  // the decoded value when Ok
    bool ok() const { return status == StoreStatus::Ok; }
};

}  // namespace gld
