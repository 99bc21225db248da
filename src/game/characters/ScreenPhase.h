#pragma once
#include <functional>
#include <string>

namespace gld {

// The phase of the current screen (its gamePhase: "charging", "impact", "endTilt", … on the joust
// screen, "" elsewhere), which the riders read every frame. The screens sit above the figures, so
// the composition root sets where the phase is read (GameApplication::start: the gamePhase of
// GlobalVars::currentMenu). Unset, every screen is in no phase.
class ScreenPhase {
public:
    using Source = std::function<std::string()>;
    static void setSource(Source source);
    static std::string current();
};

}  // namespace gld
