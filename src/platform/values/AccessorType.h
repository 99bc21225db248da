/*
 * Names the strings that select accessors by access; they are compile-time views of literals, so
 * copies stay valid throughout the run.
 */
#pragma once
#include <string_view>

namespace gld {

// The accessor filters of getClassVariables.
struct AccessorType {
    static constexpr std::string_view READ_WRITE = "readwrite";
    static constexpr std::string_view READ_ONLY = "readonly";
    static constexpr std::string_view WRITE_ONLY = "writeonly";
    static constexpr std::string_view NONE = "";
    static constexpr std::string_view ALL = "all";
};

}  // namespace gld
