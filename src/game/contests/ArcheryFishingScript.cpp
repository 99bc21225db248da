/*
 * Lets scripts drive the fishing and archery screens by registering native methods under their
 * class names. A call has its argument count checked first, then its receiver is resolved to the
 * real screen, and then any arguments are converted and passed on. The methods hand back an empty
 * Value.
 */
#include "game/contests/ArcheryFishingScript.h"

#include <memory>
#include <string>
#include <vector>

#include "game/contests/ArcheryMenu.h"
#include "game/contests/FishingMenu.h"
#include "platform/script/ScriptArgs.h"
#include "platform/script/ScriptArgumentError.h"
#include "platform/script/ScriptRegistry.h"

namespace gld {
namespace {

using Args = std::vector<Value>;

// Casts the script's receiver to the screen class T. A value that is no reference, or one to
// another class, throws, so callers can use the result without a null test; the shared pointer
// keeps the screen alive during the call.
template <class T>
std::shared_ptr<T> screenOf(const Value& self, const std::string& fn) {
    auto screen = self.isRef() ? std::dynamic_pointer_cast<T>(self.ref()) : nullptr;
    if (!screen) throw ScriptArgumentError(fn + ": called on something that is not that screen");
    return screen;
}

// T and cls must name the same class. The lambda outlives this function, so it holds its own copy
// of fn.
template <class T>
void addShowLuckResult(ScriptRegistry& reg, const std::string& cls) {
    const std::string fn = cls + ".showLuckResult";
    reg.addMethod(cls, "showLuckResult", [fn](const Value& self, const Args& a) {
        ScriptArgs::count(fn, a, 2, 2);
        screenOf<T>(self, fn)->showLuckResult(ScriptArgs::int32(fn, a, 0), ScriptArgs::boolean(fn, a, 1));
        return Value();
    });
}

}  // namespace

void registerArcheryFishingScript() {
    ScriptRegistry& reg = ScriptRegistry::instance();
    addShowLuckResult<FishingMenu>(reg, "FishingMenu");
    reg.addMethod("FishingMenu", "goFish", [](const Value& self, const Args& a) {
        ScriptArgs::count("FishingMenu.goFish", a, 0, 0);
        screenOf<FishingMenu>(self, "FishingMenu.goFish")->goFish();
        return Value();
    });
    reg.addMethod("FishingMenu", "hideFish", [](const Value& self, const Args& a) {
        ScriptArgs::count("FishingMenu.hideFish", a, 0, 0);
        screenOf<FishingMenu>(self, "FishingMenu.hideFish")->hideFish();
        return Value();
    });
    reg.addMethod("ArcheryMenu", "fireBullet", [](const Value& self, const Args& a) {
        const std::string fn = "ArcheryMenu.fireBullet";
        ScriptArgs::count(fn, a, 3, 3);
        auto screen = screenOf<ArcheryMenu>(self, fn);
        // fireBullet tests only for an arrow already under way, not for a torn-down screen, so the
        // binding asks first.
        if (screen->tornDown()) return Value();
        screen->fireBullet(ScriptArgs::number(fn, a, 0), ScriptArgs::number(fn, a, 1), ScriptArgs::boolean(fn, a, 2));
        return Value();
    });
    reg.addMethod("ArcheryMenu", "switchTurns", [](const Value& self, const Args& a) {
        ScriptArgs::count("ArcheryMenu.switchTurns", a, 0, 0);
        screenOf<ArcheryMenu>(self, "ArcheryMenu.switchTurns")->switchTurns();
        return Value();
    });
    reg.addMethod("ArcheryMenu", "endArchery", [](const Value& self, const Args& a) {
        ScriptArgs::count("ArcheryMenu.endArchery", a, 0, 0);
        screenOf<ArcheryMenu>(self, "ArcheryMenu.endArchery")->endArchery();
        return Value();
    });
}

}  // namespace gld
