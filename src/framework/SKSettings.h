#pragma once

namespace gld {

// The framework's static settings, filled by its configuration loader from the configuration
// file's application entry. The game never runs that loader, so they keep their defaults in it.
struct SKSettings {
    // Set when the application entry carries force_mobile_profile="true": the framework's device
    // profile then counts as mobile (and not desktop) whatever the device is.
    static inline bool FORCE_MOBILE_PROFILE = false;
};

}  // namespace gld
