/*
 * Answers device queries by scanning the identifier table and matching the start of each entry's
 * name.
 */
#include "game/core/IOSDevices.h"

#include <string>

namespace gld {

bool IOSDevices::isDeviceType(std::string_view device, std::string_view family, std::string_view model) {
    if (device.empty()) return false;
    std::string prefix(family);
    if (!model.empty()) {
        prefix += '_';
        prefix += model;
    }
    // For "iPad2,5" with IPAD and "2", the prefix "IPAD_2" does not begin IPAD_MINI, so the answer
    // is false.
    for (const Entry& entry : identifiers()) {
        if (entry.identifier == device && entry.name.substr(0, prefix.size()) == prefix) return true;
    }
    return false;
}

bool IOSDevices::isRetinaIPad(std::string_view device) {
    return isDeviceType(device, FAMILY_IPAD, MODEL_3) || isDeviceType(device, FAMILY_IPAD, MODEL_4);
}

}  // namespace gld
