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

    // A platform call whose failure the game ignores by design: what it throws is traced as
    // "<what> failed: ..." and the game goes on. Not counted as a swallowed error. True when it ran.
    template <class F>
    static bool attempt(std::string_view what, F&& f) {
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            failed(what, e.what());
        } catch (...) {
            failed(what, {});
        }
        return false;
    }

    // The shell installs its uncaught-error handler here. It runs after the trace line.
    static void setHandler(Handler h);
    // Number of exceptions swallowed since the start of the run (scripted play reads it).
    static std::uint64_t swallowedCount();
    static void resetCount();

private:
    static void swallowed(std::string_view where, std::string_view what);
    static void failed(std::string_view what, std::string_view why);
};

}  // namespace gld
