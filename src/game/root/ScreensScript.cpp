/*
 * Registers the script methods of the screens, the display root and the luck panel, and has the
 * toast and duel scripts register theirs. Each method here checks the argument count first, then
 * casts the receiver and converts the arguments that need it before it calls the C++ method. A
 * wrong receiver or a missing button name throws ScriptArgumentError. The screen methods come from
 * one static table, which is registered again under each screen's class name.
 */
#include "game/root/ScreensScript.h"

#include <memory>
#include <string>
#include <vector>

#include "game/battle/DuelPanelsScript.h"
#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"
#include "game/root/GamePortal.h"
#include "game/widgets/TestYourLuckPanel.h"
#include "game/widgets/ToastScriptFunctions.h"
#include "platform/script/ScriptArgs.h"
#include "platform/script/ScriptArgumentError.h"
#include "platform/script/ScriptRegistry.h"

namespace gld {
namespace {

using Args = std::vector<Value>;

// Casts the receiver at run time and returns a shared owner, so the object lives at least as long
// as the caller holds the result. A plain value, a null reference and an object of another class
// all throw; the result is never null.
template <class T>
std::shared_ptr<T> selfAs(const Value& self, const std::string& fn, const char* what) {
    auto object = self.isRef() ? std::dynamic_pointer_cast<T>(self.ref()) : nullptr;
    if (!object) throw ScriptArgumentError(fn + ": called on something that is not " + what);
    return object;
}

// A screen's child by name; none is a script error.
DisplayObject& childOf(BaseMenu& m, const std::string& fn, const std::string& name) {
    auto child = m.getChildByName(name);
    if (!child) throw ScriptArgumentError(fn + ": " + m.className() + " has no child named \"" + name + "\"");
    return *child;
}

// One row of the method table. The argument limits are checked before run is called, so run may
// index up to a[minArgs - 1] freely and must test a.size() for the rest. run is a plain function
// pointer, so its lambdas cannot capture.
struct ScreenMethod {
    const char* name;
    std::size_t minArgs, maxArgs;
    void (*run)(BaseMenu& m, const std::string& fn, const Args& a);
};

const std::vector<ScreenMethod>& screenMethods() {
    using A = ScriptArgs;
    // Static, because the registered callbacks keep references to these rows; the vector must not
    // change once it is built.
    static const std::vector<ScreenMethod> methods = {
        {"navMenuTo", 0, 2,
         [](BaseMenu& m, const std::string& fn, const Args& a) {
             // Both arguments are optional: navMenuTo() passes two empty strings,
             // navMenuTo("TownMenu") passes the name and one empty string.
             m.navMenuTo(a.size() > 0 ? A::string(fn, a, 0) : std::string(),
                         a.size() > 1 ? A::string(fn, a, 1) : std::string());
         }},
        {"killMe", 0, 0, [](BaseMenu& m, const std::string&, const Args&) { m.killMe(); }},
        {"activateCharSheetButton", 0, 0,
         [](BaseMenu& m, const std::string&, const Args&) { m.activateCharSheetButton(); }},
        {"doCharSheet", 0, 0, [](BaseMenu& m, const std::string&, const Args&) { m.doCharSheet(nullptr); }},
        {"doDecision", 2, 2,
         [](BaseMenu& m, const std::string& fn, const Args& a) {
             m.doDecision(A::string(fn, a, 0), A::string(fn, a, 1));
         }},
        {"testYourLuck", 2, 2,
         [](BaseMenu& m, const std::string& fn, const Args& a) {
             m.testYourLuck(A::string(fn, a, 0), A::int32(fn, a, 1));
         }},
        {"forceTestYourLuckClose", 0, 0,
         [](BaseMenu& m, const std::string&, const Args&) { m.forceTestYourLuckClose(); }},
        {"doProTip", 3, 6,
         [](BaseMenu& m, const std::string& fn, const Args& a) {
             // Three arguments are required and three have defaults: doProTip(5, "Hi", 2) runs as
             // doProTip(5, "Hi", 2, 500, 0, 600).
             m.doProTip(A::int32(fn, a, 0), A::string(fn, a, 1), A::int32(fn, a, 2), A::int32Or(fn, a, 3, 500),
                        A::int32Or(fn, a, 4, 0), A::int32Or(fn, a, 5, 600));
         }},
        {"killProTip", 0, 0, [](BaseMenu& m, const std::string&, const Args&) { m.killProTip(); }},
        {"doGotItemBox", 2, 2,
         [](BaseMenu& m, const std::string& fn, const Args& a) {
             m.doGotItemBox(A::string(fn, a, 0), A::int32(fn, a, 1));
         }},
        {"doDialogue", 1, 1,
         [](BaseMenu& m, const std::string& fn, const Args& a) { m.doDialogue(A::int32(fn, a, 0)); }},
        {"killGotItemBox", 0, 0, [](BaseMenu& m, const std::string&, const Args&) { m.killGotItemBox(); }},
        {"doQuickMessage", 1, 1,
         [](BaseMenu& m, const std::string& fn, const Args& a) { m.doQuickMessage(A::string(fn, a, 0)); }},
        {"showFoodSleepPanel", 0, 0, [](BaseMenu& m, const std::string&, const Args&) { m.showFoodSleepPanel(); }},
        {"reactivateMenu", 0, 0, [](BaseMenu& m, const std::string&, const Args&) { m.reactivateMenu(); }},
        {"hideButton", 1, 1,
         [](BaseMenu& m, const std::string& fn, const Args& a) {
             // hideButton takes the child itself, so the name is resolved on this screen first; an
             // unknown name throws and nothing is hidden.
             BaseMenu::hideButton(childOf(m, fn, A::string(fn, a, 0)));
         }},
        {"showButton", 1, 1,
         [](BaseMenu& m, const std::string& fn, const Args& a) {
             BaseMenu::showButton(childOf(m, fn, A::string(fn, a, 0)));
         }},
    };
    return methods;
}

void addChildByName(ScriptRegistry& reg, const std::string& className);

// Registers the whole table, then getChildByName, under one class name. Full names such as
// "TownMenu.killMe" are built once here for the error messages.
void addScreenMethods(ScriptRegistry& reg, const std::string& className) {
    for (const ScreenMethod& method : screenMethods()) {
        const std::string fn = className + "." + method.name;
        // method refers to a row of the static table; fn is captured by value because the local
        // string ends with this pass of the loop.
        reg.addMethod(className, method.name, [&method, fn](const Value& self, const Args& a) {
            ScriptArgs::count(fn, a, method.minArgs, method.maxArgs);
            const auto screen = selfAs<BaseMenu>(self, fn, "a screen");  // held for the whole call
            method.run(*screen, fn, a);
            return Value();
        });
    }
    addChildByName(reg, className);
}

// A child by name, null when there is none (scripts read a screen's background this way).
void addChildByName(ScriptRegistry& reg, const std::string& className) {
    const std::string byName = className + ".getChildByName";
    reg.addMethod(className, "getChildByName", [byName](const Value& self, const Args& a) -> Value {
        ScriptArgs::count(byName, a, 1, 1);
        auto child = selfAs<DisplayObjectContainer>(self, byName, "a container")
                         ->getChildByName(ScriptArgs::string(byName, a, 0));
        // Unlike in childOf(), a missing child is an answer here, not an error.
        return child ? Value(std::static_pointer_cast<ValueObject>(std::move(child))) : Value::null();
    });
}

}  // namespace

void registerScreensScript() {
    ScriptRegistry& reg = ScriptRegistry::instance();
    // Methods are looked up by the class of the value, so every screen class gets them.
    addScreenMethods(reg, "BaseMenu");
    // A screen class whose name is missing from MenuName::kAll gets no methods here; it does not
    // inherit those of "BaseMenu".
    for (std::string_view name : MenuName::kAll) addScreenMethods(reg, std::string(name));

    addChildByName(reg, "GamePortal");
    reg.addMethod("GamePortal", "navMenuTo", [](const Value& self, const Args& a) {
        const std::string fn = "GamePortal.navMenuTo";
        // At least one argument is required here, unlike a screen's navMenuTo, where both may be
        // left out.
        ScriptArgs::count(fn, a, 1, 2);
        selfAs<GamePortal>(self, fn, "the display root")
            ->navMenuTo(ScriptArgs::string(fn, a, 0), a.size() > 1 ? ScriptArgs::string(fn, a, 1) : std::string());
        return Value();
    });
    reg.addMethod("GamePortal", "menuOnScreen", [](const Value& self, const Args& a) {
        const std::string fn = "GamePortal.menuOnScreen";
        ScriptArgs::count(fn, a, 1, 1);
        auto screen = selfAs<GamePortal>(self, fn, "the display root")->menuOnScreen(ScriptArgs::string(fn, a, 0));
        return screen ? Value(std::static_pointer_cast<ValueObject>(screen)) : Value::null();
    });
    reg.addMethod("GamePortal", "doAchievement", [](const Value& self, const Args& a) {
        const std::string fn = "GamePortal.doAchievement";
        ScriptArgs::count(fn, a, 1, 1);
        // The argument goes on as a raw Value, with no type check here.
        selfAs<GamePortal>(self, fn, "the display root")->doAchievement(a[0]);
        return Value();
    });

    // The luck test decided by a script: the die stops on the face given, as "Roll" stops it.
    reg.addMethod("TestYourLuckPanel", "stopAt", [](const Value& self, const Args& a) {
        const std::string fn = "TestYourLuckPanel.stopAt";
        ScriptArgs::count(fn, a, 1, 1);
        const int face = ScriptArgs::int32(fn, a, 0);
        // Checked before the receiver, so stopAt(0) and stopAt(7) throw without touching a panel;
        // 1 and 6 pass.
        if (face < 1 || face > 6)
            throw ScriptArgumentError(fn + ": a die has faces 1 to 6, not " + std::to_string(face));
        return Value(selfAs<TestYourLuckPanel>(self, fn, "a luck panel")->stopAt(face));
    });

    // The floating texts laid on the top layer for checks and screenshots.
    ToastScriptFunctions::registerAll();
    // The duel's HUD and result panel laid over any screen, and their operations.
    DuelPanelsScript::registerAll();
}

}  // namespace gld
