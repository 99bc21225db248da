#pragma once
#include <string>
#include <string_view>

namespace gld {

// The system clipboard's text: SDL's clipboard while SDL's video runs (a window is open), else a
// clipboard of the process's own (headless runs and tests, which never touch the desktop's).
class Clipboard {
public:
    // Text longer than this is cut (at a character boundary) as it is read.
    static constexpr std::size_t kMaxBytes = 1 << 20;

    static std::string text();
    static void setText(std::string_view text);
};

}  // namespace gld
