/*
 * Exposes a few methods of two screens to scripts through one table. Each row holds the names, the
 * argument limits and a small function that finds the live screen and calls it. The registered
 * wrapper counts the arguments first and then runs the row, so a bad call is reported as a script
 * error before any screen is touched.
 */
#include "game/frontend/FrontendScript.h"

#include <memory>
#include <string>
#include <vector>

#include "game/frontend/CreateCharacterMenu.h"
#include "game/frontend/IntroMenu.h"
#include "platform/script/ScriptArgs.h"
#include "platform/script/ScriptArgumentError.h"
#include "platform/script/ScriptRegistry.h"

namespace gld {
namespace {

using Args = std::vector<Value>;

// The live screen a method is called on, held for the call.
template <class Screen>
std::shared_ptr<Screen> liveScreen(const Value& self, const std::string& fn) {
    // The value must refer to an object of exactly the wanted kind or one derived from it; an
    // empty value, another screen or a screen already torn down throws. The returned shared
    // pointer keeps the screen alive even if the call makes it close.
    auto screen = self.isRef() ? std::dynamic_pointer_cast<Screen>(self.ref()) : nullptr;
    if (!screen) throw ScriptArgumentError(fn + ": called on something that is not that screen");
    if (screen->tornDown()) throw ScriptArgumentError(fn + ": the screen has gone");
    return screen;
}

struct Method {
    const char* className;
    const char* name;
    std::size_t minArgs, maxArgs;
    void (*run)(const Value& self, const std::string& fn, const Args& a);
};

}  // namespace

void registerFrontendScript() {
    using Intro = IntroMenu;
    using Editor = CreateCharacterMenu;
    // The table must be static, because the registered functions keep references to its rows and
    // run long after this function has returned.
    static const Method methods[] = {
        {"IntroMenu", "endCurrentIntro", 0, 0,
         [](const Value& s, const std::string& fn, const Args&) { liveScreen<Intro>(s, fn)->endCurrentIntro(); }},
        {"IntroMenu", "doNextIntro", 0, 0,
         [](const Value& s, const std::string& fn, const Args&) { liveScreen<Intro>(s, fn)->doNextIntro(); }},
        {"CreateCharacterMenu", "drawScreen", 0, 0,
         [](const Value& s, const std::string& fn, const Args&) { liveScreen<Editor>(s, fn)->drawScreen(); }},
        {"CreateCharacterMenu", "activateButtons", 0, 0,
         [](const Value& s, const std::string& fn, const Args&) { liveScreen<Editor>(s, fn)->activateButtons(); }},
        {"CreateCharacterMenu", "createBoss", 1, 1,
         [](const Value& s, const std::string& fn, const Args& a) {
             // The index 0 is always present here, since the row asks for exactly one argument and
             // the count is checked before this runs.
             liveScreen<Editor>(s, fn)->createBoss(ScriptArgs::int32(fn, a, 0));
         }},
    };
    ScriptRegistry& reg = ScriptRegistry::instance();
    for (const Method& m : methods) {
        const std::string fn = std::string(m.className) + "." + m.name;
        // The row is captured by reference but the full name by copy, as that string lives only
        // for one turn of the loop.
        reg.addMethod(m.className, m.name, [&m, fn](const Value& self, const Args& a) {
            ScriptArgs::count(fn, a, m.minArgs, m.maxArgs);
            m.run(self, fn, a);
            // Scripts get an empty value back, as the methods in the table are called for their
            // effect.
            return Value();
        });
    }
}

}  // namespace gld
