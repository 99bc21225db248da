/*
 * Keeps a map from screen class names to factories and builds screens by looking a name up in it.
 * GLD_REGISTER_SCREEN fills the map from static initializers; a later create call finds the
 * factory and hands it the caller's context.
 */
#include "game/menu/MenuName.h"

#include <map>
#include <string>

#include "game/menu/BaseMenu.h"
#include "game/menu/ScreenContext.h"
#include "platform/base/Trace.h"

namespace gld {

namespace {

// The map is built on first use, so a static initializer in another source file can register a
// screen whatever order the files are initialized in. std::less<> lets find take a string_view
// without building a string.
std::map<std::string, MenuName::Factory, std::less<>>& registry() {
    static std::map<std::string, MenuName::Factory, std::less<>> r;
    return r;
}

}  // namespace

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

std::shared_ptr<BaseMenu> MenuName::create(std::string_view name, const ScreenContext& context) {
    auto it = registry().find(name);
    if (it == registry().end()) {
        Trace::line("no screen class is named \"" + std::string(name) + "\"");
        return nullptr;
    }
    return it->second(context);
}

}  // namespace gld
