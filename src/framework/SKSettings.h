#pragma once
#include <string>
#include <vector>

namespace gld {

// The framework's static settings, filled by its configuration loader (SKConfig) from the
// configuration file. The game never runs that loader, so they keep their defaults in it.
struct SKSettings {
    // The application entry.
    static inline std::string APP_NAME;
    static inline std::string APP_VERSION;
    // Set when the application entry carries force_mobile_profile="true": the framework's device
    // profile then counts as mobile (and not desktop) whatever the device is.
    static inline bool FORCE_MOBILE_PROFILE = false;
    // The analytics entry: a non-empty id switches the analytics sender on.
    static inline std::string ANALYTICS_TRACKING_ID;
    // The social-network entry (only read when its appId is non-empty).
    static inline std::string FACEBOOK_APP_ID;
    static inline std::string FACEBOOK_REDIRECT_URL;
    static inline std::string FACEBOOK_WALLPIC_URL;
    // Unset (false) until a social entry with an appId was read.
    static inline bool FACEBOOK_PERMISSIONS_SET = false;
    static inline std::vector<std::string> FACEBOOK_PERMISSIONS;
    // The prefix of the configuration file's path and of every asset address, from the web-page
    // parameter "lib_path" when it passed the checks of the boot.
    static inline std::string LIVE_EXTENSION;

    // Settings of this implementation (not in the configuration file).
    // Origins ("https://cdn.example.org/") a "lib_path" may name besides a plain relative path.
    static inline std::vector<std::string> LIB_PATH_ORIGINS;
    // The analytics collection endpoint: scheme and host (path "/collect").
    static inline std::string ANALYTICS_SCHEME = "https";
    static inline std::string ANALYTICS_HOST = "www.google-analytics.com";
    // The social network's hosts and logout page.
    static inline std::string FACEBOOK_WEB_HOST = "www.facebook.com";
    static inline std::string FACEBOOK_GRAPH_HOST = "graph.facebook.com";
    static inline std::string FACEBOOK_LOGOUT_PAGE = "https://m.facebook.com/logout.php";

    // Every setting back to its default (tests).
    static void reset();
};

}  // namespace gld
