#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace gld {

class DisplayObjectContainer;

// The parameters of the web page that embeds the application. A desktop or phone application has
// no enclosing page: the set stays empty and every look-up gives nothing.
class FlashVars {
public:
    // Fills the set from the page when there is a scripting bridge (never on the desktop).
    static void init(const std::shared_ptr<DisplayObjectContainer>& target);
    // The parameter's non-empty text, or nothing; either way one trace line.
    static std::optional<std::string> getVar(std::string_view var_name);
    // Whether the runtime can call an enclosing page (DeviceInfo's host page).
    static bool bridgeAvailable();
    // A page's parameters, for an embedding that has one (and tests); ignored without a bridge.
    static void setPageParameters(std::map<std::string, std::string> parameters);
    static void reset();
};

}  // namespace gld
