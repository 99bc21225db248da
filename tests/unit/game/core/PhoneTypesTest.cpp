/*
 * Stores a device kind through PhoneTypes::CURRENT_DEVICE and checks what the queries then answer.
 * Called with an argument, it stores that kind, or with DEVICE_DETECT works one out from the
 * current DeviceInfo; called without, it returns the stored kind. The kind, the device and the
 * trace sink are shared by the whole process, so the fixture puts them back after each test. One
 * table covers detection, the other kinds set by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/PhoneTypes.h"
#include "platform/base/Trace.h"
#include "platform/services/DeviceInfo.h"

namespace gld {
namespace {

class PhoneTypesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        Trace::setSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        Trace::setSink(nullptr);
        DeviceInfo::restoreDefault();
        PhoneTypes::reset();
    }
    std::vector<std::string> lines;
};

// The kind is DEVICE_WEB with or without the host page, but web() answers true only when the page
// is available.
DeviceInfo browser(bool hostPage) {
    DeviceInfo info;
    info.manufacturer = "Adobe Linux";
    info.hostPageAvailable = hostPage;
    return info;
}

// A local connection and its domain are filled in, yet with a maker that is not recognised the
// detected kind stays empty.
DeviceInfo unknownSystem() {
    DeviceInfo info;
    info.manufacturer = "Solaris";
    info.localConnectionAvailable = true;
    info.localConnectionDomain = "app#galdimere";
    return info;
}

TEST_F(PhoneTypesTest, DetectedDeviceAnswersEveryQuery) {
    struct Case {
        const char* what;
        DeviceInfo device;
        std::string_view kind;
        bool mobile, desktop, web, ios, android;
        const char* iosType;
    } cases[] = {
        {"this desktop", DeviceInfo::localDesktop(), PhoneTypes::DEVICE_APP_PC, false, true, false, false, false, ""},
        {"a browser page", browser(true), PhoneTypes::DEVICE_WEB, false, false, true, false, false, ""},
        {"a page that cannot call its host", browser(false), PhoneTypes::DEVICE_WEB, false, false, false, false, false,
         ""},
        {"installed on an unknown system", unknownSystem(), "", false, false, false, false, false, ""},
        {"an iPad", DeviceInfo::iPad(), PhoneTypes::DEVICE_IOS_TABLET, true, false, false, true, false, "iPad1,1"},
        {"an Android phone", DeviceInfo::androidPhone(), PhoneTypes::DEVICE_ANDROID_PHONE, true, false, false, false,
         true, ""},
    };
    for (const Case& c : cases) {
        // The device has to be set first, because detection reads it during the call below.
        DeviceInfo::setCurrent(c.device);
        // Cleared for each row, so that the comparison below proves that setting the kind writes
        // exactly one line.
        lines.clear();
        PhoneTypes::CURRENT_DEVICE(PhoneTypes::DEVICE_DETECT);
        EXPECT_EQ(PhoneTypes::CURRENT_DEVICE(), c.kind) << c.what;
        EXPECT_EQ(lines, std::vector<std::string>{"Device type detected and set to: " + std::string(c.kind)}) << c.what;
        EXPECT_EQ(PhoneTypes::mobile(), c.mobile) << c.what;
        EXPECT_EQ(PhoneTypes::desktop(), c.desktop) << c.what;
        EXPECT_EQ(PhoneTypes::web(), c.web) << c.what;
        EXPECT_EQ(PhoneTypes::isIOS(), c.ios) << c.what;
        EXPECT_EQ(PhoneTypes::isAndroid(), c.android) << c.what;
        EXPECT_EQ(PhoneTypes::getIOSDeviceType(), c.iosType) << c.what;
    }
}

TEST_F(PhoneTypesTest, ExplicitKindIsStoredAsGiven) {
    struct Case {
        const char* maker;
        std::string_view kind;
        bool mobile, ios, android;
    } cases[] = {
        // The iOS and Android kinds name their system by themselves.
        {"Linux", PhoneTypes::DEVICE_IOS_PHONE, true, true, false},
        {"Linux", PhoneTypes::DEVICE_IOS_TABLET, true, true, false},
        {"Linux", PhoneTypes::DEVICE_IOS_ALL, true, true, false},
        {"Linux", PhoneTypes::DEVICE_ANDROID_ALL, true, false, true},
        // The all-mobile kind leaves the system to the maker text.
        {"Linux", PhoneTypes::DEVICE_MOBILE_ALL, true, false, false},
        {"iOS", PhoneTypes::DEVICE_MOBILE_ALL, true, true, false},
        {"Android Linux", PhoneTypes::DEVICE_MOBILE_ALL, true, false, true},
        // The maker text alone does not make a phone.
        {"iOS", PhoneTypes::DEVICE_WEB, false, false, false},
        {"Android", "anything", false, false, false},
    };
    for (const Case& c : cases) {
        DeviceInfo info;
        // The maker decides the system only for DEVICE_MOBILE_ALL: Android Linux makes it Android,
        // iOS makes it iOS, and Linux alone makes it neither.
        info.manufacturer = c.maker;
        DeviceInfo::setCurrent(info);
        lines.clear();
        PhoneTypes::CURRENT_DEVICE(c.kind);
        // Even a kind that PhoneTypes does not define, such as anything, is returned unchanged; it
        // just does not count as mobile.
        EXPECT_EQ(PhoneTypes::CURRENT_DEVICE(), c.kind);
        EXPECT_EQ(lines, std::vector<std::string>{"Device type set to: " + std::string(c.kind)});
        EXPECT_EQ(PhoneTypes::mobile(), c.mobile) << c.maker << " " << c.kind;
        EXPECT_EQ(PhoneTypes::isIOS(), c.ios) << c.maker << " " << c.kind;
        EXPECT_EQ(PhoneTypes::isAndroid(), c.android) << c.maker << " " << c.kind;
    }
}

}  // namespace
}  // namespace gld
