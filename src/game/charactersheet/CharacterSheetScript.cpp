/*
 * Binds three script calls to the character sheet through ScriptRegistry. Each handler checks the
 * argument count first, then converts the script values to C++ objects, and only then acts, so a
 * value of the wrong type throws before anything has changed. The two methods work on the menu
 * passed as self, while the free function touches no menu and only writes GlobalVars.
 */
#include "game/charactersheet/CharacterSheetScript.h"

#include <memory>
#include <string>
#include <vector>

#include "game/charactersheet/CharacterSheetMenu.h"
#include "game/characters/CharacterObject.h"
#include "game/core/GlobalVars.h"
#include "platform/script/ScriptArgs.h"
#include "platform/script/ScriptArgumentError.h"
#include "platform/script/ScriptRegistry.h"

namespace gld {
namespace {

using Args = std::vector<Value>;

// A value that is no reference and a reference to another type both end as a null pointer, so one
// test covers both and the caller never receives null.
template <class T>
std::shared_ptr<T> refAs(const Value& v, const std::string& fn, const char* what) {
    auto object = v.isRef() ? std::dynamic_pointer_cast<T>(v.ref()) : nullptr;
    if (!object) throw ScriptArgumentError(fn + ": wanted " + what);
    return object;
}

}  // namespace

void registerCharacterSheetScript() {
    ScriptRegistry& reg = ScriptRegistry::instance();
    const std::string sheet(MenuName::CHARACTER_SHEET_MENU);
    reg.addMethod(sheet, "changePage", [](const Value& self, const Args& a) {
        const std::string fn = "CharacterSheetMenu.changePage";
        ScriptArgs::count(fn, a, 1, 1);
        refAs<CharacterSheetMenu>(self, fn, "the character sheet")->changePage(ScriptArgs::string(fn, a, 0));
        return Value();
    });
    reg.addMethod(sheet, "changeCharacter", [](const Value& self, const Args& a) {
        const std::string fn = "CharacterSheetMenu.changeCharacter";
        ScriptArgs::count(fn, a, 1, 1);
        auto screen = refAs<CharacterSheetMenu>(self, fn, "the character sheet");
        screen->changeCharacter(refAs<CharacterObject>(a[0], fn, "a knight's record"));
        return Value();
    });
    reg.addFunction("characterSheet.openOnOpponent", [](const Args& a) {
        const std::string fn = "characterSheet.openOnOpponent";
        ScriptArgs::count(fn, a, 1, 1);
        // The conversion runs before the assignment, so a wrong argument throws with all three
        // globals still as they were.
        GlobalVars::villainCharacterObject = refAs<CharacterObject>(a[0], fn, "a knight's record");
        GlobalVars::viewVillain = true;
        GlobalVars::lastCharacterSheetMenuVisited = std::string(CharacterSheetMenu::kStatsPage);
        return Value();
    });
}

}  // namespace gld
