/*
 * Puts the static settings back to the values their declarations start with.
 */
#include "framework/SKSettings.h"

namespace gld {

void SKSettings::reset() {
    APP_NAME.clear();
    APP_VERSION.clear();
    FORCE_MOBILE_PROFILE = false;
    ANALYTICS_TRACKING_ID.clear();
    FACEBOOK_APP_ID.clear();
    FACEBOOK_REDIRECT_URL.clear();
    FACEBOOK_WALLPIC_URL.clear();
    FACEBOOK_PERMISSIONS_SET = false;
    FACEBOOK_PERMISSIONS.clear();
    LIVE_EXTENSION.clear();
    LIB_PATH_ORIGINS.clear();
    // From here on the values repeat the initialisers in the header, so a changed default has to
    // be changed in both places.
    ANALYTICS_SCHEME = "https";
    ANALYTICS_HOST = "www.google-analytics.com";
    FACEBOOK_WEB_HOST = "www.facebook.com";
    FACEBOOK_GRAPH_HOST = "graph.facebook.com";
    FACEBOOK_LOGOUT_PAGE = "https://m.facebook.com/logout.php";
}

}  // namespace gld
