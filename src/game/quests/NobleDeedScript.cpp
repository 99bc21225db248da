/*
 * Gives scripts a way to lay the noble deed cards over a screen, dismiss them and read back what
 * happened. The function and the method check their arguments and throw ScriptArgumentError on a
 * wrong kind, while the root reports from one process-wide state that layOver and the end callback
 * write to. That state and the callback hold weak pointers only, so the screen's child list, not
 * this code, keeps the cards alive.
 */
#include "game/quests/NobleDeedScript.h"

#include <memory>
#include <vector>

#include "game/menu/BaseMenu.h"
#include "game/quests/NobleDeedOverlay.h"
#include "platform/script/ScriptArgs.h"
#include "platform/script/ScriptArgumentError.h"
#include "platform/script/ScriptRegistry.h"

namespace gld {
namespace {

struct ScriptState {
    int endCalls = 0;
    std::weak_ptr<NobleDeedOverlay> current;
};

ScriptState& state() {
    static ScriptState s;
    return s;
}

}  // namespace

void registerNobleDeedScript() {
    using Args = std::vector<Value>;
    ScriptRegistry& reg = ScriptRegistry::instance();
    reg.addFunction("NobleDeedOverlay.layOver", [](const Args& a) {
        // The argument count is checked first, so reading a[0] below is within bounds.
        constexpr std::string_view fn = "NobleDeedOverlay.layOver";
        ScriptArgs::count(fn, a, 1, 1);
        auto screen = a[0].isRef() ? std::dynamic_pointer_cast<BaseMenu>(a[0].ref()) : nullptr;
        if (!screen) throw ScriptArgumentError(std::string(fn) + ": the cards are laid over a screen");
        // The screen owns the cards and the cards own this callback, so a strong pointer here
        // would close a cycle.
        std::weak_ptr<BaseMenu> weak = screen;
        auto overlay = std::make_shared<NobleDeedOverlay>([weak] {
            // The end reaches a live screen or nobody.
            if (auto s = weak.lock(); s && !s->tornDown()) ++state().endCalls;
        });
        // A later call replaces this pointer, though older cards can still raise endCalls when
        // they end.
        state().current = overlay;
        screen->addChild(overlay);
        return Value(std::static_pointer_cast<ValueObject>(overlay));
    });
    reg.addMethod("NobleDeedOverlay", "killMe", [](const Value& self, const Args& a) {
        ScriptArgs::count("NobleDeedOverlay.killMe", a, 0, 0);
        auto overlay = self.isRef() ? std::dynamic_pointer_cast<NobleDeedOverlay>(self.ref()) : nullptr;
        if (!overlay) throw ScriptArgumentError("NobleDeedOverlay.killMe: called on something that is not the cards");
        overlay->killMe();
        return Value();
    });
    reg.addRoot("NobleDeedOverlay", [] {
        Value root = Value::object();
        root.set("endCalls", Value(state().endCalls));
        auto current = state().current.lock();
        // Closed cards may still be held by someone, so a successful lock alone does not mean they
        // are showing.
        root.set("current",
                 current && !current->closed() ? Value(std::static_pointer_cast<ValueObject>(current)) : Value::null());
        return root;
    });
}

}  // namespace gld
