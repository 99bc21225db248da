/*
 * Checks how DeviceClassifier turns a DeviceInfo into a kind of device. A table feeds it the
 * maker's name, the local connection, its domain and the screen size, and a second test runs the
 * ready-made DeviceInfo presets through the same call.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/services/DeviceClassifier.h"

namespace gld {
namespace {

using Kind = DeviceClassifier::Kind;

TEST(DeviceClassifierTest, KindFromMakerConnectionsAndPixels) {
    // The rows sit on both sides of each limit. On Android 500 x 800 is exactly 400,000 pixels and
    // still a phone, while 400 x 1001 gives 400,400 and a tablet. On iOS 600 x 1300 is exactly
    // 780,000, a phone, and 768 x 1024 gives 786,432, a tablet. The "android ios" row has 450,000
    // pixels, a tablet by the Android limit but a phone by the iOS one, so it shows which word
    // wins. INT_MAX squared needs more than 32 bits.
    struct Case {
        const char* what;
        const char* maker;
        bool local;
        const char* domain;
        int x, y;
        Kind kind;
    } cases[] = {
        {"installed on Linux", "Linux", true, "app#galdimere", 1920, 1080, Kind::AppPC},
        {"installed on Windows, any case", "Adobe WINDOWS", true, "app#x", 1920, 1080, Kind::AppPC},
        {"installed on a Mac", "Adobe Macintosh", true, "app#x", 1920, 1080, Kind::AppMac},
        {"installed on an unknown system", "Solaris", true, "app#x", 1920, 1080, Kind::None},
        {"web page with local connections", "Linux", true, "localhost", 1920, 1080, Kind::Web},
        {"web page without local connections", "Macintosh", false, "", 1920, 1080, Kind::Web},
        {"an 'app#' domain means nothing without local connections", "Linux", false, "app#x", 800, 600, Kind::Web},
        {"no known word", "Solaris", false, "", 800, 600, Kind::None},
        {"Android phone", "Android Linux", false, "", 480, 800, Kind::AndroidPhone},
        {"Android at exactly 400,000 pixels", "Android Linux", false, "", 500, 800, Kind::AndroidPhone},
        {"Android above 400,000 pixels", "Android Linux", false, "", 400, 1001, Kind::AndroidTablet},
        {"iOS phone", "iOS", false, "", 640, 960, Kind::IOSPhone},
        {"iOS at exactly 780,000 pixels", "iOS", false, "", 600, 1300, Kind::IOSPhone},
        {"iOS above 780,000 pixels", "iOS", false, "", 768, 1024, Kind::IOSTablet},
        {"iOS decides over Android", "android ios", false, "", 500, 900, Kind::IOSPhone},
        {"a huge screen does not overflow", "Android", false, "", INT_MAX, INT_MAX, Kind::AndroidTablet},
        {"negative sizes count as few pixels", "iOS", false, "", -2000, 2000, Kind::IOSPhone},
    };
    for (const Case& c : cases) {
        // Built anew for each row, so no value carries over from the row before.
        DeviceInfo info;
        info.manufacturer = c.maker;
        info.localConnectionAvailable = c.local;
        info.localConnectionDomain = c.domain;
        info.screenResolutionX = c.x;
        info.screenResolutionY = c.y;
        EXPECT_EQ(DeviceClassifier::classify(info), c.kind) << c.what;
    }
}

TEST(DeviceClassifierTest, PresetsAreTheDevicesTheyName) {
    EXPECT_EQ(DeviceClassifier::classify(DeviceInfo::localDesktop()), Kind::AppPC);
    // 768 x 1024 is just 6,432 pixels above the iOS phone limit, so a small change to the preset's
    // size or to the limit would change this kind.
    EXPECT_EQ(DeviceClassifier::classify(DeviceInfo::iPad()), Kind::IOSTablet);
    EXPECT_EQ(DeviceClassifier::classify(DeviceInfo::androidPhone()), Kind::AndroidPhone);
}

}  // namespace
}  // namespace gld
