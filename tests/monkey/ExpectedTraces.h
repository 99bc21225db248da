#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace gld::monkey {

// The trace lines a monkey run may meet on a screen, each with its reason, read from a list file
// of lines "Screen<TAB>text<TAB>reason" ("*" for every screen). A trace line is expected when it
// contains the entry's text; any other line fails the run.
class ExpectedTraces {
public:
    struct Entry {
        std::string screen;
        std::string text;
        std::string reason;
    };

    // Reads the list; a line without the three fields is refused with its number in `error`.
    static bool load(const std::string& path, ExpectedTraces& out, std::string& error);

    bool expected(std::string_view screen, std::string_view traceLine) const;
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace gld::monkey
