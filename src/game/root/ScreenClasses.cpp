/*
 * Expands the one list of screens twice: into extern declarations of their registration flags, and
 * into a table of names and flag addresses. checkLinked() then reads each flag at run time, traces
 * those that are false and returns how many are true.
 */
#include "game/root/ScreenClasses.h"

#include <array>
#include <string>

#include "platform/base/Trace.h"

namespace gld {

namespace screen_registration {
// Each flag needs a definition in this namespace elsewhere; a listed screen without one fails at
// link time.
#define GLD_DECLARE_SCREEN(Class) extern const bool Class##_registered;
GLD_SCREEN_CLASSES(GLD_DECLARE_SCREEN)
#undef GLD_DECLARE_SCREEN
}  // namespace screen_registration

std::size_t ScreenClasses::checkLinked() {
    struct Entry {
        const char* name;
        const bool* registered;
    };
#define GLD_SCREEN_ENTRY(Class) Entry{#Class, &screen_registration::Class##_registered},
    static const std::array<Entry, kCount> entries{{GLD_SCREEN_CLASSES(GLD_SCREEN_ENTRY)}};
#undef GLD_SCREEN_ENTRY
    std::size_t n = 0;
    for (const Entry& e : entries) {
        if (*e.registered) ++n;
        else Trace::line(std::string("screen class ") + e.name + " is not registered");
    }
    return n;
}

}  // namespace gld
