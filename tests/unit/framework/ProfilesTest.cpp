/*
 * Checks how the current device kind, the forced mobile setting and the device information combine
 * into answers about platform and system. All of these are process-wide, so the fixture puts them
 * back after each test. A test sets the device information or the flag first, then chooses a kind
 * through CURRENT_DEVICE, then asks the questions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Profiles.h"
#include "framework/SKSettings.h"
#include "platform/base/Trace.h"
#include "platform/services/DeviceInfo.h"

namespace gld {
namespace {

class ProfilesTest : public ::testing::Test {
protected:
    // The sink captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    void SetUp() override {
        Trace::setSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        Trace::setSink(nullptr);
        SKSettings::FORCE_MOBILE_PROFILE = false;
        DeviceInfo::restoreDefault();
        Profiles::reset();
    }
    std::vector<std::string> lines;
};

TEST_F(ProfilesTest, ForcedMobileMakesEveryKindMobileAndNoneDesktop) {
    // The table shows that the flag wins over the kind: a forced PC is mobile and no longer
    // desktop. Unforced, the web kind and the empty kind are neither.
    struct Case {
        bool forced;
        std::string_view kind;
        bool mobile, desktop;
    } cases[] = {
        {false, "", false, false},
        {true, "", true, false},
        {false, Profiles::DEVICE_APP_PC, false, true},
        {true, Profiles::DEVICE_APP_PC, true, false},
        {true, Profiles::DEVICE_APP_MAC, true, false},
        {false, Profiles::DEVICE_WEB, false, false},
        {true, Profiles::DEVICE_WEB, true, false},
        {false, Profiles::DEVICE_IOS_PHONE, true, false},
        {true, Profiles::DEVICE_ANDROID_TABLET, true, false},
    };
    for (const Case& c : cases) {
        SKSettings::FORCE_MOBILE_PROFILE = c.forced;
        Profiles::CURRENT_DEVICE(c.kind);
        EXPECT_EQ(Profiles::mobile(), c.mobile) << c.forced << " " << c.kind;
        EXPECT_EQ(Profiles::desktop(), c.desktop) << c.forced << " " << c.kind;
    }
}

TEST_F(ProfilesTest, ForcedMobileLetsTheMakerTextNameTheSystem) {
    DeviceInfo::setCurrent(DeviceInfo::iPad());
    Profiles::CURRENT_DEVICE(Profiles::DEVICE_WEB);
    EXPECT_FALSE(Profiles::isIOS());
    EXPECT_EQ(Profiles::getIOSDeviceType(), "");
    // The kind is not set again, so the flag is read when the question is asked. The same web kind
    // now answers from the iPad information.
    SKSettings::FORCE_MOBILE_PROFILE = true;
    EXPECT_TRUE(Profiles::isIOS());
    EXPECT_FALSE(Profiles::isAndroid());
    EXPECT_EQ(Profiles::getIOSDeviceType(), "iPad1,1");
}

TEST_F(ProfilesTest, DetectionTracesWithTheFrameworkTag) {
    DeviceInfo::setCurrent(DeviceInfo::androidPhone());
    Profiles::CURRENT_DEVICE(Profiles::DEVICE_DETECT);
    // The detect value is a request and is not stored: reading the kind back gives the device that
    // was found.
    EXPECT_EQ(Profiles::CURRENT_DEVICE(), "deviceAndroidPhone");
    EXPECT_TRUE(Profiles::isAndroid());
    Profiles::CURRENT_DEVICE(Profiles::DEVICE_MOBILE_ALL);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "[Skellow] Profiles: Device type detected and set to: deviceAndroidPhone",
                         "[Skellow] Profiles: Device type set to: deviceMobileAll",
                     }));
}

}  // namespace
}  // namespace gld
