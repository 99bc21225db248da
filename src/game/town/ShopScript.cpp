/*
 * Exposes the shop screens' operations to scripts by putting a table of adapters into the script
 * registry. Each adapter converts the script's arguments, calls one ShopMenu method and wraps what
 * comes back as a Value. A registered call passes its argument count through the row's bounds,
 * finds the shop behind the script value, then runs the adapter. The adapters hold no state, so
 * one table serves the base shop class and the five shops alike.
 */
#include "game/town/ShopScript.h"

#include <memory>
#include <string>
#include <vector>

#include "game/menu/MenuName.h"
#include "game/town/ShopMenu.h"
#include "platform/script/ScriptArgs.h"
#include "platform/script/ScriptArgumentError.h"
#include "platform/script/ScriptRegistry.h"

namespace gld {
namespace {

using Args = std::vector<Value>;
using A = ScriptArgs;

// One row of the table. The bounds are applied before run is called, so an adapter may read its
// first minArgs arguments without testing the size, but must supply a default for those after
// them.
struct ShopMethod {
    const char* name;
    std::size_t minArgs, maxArgs;
    // A plain function pointer, so the adapters can't capture anything. fn is the full
    // "class.method" name, passed on to the argument converters.
    Value (*run)(ShopMenu& m, const std::string& fn, const Args& a);
};

// Returns a reference to a single list built on the first call. The registered handlers keep
// references to its rows, so it must stay static and unchanged.
const std::vector<ShopMethod>& shopMethods() {
    static const std::vector<ShopMethod> methods = {
        {"addShopKeeper", 2, 2,
         [](ShopMenu& m, const std::string& fn, const Args& a) {
             m.addShopKeeper(A::string(fn, a, 0), A::string(fn, a, 1));
             return Value();
         }},
        {"createGoldCounter", 0, 0,
         [](ShopMenu& m, const std::string&, const Args&) {
             m.createGoldCounter();
             return Value();
         }},
        {"addSpeechBubble", 0, 2,
         [](ShopMenu& m, const std::string& fn, const Args& a) {
             // Both arguments are passed every time, so the C++ defaults never apply and are
             // repeated here. A script giving only 200 gets a bubble at (200, 270). Keep the
             // numbers equal to those in ShopMenu.h.
             m.addSpeechBubble(A::int32Or(fn, a, 0, 120), A::int32Or(fn, a, 1, 270));
             return Value();
         }},
        {"changeSpeechBubble", 1, 1,
         [](ShopMenu& m, const std::string& fn, const Args& a) {
             m.changeSpeechBubble(A::string(fn, a, 0));
             return Value();
         }},
        {"shopKeeperGreet", 0, 0,
         [](ShopMenu& m, const std::string&, const Args&) {
             m.shopKeeperGreet();
             return Value();
         }},
        {"returnToShopIntro", 0, 1,
         [](ShopMenu& m, const std::string& fn, const Args& a) {
             m.returnToShopIntro(a.empty() ? std::string() : A::string(fn, a, 0));
             return Value();
         }},
        {"summonGuards", 0, 0,
         [](ShopMenu& m, const std::string&, const Args&) {
             m.summonGuards();
             return Value();
         }},
        {"stealItem", 0, 1,
         [](ShopMenu& m, const std::string& fn, const Args& a) {
             // The C++ method has no default level; a script that leaves it out steals at level 0.
             m.stealItem(A::int32Or(fn, a, 0, 0));
             return Value();
         }},
        {"didNotSteal", 0, 0,
         [](ShopMenu& m, const std::string&, const Args&) {
             m.didNotSteal();
             return Value();
         }},
        {"showLuckResult", 2, 2,
         [](ShopMenu& m, const std::string& fn, const Args& a) {
             m.showLuckResult(A::int32(fn, a, 0), A::boolean(fn, a, 1));
             return Value();
         }},
        {"acquireItem", 0, 0,
         [](ShopMenu& m, const std::string&, const Args&) {
             // A virtual call, so the script reaches the override of the actual shop; where there
             // is none, the empty base version does nothing.
             m.acquireItem();
             return Value();
         }},
        {"addShopGroupItem", 3, 3,
         [](ShopMenu& m, const std::string& fn, const Args& a) {
             m.addShopGroupItem(A::int32(fn, a, 0), A::number(fn, a, 1), A::number(fn, a, 2));
             return Value();
         }},
        {"viewGroupItem", 1, 1,
         [](ShopMenu& m, const std::string& fn, const Args& a) {
             m.viewGroupItem(A::int32(fn, a, 0));
             return Value();
         }},
        {"addShopItem", 1, 1,
         [](ShopMenu& m, const std::string& fn, const Args& a) {
             auto pic = m.addShopItem(A::int32(fn, a, 0));
             // The script receives a shared reference to the picture, or an explicit null when no
             // picture was made, which it can test for.
             return pic ? Value(std::static_pointer_cast<ValueObject>(pic)) : Value::null();
         }},
        {"killShopItem", 0, 0,
         [](ShopMenu& m, const std::string&, const Args&) {
             m.killShopItem();
             return Value();
         }},
        {"activateBuyButton", 0, 0,
         [](ShopMenu& m, const std::string&, const Args&) {
             m.activateBuyButton();
             return Value();
         }},
        {"addEquipment", 0, 0,
         [](ShopMenu& m, const std::string&, const Args&) {
             m.addEquipment();
             return Value();
         }},
        {"describeEquipment", 0, 0,
         [](ShopMenu& m, const std::string&, const Args&) {
             m.describeEquipment();
             return Value();
         }},
        {"doTransaction", 0, 3,
         [](ShopMenu& m, const std::string& fn, const Args& a) {
             // Arguments are positional: a lone 50 means 50, "buying" and "gold", and naming a
             // currency requires the second argument too. The returned bool tells the script the
             // outcome.
             return Value(m.doTransaction(A::int32Or(fn, a, 0, 0), a.size() > 1 ? A::string(fn, a, 1) : "buying",
                                          a.size() > 2 ? A::string(fn, a, 2) : "gold"));
         }},
        {"changeEntourage", 1, 1,
         [](ShopMenu& m, const std::string& fn, const Args& a) {
             m.changeEntourage(A::int32(fn, a, 0));
             return Value();
         }},
        {"changeItem", 1, 1,
         [](ShopMenu& m, const std::string& fn, const Args& a) {
             m.changeItem(A::int32(fn, a, 0));
             return Value();
         }},
        {"viewItems", 1, 1,
         [](ShopMenu& m, const std::string& fn, const Args& a) {
             m.viewItems(A::int32(fn, a, 0));
             return Value();
         }},
        {"changeEquipment", 1, 1,
         [](ShopMenu& m, const std::string& fn, const Args& a) {
             m.changeEquipment(A::int32(fn, a, 0));
             return Value();
         }},
        {"viewEquipment", 2, 2,
         [](ShopMenu& m, const std::string& fn, const Args& a) {
             m.viewEquipment(A::string(fn, a, 0), A::int32(fn, a, 1));
             return Value();
         }},
    };
    return methods;
}

}  // namespace

// Adds 24 methods for each of six classes, 144 entries in all. A new shop class must join the list
// below for scripts to call these methods on it.
void registerShopScript() {
    ScriptRegistry& reg = ScriptRegistry::instance();
    // Methods are looked up by the class of the value, so every shop class gets the table.
    for (std::string_view cls : {MenuName::SHOP_MENU, MenuName::WEAPONSMITH_MENU, MenuName::ARMOURY_MENU,
                                 MenuName::TAVERN_MENU, MenuName::ALCHEMIST_MENU, MenuName::SURVIVALIST_MENU}) {
        const std::string className(cls);
        for (const ShopMethod& method : shopMethods()) {
            const std::string fn = className + "." + method.name;
            // The row is captured by reference, which is sound because the table is static; fn is
            // copied because it ends with this loop pass.
            reg.addMethod(className, method.name, [&method, fn](const Value& self, const Args& a) {
                ScriptArgs::count(fn, a, method.minArgs, method.maxArgs);
                // The cast checks the object's real type and gives null for another kind. The
                // shared pointer also keeps the shop alive until the method returns, even if the
                // call closes the screen.
                auto shop = self.isRef() ? std::dynamic_pointer_cast<ShopMenu>(self.ref()) : nullptr;
                if (!shop) throw ScriptArgumentError(fn + ": called on something that is not a shop");
                return method.run(*shop, fn, a);
            });
        }
    }
}

}  // namespace gld
