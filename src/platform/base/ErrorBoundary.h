#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

namespace gld {

// Every callback that the loop dispatches runs inside guard(): an exception that escapes it is
// traced and swallowed, the handler (the shell's catchError) is told, and the game goes on.
class ErrorBoundary {
public:
    using Handler = std::function<void(std::string_view what)>;

    template <class F>
    static void guard(std::string_view where, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            swallowed(where, e.what());
        } catch (...) {
            swallowed(where, "unknown exception");
        }
    }

    // The shell installs its uncaught-error handler here. It runs after the trace line.
    static void setHandler(Handler h);
    // Number of exceptions swallowed since the start of the run (scripted play reads it).
    static std::uint64_t swallowedCount();
    static void resetCount();

private:
    static void swallowed(std::string_view where, std::string_view what);
};

}  // namespace gld
