/*
 * Registers named steps of two screens as script methods, all wrapped by the same checks. A call
 * passes through addSteps' lambda, which checks the argument count, finds the screen behind `self`
 * and then hands over to the step's own function, where the arguments are converted. Steps without
 * arguments are built by plain(); the others carry a small lambda that converts arguments or tests
 * that the screen is ready.
 */
#include "game/contests/JoustCupsScript.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/contests/JoustAim.h"
#include "game/contests/JoustMenu.h"
#include "game/contests/MagicCupsMenu.h"
#include "platform/script/ScriptArgs.h"
#include "platform/script/ScriptArgumentError.h"
#include "platform/script/ScriptRegistry.h"

namespace gld {
namespace {

using Args = std::vector<Value>;

// One scriptable step of a Screen. Both argument bounds are passed to the count check, and `run`
// receives the full name `fn` so that its errors can say which call failed.
template <class Screen>
struct Step {
    const char* name;
    std::size_t minArgs, maxArgs;
    std::function<void(Screen&, const std::string& fn, const Args&)> run;
};

template <class Screen>
void addSteps(ScriptRegistry& reg, const std::string& className, const std::vector<Step<Screen>>& steps) {
    for (const Step<Screen>& step : steps) {
        const std::string fn = className + "." + step.name;
        // The lambda outlives this loop and the caller's temporary list, so it copies the name and
        // the step instead of referring to them.
        reg.addMethod(className, step.name, [fn, step](const Value& self, const Args& a) {
            ScriptArgs::count(fn, a, step.minArgs, step.maxArgs);
            auto screen = self.isRef() ? std::dynamic_pointer_cast<Screen>(self.ref()) : nullptr;
            // The cast gives null for an object of another class, which is reported like a value
            // that is no object at all. The class name in the message is what stands before the
            // dot: "JoustMenu.nextTilt" gives "JoustMenu".
            if (!screen)
                throw ScriptArgumentError(fn + ": called on something that is not a " + fn.substr(0, fn.find('.')));
            if (!screen->tornDown()) step.run(*screen, fn, a);  // the screen is held for the call
            return Value();
        });
    }
}

template <class Screen>
Step<Screen> plain(const char* name, void (Screen::*member)()) {
    // Wraps a member function that takes nothing, with both bounds at 0.
    return {name, 0, 0, [member](Screen& s, const std::string&, const Args&) { (s.*member)(); }};
}

}  // namespace

void registerJoustCupsScript() {
    ScriptRegistry& reg = ScriptRegistry::instance();
    using A = ScriptArgs;
    using J = JoustMenu;
    addSteps<J>(
        reg, "JoustMenu",
        {plain("setupJoustPartTwo", &J::setupJoustPartTwo),
         plain("initTilt", &J::initTilt),
         plain("setupTilt", &J::setupTilt),
         plain("removeJoustFlags", &J::removeJoustFlags),
         plain("nextTilt", &J::nextTilt),
         plain("checkWinners", &J::checkWinners),
         plain("showWinners", &J::showWinners),
         plain("showEndJoustingPrompt", &J::showEndJoustingPrompt),
         plain("endTilt", &J::endTilt),
         plain("endJoust", &J::endJoust),
         plain("addPressCircles", &J::addPressCircles),
         plain("doPressCircleLogic", &J::doPressCircleLogic),
         plain("checkCirclePos", &J::checkCirclePos),
         plain("testImpact", &J::testImpact),
         {"checkJoustingAchievements", 1, 1,
          [](J& j, const std::string& fn, const Args& a) { j.checkJoustingAchievements(A::boolean(fn, a, 0)); }},
         {"beginCharging", 1, 1,
          [](J& j, const std::string& fn, const Args& a) {
              // The name is checked ahead of the phase, so a misspelt aim is an error even when
              // the call would otherwise do nothing.
              const JoustAim* aim = JoustAim::byTarget(A::string(fn, a, 0));
              if (!aim) throw ScriptArgumentError(fn + ": the aim is \"head\", \"torso\" or \"shield\"");
              // beginCharging uses the figures without testing them and arms the ring afresh, so
              // it is let through just while a tilt waits for its aim.
              if (j.gamePhase == "waiting" && j.heroCharacter) j.beginCharging(*aim);
          }},
         {"doImpact", 2, 2,
          [](J& j, const std::string& fn, const Args& a) {
              // doImpact dereferences both riders, and they do not exist until the second part of
              // the setup has run.
              if (j.heroCharacter && j.villainCharacter) j.doImpact(A::boolean(fn, a, 0), A::string(fn, a, 1));
          }},
         {"addDamageSplat", 4, 4, [](J& j, const std::string& fn, const Args& a) {
              // The arguments are the side, the amount, the splat's frame and the extra word.
              j.addDamageSplat(A::boolean(fn, a, 0), A::int32(fn, a, 1), A::int32(fn, a, 2), A::string(fn, a, 3));
          }}});
    using M = MagicCupsMenu;
    addSteps<M>(
        reg, "MagicCupsMenu",
        {plain("doShuffle", &M::doShuffle),
         plain("endShuffles", &M::endShuffles),
         plain("showQM", &M::showQM),
         plain("activateCupButtons", &M::activateCupButtons),
         plain("sortCups", &M::sortCups),
         plain("exitGame", &M::exitGame),
         {"checkAnswer", 1, 1, [](M& m, const std::string& fn, const Args& a) { m.checkAnswer(A::int32(fn, a, 0)); }}});
}

}  // namespace gld
