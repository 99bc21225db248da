#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace gld {

// The developer console. The game never shows errors to the player: it traces and goes on.
// Lines go to standard error; tests may install a sink to read them.
class Trace {
public:
    using Sink = std::function<void(std::string_view)>;

    static void line(std::string_view text);
    // Prints a given text only once per run (for "renderer refused X" style notices).
    static void once(std::string_view text);
    // Replaces the sink (nullptr restores standard error). Returns the previous sink.
    static Sink setSink(Sink sink);
    static void setQuiet(bool quiet);
};

}  // namespace gld
