/*
 * Answers look-ups from a set that init() copies from the page's parameters when a host page is
 * available. Parameters given after init() stay unseen until it is called again, since the two
 * maps are separate.
 */
#include "framework/FlashVars.h"

#include "platform/base/Trace.h"
#include "platform/services/DeviceInfo.h"

namespace gld {
namespace {

std::map<std::string, std::string>& pageParameters() {
    static std::map<std::string, std::string> p;
    return p;
}

std::map<std::string, std::string>& parameterSet() {
    static std::map<std::string, std::string> p;
    return p;
}

}  // namespace

bool FlashVars::bridgeAvailable() { return DeviceInfo::current().hostPageAvailable; }

void FlashVars::init(const std::shared_ptr<DisplayObjectContainer>&) {
    // Emptied first, so that without a bridge nothing from an earlier init() remains.
    parameterSet().clear();
    if (bridgeAvailable()) parameterSet() = pageParameters();
}

std::optional<std::string> FlashVars::getVar(std::string_view var_name) {
    const std::string name(var_name);
    auto it = parameterSet().find(name);
    // A parameter that is present but empty counts as missing, so callers never get an empty
    // string.
    if (it != parameterSet().end() && !it->second.empty()) {
        Trace::line("[Skellow] FlashVars: Retrieved FlashVar '" + name + "' - returning " + it->second);
        return it->second;
    }
    Trace::line("[Skellow] FlashVars: Failure retrieving FlashVar '" + name + "' - returning null");
    return std::nullopt;
}

void FlashVars::setPageParameters(std::map<std::string, std::string> parameters) {
    pageParameters() = std::move(parameters);
}

void FlashVars::reset() {
    pageParameters().clear();
    parameterSet().clear();
}

}  // namespace gld
