/*
 * Loads the list of tolerated trace lines and matches traces against it. load() fills the entries
 * in file order, and expected() scans them until one fits both the screen and the text.
 */
#include "ExpectedTraces.h"

#include <fstream>
#include <sstream>

namespace gld::monkey {

bool ExpectedTraces::load(const std::string& path, ExpectedTraces& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    // Cleared only once the file is open: an unreadable file leaves `out` as it was, while a
    // malformed line leaves the entries read before it.
    out.entries_.clear();
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream ss(line);
        std::string f;
        while (std::getline(ss, f, '\t')) fields.push_back(f);
        // A fourth field is refused too, so a reason cannot contain a tab.
        if (fields.size() != 3 || fields[0].empty() || fields[1].empty() || fields[2].empty()) {
            error = path + ":" + std::to_string(number) + ": wanted screen, text and reason separated by tabs";
            return false;
        }
        out.entries_.push_back({fields[0], fields[1], fields[2]});
    }
    return true;
}

bool ExpectedTraces::expected(std::string_view screen, std::string_view traceLine) const {
    for (const Entry& e : entries_) {
        if (e.screen != "*" && e.screen != screen) continue;
        if (traceLine.find(e.text) != std::string_view::npos) return true;
    }
    return false;
}

}  // namespace gld::monkey
