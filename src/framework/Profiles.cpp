/*
 * Answers the device queries from one stored kind by way of the DeviceKinds helpers. The web, iOS
 * and Android queries build on mobile(), so the forced-mobile setting reaches them too.
 */
#include "framework/Profiles.h"

#include "framework/SKSettings.h"

namespace gld {
namespace {

constexpr std::string_view kTracePrefix = "[Skellow] Profiles: ";

}  // namespace

const std::string& Profiles::CURRENT_DEVICE() { return currentDevice_; }

void Profiles::CURRENT_DEVICE(std::string_view kind) { store(currentDevice_, kind, kTracePrefix); }

bool Profiles::mobile() { return SKSettings::FORCE_MOBILE_PROFILE || isMobileKind(currentDevice_); }

// Without the first test, a desktop kind would count as both mobile and desktop under the forced
// setting.
bool Profiles::desktop() { return !SKSettings::FORCE_MOBILE_PROFILE && isDesktopKind(currentDevice_); }

bool Profiles::web() { return webFor(mobile(), desktop()); }

bool Profiles::isIOS() { return isIOSFor(mobile(), currentDevice_); }

bool Profiles::isAndroid() { return isAndroidFor(mobile(), currentDevice_); }

std::string Profiles::getIOSDeviceType() { return iosDeviceTypeFor(isIOS()); }

void Profiles::reset() { currentDevice_.clear(); }

}  // namespace gld
