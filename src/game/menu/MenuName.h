#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "game/core/ScreenNames.h"

namespace gld {

class BaseMenu;
struct ScreenContext;

// The name of every screen (the constants of ScreenNames) and the registry of screen classes by
// name. A screen's name is the name of its class, and navigation is always by name: no screen
// constructs another. Each screen class registers itself once, beside its definition
// (GLD_REGISTER_SCREEN); a screen that is not built is not registered, and a name that is not
// registered creates nothing. The registry hands every screen it makes the context it is given.
struct MenuName : ScreenNames {
    using Factory = std::function<std::shared_ptr<BaseMenu>(const ScreenContext& context)>;
    // Registers a screen class under its name; a second registration of a name is traced and
    // refused. Returns whether it was taken.
    static bool registerScreen(std::string_view name, Factory factory);
    // Takes a registration away (tests).
    static void unregisterScreen(std::string_view name);
    static bool isRegistered(std::string_view name);
    // The factory registered under a name; empty when there is none (tests stand in for screens).
    static Factory factory(std::string_view name);
    // A new screen of that class, made with `context` (it has made itself current unless it is the
    // character sheet), or null, with a trace naming it, when no class has that name.
    static std::shared_ptr<BaseMenu> create(std::string_view name, const ScreenContext& context);
};

}  // namespace gld

// Registers a screen class under its own name; write it once, beside the class's definition, and
// name the class once in the display root's screen list (root/ScreenClasses.h) so that the
// linker keeps it.
#define GLD_REGISTER_SCREEN(Class)                                                                          \
    namespace gld::screen_registration {                                                                    \
    extern const bool Class##_registered;                                                                   \
    const bool Class##_registered = ::gld::MenuName::registerScreen(                                        \
        #Class, [](const ::gld::ScreenContext& context) { return ::gld::BaseMenu::make<Class>(context); }); \
    }
