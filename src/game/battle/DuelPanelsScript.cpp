/*
 * Lets scripts lay the two duel panels over the current screen, call some of their methods and
 * read back the ones shown last. registerAll gives the script registry the show functions, the
 * roots and the methods. Each show checks its argument count, finds the screen, adds a new panel
 * to it and notes the panel in a weak static, which the matching root reads.
 */
#include "game/battle/DuelPanelsScript.h"

#include <memory>
#include <string>
#include <vector>

#include "game/battle/EndBattlePanel.h"
#include "game/battle/OverlayArenaPanel.h"
#include "game/core/GlobalVars.h"
#include "game/frontend/DisplayRef.h"
#include "game/menu/BaseMenu.h"
#include "platform/script/ScriptArgs.h"
#include "platform/script/ScriptArgumentError.h"
#include "platform/script/ScriptRegistry.h"

namespace gld {
namespace {

using Args = std::vector<Value>;

// Weak, so that remembering the HUD does not keep it alive; once it is gone, lock gives null. A
// later show overwrites the entry, and the root then no longer leads to the earlier HUD.
std::weak_ptr<OverlayArenaPanel>& shownHud() {
    static std::weak_ptr<OverlayArenaPanel> p;
    return p;
}
std::weak_ptr<EndBattlePanel>& shownPanel() {
    static std::weak_ptr<EndBattlePanel> p;
    return p;
}

// Throws when there is no usable screen, so callers can use the reference at once. fn only puts
// the script function's name into the message.
BaseMenu& currentScreen(const std::string& fn) {
    const auto& m = GlobalVars::currentMenu;
    if (!m || m->tornDown()) throw ScriptArgumentError(fn + ": there is no current screen to lay it over");
    return *m;
}

template <class Panel>
void addPanelMethod(const std::string& cls, const std::string& method, void (Panel::*op)()) {
    // The names and the member pointer are captured by value, because the registered closure
    // outlives this call and its reference parameters.
    ScriptRegistry::instance().addMethod(cls, method, [cls, method, op](const Value& self, const Args& a) {
        const std::string fn = cls + "." + method;
        ScriptArgs::count(fn, a, 0, 0);
        // A value that is no reference, or one to an object of another class, gives null here and
        // so a script error rather than a call on the wrong type.
        auto* panel = self.isRef() ? dynamic_cast<Panel*>(self.ref().get()) : nullptr;
        if (!panel) throw ScriptArgumentError(fn + ": not called on a " + cls);
        (panel->*op)();
        return Value();
    });
}

}  // namespace

void DuelPanelsScript::registerAll() {
    auto& reg = ScriptRegistry::instance();
    reg.addFunction("OverlayArenaPanel.show", [](const Args& a) -> Value {
        const std::string fn = "OverlayArenaPanel.show";
        ScriptArgs::count(fn, a, 0, 0);
        BaseMenu& screen = currentScreen(fn);
        auto hud = OverlayArenaPanel::create(GlobalVars::myCharacterObject, GlobalVars::villainCharacterObject,
                                             std::static_pointer_cast<BaseMenu>(screen.self()));
        screen.addChild(hud);
        shownHud() = hud;
        return displayRef(hud);
    });
    reg.addFunction("EndBattlePanel.show", [](const Args& a) -> Value {
        const std::string fn = "EndBattlePanel.show";
        ScriptArgs::count(fn, a, 7, 7);
        BaseMenu& screen = currentScreen(fn);
        auto panel = EndBattlePanel::create(ScriptArgs::boolean(fn, a, 0), ScriptArgs::int32(fn, a, 1),
                                            ScriptArgs::int32(fn, a, 2), ScriptArgs::int32(fn, a, 3),
                                            ScriptArgs::string(fn, a, 4), ScriptArgs::string(fn, a, 5),
                                            ScriptArgs::string(fn, a, 6));
        screen.addChild(panel);
        shownPanel() = panel;
        return displayRef(panel);
    });
    // The lambdas lock at each read, so a script sees the panel shown last at that moment, not the
    // one at registration.
    reg.addRoot("shownOverlayArenaPanel", [] { return displayRef(shownHud().lock()); });
    reg.addRoot("shownEndBattlePanel", [] { return displayRef(shownPanel().lock()); });
    // One method a table row: the class, its name and what it does on the panel.
    addPanelMethod<OverlayArenaPanel>("OverlayArenaPanel", "updateOverlay", &OverlayArenaPanel::updateOverlay);
    addPanelMethod<OverlayArenaPanel>("OverlayArenaPanel", "updateIcons", &OverlayArenaPanel::updateIcons);
    addPanelMethod<OverlayArenaPanel>("OverlayArenaPanel", "killMe", &OverlayArenaPanel::killMe);
    addPanelMethod<EndBattlePanel>("EndBattlePanel", "creditNow", &EndBattlePanel::creditNow);
    addPanelMethod<EndBattlePanel>("EndBattlePanel", "killMe", &EndBattlePanel::killMe);
}

}  // namespace gld
