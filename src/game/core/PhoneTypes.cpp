/*
 * Works out each answer afresh from the one stored kind, so a new kind or a reset takes effect on
 * the next query.
 */
#include "game/core/PhoneTypes.h"

namespace gld {

// This refers to the stored string itself, whose text changes with the next set or reset.
const std::string& PhoneTypes::CURRENT_DEVICE() { return currentDevice_; }

void PhoneTypes::CURRENT_DEVICE(std::string_view kind) { store(currentDevice_, kind, ""); }

bool PhoneTypes::mobile() { return isMobileKind(currentDevice_); }

bool PhoneTypes::desktop() { return isDesktopKind(currentDevice_); }

bool PhoneTypes::web() { return webFor(mobile(), desktop()); }

bool PhoneTypes::isIOS() { return isIOSFor(mobile(), currentDevice_); }

bool PhoneTypes::isAndroid() { return isAndroidFor(mobile(), currentDevice_); }

std::string PhoneTypes::getIOSDeviceType() { return iosDeviceTypeFor(isIOS()); }

void PhoneTypes::reset() { currentDevice_.clear(); }

}  // namespace gld
