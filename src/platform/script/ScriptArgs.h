#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/values/Value.h"

namespace gld {

// Argument checks for the callables in ScriptRegistry: each throws ScriptArgumentError naming
// the function and the argument (counted from 1), so a script gets a clear script error.
class ScriptArgs {
public:
    static void count(std::string_view fn, const std::vector<Value>& args, std::size_t min, std::size_t max);
    static double number(std::string_view fn, const std::vector<Value>& args, std::size_t i);
    // A whole number from -2^53 to 2^53.
    static std::int64_t integer(std::string_view fn, const std::vector<Value>& args, std::size_t i);
    // A whole number that fits a 32-bit int; the second form gives `fallback` when the argument is absent.
    static int int32(std::string_view fn, const std::vector<Value>& args, std::size_t i);
    static int int32Or(std::string_view fn, const std::vector<Value>& args, std::size_t i, int fallback);
    static std::string string(std::string_view fn, const std::vector<Value>& args, std::size_t i);
    static bool boolean(std::string_view fn, const std::vector<Value>& args, std::size_t i);
};

}  // namespace gld
