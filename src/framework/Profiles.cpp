#include "framework/Profiles.h"

#include <algorithm>
#include <array>

#include "framework/SKSettings.h"
#include "platform/base/Trace.h"
#include "platform/services/DeviceClassifier.h"
#include "platform/services/DeviceInfo.h"

namespace gld {
namespace {

constexpr std::string_view kTracePrefix = "[Skellow] Profiles: ";

bool isMobileKind(std::string_view kind) {
    constexpr std::array<std::string_view, 7> kinds = {
        Profiles::DEVICE_ANDROID_PHONE, Profiles::DEVICE_ANDROID_TABLET, Profiles::DEVICE_ANDROID_ALL,
        Profiles::DEVICE_IOS_PHONE,     Profiles::DEVICE_IOS_TABLET,     Profiles::DEVICE_IOS_ALL,
        Profiles::DEVICE_MOBILE_ALL,
    };
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace

const std::string& Profiles::CURRENT_DEVICE() { return currentDevice_; }

void Profiles::CURRENT_DEVICE(std::string_view kind) {
    if (kind == DEVICE_DETECT) {
        currentDevice_ = DeviceClassifier::kindName(DeviceClassifier::classify(DeviceInfo::current()));
        Trace::line(std::string(kTracePrefix) + "Device type detected and set to: " + currentDevice_);
        return;
    }
    currentDevice_ = kind;
    Trace::line(std::string(kTracePrefix) + "Device type set to: " + currentDevice_);
}

bool Profiles::mobile() { return SKSettings::FORCE_MOBILE_PROFILE || isMobileKind(currentDevice_); }

bool Profiles::desktop() {
    if (SKSettings::FORCE_MOBILE_PROFILE) return false;
    return currentDevice_ == DEVICE_APP_MAC || currentDevice_ == DEVICE_APP_PC;
}

bool Profiles::web() { return DeviceInfo::current().hostPageAvailable && !mobile() && !desktop(); }

bool Profiles::isIOS() {
    if (!mobile()) return false;
    return DeviceInfo::current().manufacturerMentions("ios") || currentDevice_.find("IOS") != std::string::npos;
}

bool Profiles::isAndroid() {
    if (!mobile()) return false;
    return DeviceInfo::current().manufacturerMentions("android") ||
           currentDevice_.find("Android") != std::string::npos;
}

std::string Profiles::getIOSDeviceType() { return isIOS() ? DeviceInfo::current().lastOsWord() : std::string(); }

void Profiles::reset() { currentDevice_.clear(); }

}  // namespace gld
