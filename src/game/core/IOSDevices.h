#pragma once
#include <array>
#include <string_view>

namespace gld {

// iOS hardware model identifiers, filed under names that carry a family and a model
// (IPAD_3WIFI is family IPAD, model 3). Queries match the family and model against the start of the
// names, never against the identifiers, so the names are part of the contract.
class IOSDevices {
public:
    static constexpr std::string_view IPOD_TOUCH_4 = "iPod4,1";
    static constexpr std::string_view IPOD_TOUCH_5 = "iPod5,1";
    static constexpr std::string_view IPHONE_3GS = "iPhone2,1";
    static constexpr std::string_view IPHONE_4 = "iPhone3,1";
    static constexpr std::string_view IPHONE_4CDMA = "iPhone3,2";
    static constexpr std::string_view IPHONE_4S = "iPhone4,1";
    static constexpr std::string_view IPHONE_5 = "iPhone5,1";
    static constexpr std::string_view IPAD_1 = "iPad1,1";
    static constexpr std::string_view IPAD_2WIFI = "iPad2,1";
    static constexpr std::string_view IPAD_2GSM = "iPad2,2";
    static constexpr std::string_view IPAD_2CDMAV = "iPad2,3";
    static constexpr std::string_view IPAD_2CDMAS = "iPad2,4";
    static constexpr std::string_view IPAD_MINI = "iPad2,5";
    static constexpr std::string_view IPAD_3WIFI = "iPad3,1";
    static constexpr std::string_view IPAD_3 = "iPad3,2";
    static constexpr std::string_view IPAD_3CDMA = "iPad3,2";  // the same identifier as IPAD_3
    static constexpr std::string_view IPAD_3GSM = "iPad3,3";
    static constexpr std::string_view IPAD_4WIFI = "iPad3,4";

    static constexpr std::string_view FAMILY_IPAD = "IPAD";
    static constexpr std::string_view FAMILY_IPHONE = "IPHONE";
    static constexpr std::string_view FAMILY_IPOD = "IPOD";

    static constexpr std::string_view MODEL_1 = "1";
    static constexpr std::string_view MODEL_2 = "2";
    static constexpr std::string_view MODEL_3 = "3";
    static constexpr std::string_view MODEL_4 = "4";
    static constexpr std::string_view MODEL_MINI = "MINI";

    // One identifier constant under its name.
    struct Entry {
        std::string_view name;
        std::string_view identifier;
    };
    // Every identifier constant above, by name.
    static constexpr std::array<Entry, 18> identifiers() {
        return {{
            {"IPOD_TOUCH_4", IPOD_TOUCH_4},
            {"IPOD_TOUCH_5", IPOD_TOUCH_5},
            {"IPHONE_3GS", IPHONE_3GS},
            {"IPHONE_4", IPHONE_4},
            {"IPHONE_4CDMA", IPHONE_4CDMA},
            {"IPHONE_4S", IPHONE_4S},
            {"IPHONE_5", IPHONE_5},
            {"IPAD_1", IPAD_1},
            {"IPAD_2WIFI", IPAD_2WIFI},
            {"IPAD_2GSM", IPAD_2GSM},
            {"IPAD_2CDMAV", IPAD_2CDMAV},
            {"IPAD_2CDMAS", IPAD_2CDMAS},
            {"IPAD_MINI", IPAD_MINI},
            {"IPAD_3WIFI", IPAD_3WIFI},
            {"IPAD_3", IPAD_3},
            {"IPAD_3CDMA", IPAD_3CDMA},
            {"IPAD_3GSM", IPAD_3GSM},
            {"IPAD_4WIFI", IPAD_4WIFI},
        }};
    }

    // True when some name with the identifier `device` begins with `family` (model empty) or with
    // `family`, an underscore and `model`. An empty identifier matches nothing.
    static bool isDeviceType(std::string_view device, std::string_view family, std::string_view model = {});

    // True for the iPads with a high-density (retina) screen: the third generation (IPAD_3...) and
    // the fourth (IPAD_4...). The mini and the first two generations are not. The framework layer's
    // test; the game never asks it.
    static bool isRetinaIPad(std::string_view device);
};

}  // namespace gld
