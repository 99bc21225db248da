#include "game/core/PhoneTypes.h"

#include <algorithm>
#include <array>

#include "platform/base/Trace.h"
#include "platform/services/DeviceClassifier.h"
#include "platform/services/DeviceInfo.h"

namespace gld {

const std::string& PhoneTypes::CURRENT_DEVICE() { return currentDevice_; }

void PhoneTypes::CURRENT_DEVICE(std::string_view kind) {
    if (kind == DEVICE_DETECT) {
        currentDevice_ = DeviceClassifier::kindName(DeviceClassifier::classify(DeviceInfo::current()));
        Trace::line("Device type detected and set to: " + currentDevice_);
        return;
    }
    currentDevice_ = kind;
    Trace::line("Device type set to: " + currentDevice_);
}

bool PhoneTypes::mobile() {
    constexpr std::array<std::string_view, 7> kinds = {
        DEVICE_ANDROID_PHONE, DEVICE_ANDROID_TABLET, DEVICE_ANDROID_ALL, DEVICE_IOS_PHONE,
        DEVICE_IOS_TABLET,    DEVICE_IOS_ALL,        DEVICE_MOBILE_ALL,
    };
    return std::find(kinds.begin(), kinds.end(), currentDevice_) != kinds.end();
}

bool PhoneTypes::desktop() { return currentDevice_ == DEVICE_APP_MAC || currentDevice_ == DEVICE_APP_PC; }

bool PhoneTypes::web() { return DeviceInfo::current().hostPageAvailable && !mobile() && !desktop(); }

bool PhoneTypes::isIOS() {
    if (!mobile()) return false;
    return DeviceInfo::current().manufacturerMentions("ios") || currentDevice_.find("IOS") != std::string::npos;
}

bool PhoneTypes::isAndroid() {
    if (!mobile()) return false;
    return DeviceInfo::current().manufacturerMentions("android") ||
           currentDevice_.find("Android") != std::string::npos;
}

std::string PhoneTypes::getIOSDeviceType() { return isIOS() ? DeviceInfo::current().lastOsWord() : std::string(); }

void PhoneTypes::reset() { currentDevice_.clear(); }

}  // namespace gld
