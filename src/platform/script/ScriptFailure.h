#pragma once
#include <string>

namespace gld {

// Why a scripted run stops: the exit code and the two halves of the diagnostic
// "FILE:LINE: unmet|error: wanted ..., found ...". Used inside the script module.
struct ScriptFailure {
    int exitCode = 2;
    std::string wanted;
    std::string found;
};

}  // namespace gld
