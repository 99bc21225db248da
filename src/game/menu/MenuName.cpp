#include "game/menu/MenuName.h"

#include <map>

#include "game/menu/BaseMenu.h"
#include "platform/base/Trace.h"

namespace gld {

namespace {

std::map<std::string, MenuName::Factory, std::less<>>& registry() {
    static std::map<std::string, MenuName::Factory, std::less<>> r;
    return r;
}

}  // namespace

const std::vector<std::string_view>& MenuName::all() {
    static const std::vector<std::string_view> names{
        MAIN_MENU,         LOADGAME_MENU,        CREDITS_MENU,        NAME_CHARACTER_MENU, CREATE_CHARACTER_MENU,
        INTRO_MENU,        CONGRATULATIONS_MENU, LEVELUP_MENU,        UPGRADE_HORSE_MENU,  NICKNAME_MENU,
        TOWN_MENU,         SHOP_MENU,            ADVENTURE_MENU,      COMPETE_MENU,        TOURNAMENT_MENU,
        WIN_TOURNAMENT_MENU, WEAPONSMITH_MENU,   ARMOURY_MENU,        ALCHEMIST_MENU,      SURVIVALIST_MENU,
        TAVERN_MENU,       CHARACTER_SHEET_MENU, JOUST_MENU,          ARENA_MENU,          BATTLE_INTRO_MENU,
        BOSS_BATTLE_MENU,  ARCHERY_MENU,         END_GAME_MENU,       QUEST_MENU,          SLEEP_MENU,
        FISHING_MENU,      CASTLE_MENU,          SPLASH_SCREEN_MENU,  KING_GIFT_MENU,      WIN_GAME_MENU,
        OUTRO_MENU,        DUNGEON_PREVIEW_MENU, MAGIC_CUPS_MENU};
    return names;
}

bool MenuName::registerScreen(std::string_view name, Factory factory) {
    if (!factory) return false;
    auto [it, added] = registry().try_emplace(std::string(name), std::move(factory));
    (void)it;
    if (!added) Trace::line("screen class " + std::string(name) + " is registered twice; the first stays");
    return added;
}

void MenuName::unregisterScreen(std::string_view name) {
    auto it = registry().find(name);
    if (it != registry().end()) registry().erase(it);
}

bool MenuName::isRegistered(std::string_view name) { return registry().find(name) != registry().end(); }

MenuName::Factory MenuName::factory(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? Factory() : it->second;
}

std::shared_ptr<BaseMenu> MenuName::create(std::string_view name) {
    auto it = registry().find(name);
    if (it == registry().end()) {
        Trace::line("no screen class is named \"" + std::string(name) + "\"");
        return nullptr;
    }
    return it->second();
}

}  // namespace gld
