#pragma once
#include <cstddef>

namespace gld {

// The screen classes built into the game. Each registers itself by name where it is defined
// (GLD_REGISTER_SCREEN); naming their registration flags here keeps their object files in the
// link, so every one is registered before the display root asks for a screen.
struct ScreenClasses {
    static constexpr std::size_t kCount = 3;
    // How many of them registered; a missing one is traced.
    static std::size_t checkLinked();
};

}  // namespace gld
