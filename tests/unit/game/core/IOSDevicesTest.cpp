/*
 * Checks which family and model name a device identifier such as iPad3,4 is filed under, and which
 * identifiers count as Retina iPads. Both tests are tables of plain calls on IOSDevices, so no
 * state links one row to the next.
 */
#include <gtest/gtest.h>

#include "game/core/IOSDevices.h"

namespace gld {
namespace {

TEST(IOSDevicesTest, IsDeviceTypeMatchesTheStartOfTheNames) {
    // The filed name decides, not the digits of the identifier: iPad3,2 matches model 3, while
    // iPad3,4 is filed as IPAD_4WIFI and so matches 4.
    struct Case {
        const char* device;
        const char* family;
        const char* model;
        bool match;
    } cases[] = {
        {"iPad1,1", "IPAD", "1", true},
        {"iPad3,2", "IPAD", "3", true},   // IPAD_3 and IPAD_3CDMA share it
        {"iPad3,4", "IPAD", "3", false},  // filed as IPAD_4WIFI
        {"iPad3,4", "IPAD", "4", true},
        {"iPad2,5", "IPAD", "MINI", true},
        {"iPad2,5", "IPAD", "2", false},     // IPAD_MINI, not IPAD_2...
        {"iPhone3,2", "IPHONE", "4", true},  // IPHONE_4CDMA begins with IPHONE_4
        {"iPod4,1", "IPOD", "4", false},     // the iPod names begin with IPOD_TOUCH
        {"iPod4,1", "IPOD", "", true},
        {"iPad1,1", "IPHONE", "", false},
        {"iPad9,9", "IPAD", "", false},  // not in the table
        {"", "IPAD", "", false},
        {"", "IPAD", "1", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IOSDevices::isDeviceType(c.device, c.family, c.model), c.match)
            << c.device << " " << c.family << " " << c.model;
    }
    // The model argument may be left out, and the family then decides alone.
    EXPECT_TRUE(IOSDevices::isDeviceType("iPod4,1", IOSDevices::FAMILY_IPOD));
}

TEST(IOSDevicesTest, OnlyTheThirdAndFourthGenerationIPadsAreRetina) {
    struct Case {
        const char* device;
        bool retina;
    } cases[] = {
        {"iPad3,1", true},    {"iPad3,2", true},  {"iPad3,3", true},  {"iPad3,4", true},  // IPAD_4WIFI
        {"iPad1,1", false},   {"iPad2,1", false}, {"iPad2,5", false},                     // the mini
        {"iPhone4,1", false}, {"iPod5,1", false}, {"iPad9,9", false}, {"", false},
    };
    // An identifier that the table lacks, such as iPad9,9, has to come out false instead of
    // failing.
    for (const Case& c : cases) EXPECT_EQ(IOSDevices::isRetinaIPad(c.device), c.retina) << c.device;
}

}  // namespace
}  // namespace gld
