/*
 * Walks the root's children in a fixed order: application, facebook, policies, assets, values and,
 * last, analytics. Single entries come from the first child of their name, repeated ones are taken
 * in document order, and the results land in process-wide state. parseText puts a parsing step in
 * front of the same walk. Named values are appended and not cleared first, so those of a second
 * document join the ones already there.
 */
#include "framework/SKConfig.h"

#include <cctype>
#include <memory>
#include <string>

#include "framework/Analytics.h"
#include "framework/FacebookInterface.h"
#include "framework/FlashVars.h"
#include "framework/SKAsset.h"
#include "framework/SKSettings.h"
#include "framework/SKValue.h"
#include "framework/XMLLoader.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

bool trueInAnyCase(std::string_view s) {
    if (s.size() != 4) return false;
    const char* t = "true";
    for (std::size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != t[i]) return false;
    return true;
}

}  // namespace

void SKConfig::parse(const pugi::xml_document& data) {
    const pugi::xml_node root = data.document_element();

    const pugi::xml_node app = root.child("application");
    SKSettings::APP_NAME = app.attribute("name").value();
    SKSettings::APP_VERSION = app.attribute("version").value();
    // Only the exact lower-case text "true" counts here, while postload further down accepts
    // "TRUE" or "True" as well.
    SKSettings::FORCE_MOBILE_PROFILE = std::string_view(app.attribute("force_mobile_profile").value()) == "true";

    const pugi::xml_node fb = root.child("facebook");
    // Without an appId the whole entry is skipped, so the Facebook settings and permissions keep
    // what they held before.
    if (!std::string_view(fb.attribute("appId").value()).empty()) {
        SKSettings::FACEBOOK_APP_ID = fb.attribute("appId").value();
        SKSettings::FACEBOOK_REDIRECT_URL = fb.attribute("redirect_url").value();
        SKSettings::FACEBOOK_WALLPIC_URL = fb.attribute("wallpic_url").value();
        // Emptied before it is filled, so that a second document replaces the permissions instead
        // of adding to them.
        SKSettings::FACEBOOK_PERMISSIONS.clear();
        for (pugi::xml_node p = fb.child("permission"); p; p = p.next_sibling("permission"))
            SKSettings::FACEBOOK_PERMISSIONS.emplace_back(p.text().get());
        // Tells an entry that lists no permission from no entry at all; the list is empty in both
        // cases.
        SKSettings::FACEBOOK_PERMISSIONS_SET = true;
        FacebookInterface::clearConstructors();
    }

    // Cross-domain policy files belong to a page's runtime; without a scripting bridge they are
    // ignored.
    if (FlashVars::bridgeAvailable()) {
        for (pugi::xml_node p = root.child("policy"); p; p = p.next_sibling("policy"))
            Trace::line(std::string("[Skellow] SKConfig: Loading policy from ") + p.attribute("url").value());
    }

    for (pugi::xml_node a = root.child("asset"); a; a = a.next_sibling("asset")) {
        auto asset =
            std::make_shared<SKAsset>(a.attribute("id").value(), a.attribute("label").value(),
                                      a.attribute("url").value(), trueInAnyCase(a.attribute("postload").value()));
        const std::string_view type = a.attribute("type").value();
        // An absent or empty type leaves the asset with the one its constructor gave it. This has
        // to come before addAsset, because the pointer is moved away there.
        if (!type.empty()) asset->setType(type);
        SKAsset::addAsset(std::move(asset));
    }

    for (pugi::xml_node v = root.child("value"); v; v = v.next_sibling("value"))
        SKValue::addValue(std::make_shared<SKValue>(v.attribute("name").value(), v.attribute("value").value()));

    const std::string_view tracking = root.child("analytics").attribute("tracking_id").value();
    if (!tracking.empty()) {
        // The view points into the document's own text, so the setting takes a copy that outlives
        // the document. It is in place by the time init runs.
        SKSettings::ANALYTICS_TRACKING_ID = std::string(tracking);
        Analytics::init();
    }
}

bool SKConfig::parseText(std::string_view text) {
    std::string error;
    std::shared_ptr<pugi::xml_document> doc = XMLLoader::parse(text, &error);
    if (!doc) {
        Trace::line("[Skellow] SKConfig: the configuration is not well-formed XML (" + error + "); nothing was read");
        return false;
    }
    parse(*doc);
    return true;
}

}  // namespace gld
