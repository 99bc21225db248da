#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/script/ScriptCommand.h"

namespace gld {

// Reads a whole script before anything runs. The first syntax error or unknown command stops the
// parse and is reported with its line (counted from 1).
class ScriptParser {
public:
    struct Error {
        int line = 0;
        std::string wanted;
        std::string found;
    };
    struct Result {
        std::vector<ScriptCommand> commands;
        std::optional<Error> error;
    };

    static Result parse(std::string_view text);

    // Frames that `wait MS` runs: ceil(MS x 60 / 1000).
    static std::int64_t framesForMs(double ms);
};

}  // namespace gld
