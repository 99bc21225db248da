#pragma once
#include <string>

namespace gld {

// One way a clip file breaks the clip convention.
struct ClipIssue {
    std::string file;     // as given to the checker
    std::string message;  // what is wrong, in a sentence

    std::string line() const { return file + ": " + message; }
};

}  // namespace gld
