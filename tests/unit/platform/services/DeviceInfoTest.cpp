/*
 * Checks the DeviceInfo presets, the replaceable current device, and two text helpers: one reads a
 * display mode line, the other takes the last word of the system name. The desktop preset is
 * compared with what uname reports on the machine running the test, so this test needs Linux.
 */
#include <gtest/gtest.h>

#include <sys/utsname.h>

#include "platform/services/DeviceInfo.h"

namespace gld {
namespace {

TEST(DeviceInfoTest, LocalDesktopIsAnInstalledLinuxApplication) {
    const DeviceInfo info = DeviceInfo::localDesktop();
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    EXPECT_EQ(info.manufacturer, "Linux");
    // The expected text is the system name, one blank and the kernel release, built from the same
    // call so that it fits whichever kernel runs the test.
    EXPECT_EQ(info.os, std::string(names.sysname) + " " + names.release);
    EXPECT_TRUE(info.localConnectionAvailable);
    EXPECT_EQ(info.localConnectionDomain, "app#galdimere");
    EXPECT_FALSE(info.hostPageAvailable);
    // The display's mode when one is connected, else 800 × 600: never an empty screen.
    EXPECT_GT(info.screenResolutionX, 0);
    EXPECT_GT(info.screenResolutionY, 0);
    // The argument replaces just the part after "app#", the prefix that marks an installed
    // application.
    EXPECT_EQ(DeviceInfo::localDesktop("other").localConnectionDomain, "app#other");
}

TEST(DeviceInfoTest, CurrentCanBeReplacedAndRestored) {
    DeviceInfo::setCurrent(DeviceInfo::iPad());
    EXPECT_EQ(DeviceInfo::current().manufacturer, "iOS");
    EXPECT_EQ(DeviceInfo::current().os, "iPhone OS 6.1 iPad1,1");
    EXPECT_EQ(DeviceInfo::current().screenResolutionX, 768);
    EXPECT_EQ(DeviceInfo::current().screenResolutionY, 1024);
    // The current device is shared by the whole process; left replaced, it would be seen by tests
    // that run later.
    DeviceInfo::restoreDefault();
    EXPECT_EQ(DeviceInfo::current().manufacturer, "Linux");
    EXPECT_EQ(DeviceInfo::current().localConnectionDomain, "app#galdimere");
}

// A suffix after the height is ignored, as in "1920x1080i", but nothing may come before the width,
// not even a blank. Zero, negative and oversized numbers give no mode at all.
TEST(DeviceInfoTest, ParseModeLineAcceptsOnlyTwoPositiveNumbers) {
    struct Case {
        const char* line;
        bool ok;
        int width, height;
    } cases[] = {
        {"1920x1080", true, 1920, 1080},
        {"1920x1080i", true, 1920, 1080},  // interlaced modes carry a suffix
        {"800x600\n", true, 800, 600},
        {"", false, 0, 0},
        {"x", false, 0, 0},
        {"1920", false, 0, 0},
        {"1920x", false, 0, 0},
        {"axb", false, 0, 0},
        {"0x600", false, 0, 0},
        {"-800x600", false, 0, 0},
        {"800x-600", false, 0, 0},
        {"99999999999x600", false, 0, 0},  // does not fit an int
        {" 800x600", false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto mode = DeviceInfo::parseModeLine(c.line);
        // Stops the test at the first wrong verdict. The sizes are compared only when there is a
        // mode, so the zeros in the refused rows are never read.
        ASSERT_EQ(mode.has_value(), c.ok) << '"' << c.line << '"';
        if (mode) {
            EXPECT_EQ(mode->first, c.width) << c.line;
            EXPECT_EQ(mode->second, c.height) << c.line;
        }
    }
}

// Words are split at blanks alone: the comma stays inside "iPad1,1", and a text without blanks is
// its own last word.
TEST(DeviceInfoTest, LastOsWordIsTheModelOnIOS) {
    struct Case {
        const char* os;
        const char* word;
    } cases[] = {
        {"iPhone OS 6.1 iPad1,1", "iPad1,1"},
        {"iPad3,4", "iPad3,4"},
        {"Linux 6.1.0 ", "6.1.0"},  // trailing blanks do not make an empty word
        {"", ""},
        {"   ", ""},
    };
    for (const Case& c : cases) {
        DeviceInfo info;
        info.os = c.os;
        EXPECT_EQ(info.lastOsWord(), c.word) << '"' << c.os << '"';
    }
}

}  // namespace
}  // namespace gld
