#pragma once
#include <stdexcept>
#include <string>

namespace gld {

// Thrown by a function, method, constructor or root setter reached from a script when an argument
// has the wrong type or count. Scripted play reports it as a script error (exit 2); any other
// exception that escapes a called function is reported as an escaped exception (exit 3).
class ScriptArgumentError : public std::runtime_error {
public:
    explicit ScriptArgumentError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace gld
