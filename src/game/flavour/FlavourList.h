#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/values/Value.h"

namespace gld {

// One constant list of flavour texts with a fixed number of entries. The texts come from a data
// file; a small reserve written in code stands in for every entry the file cannot give, so the
// list always holds exactly its count of fit texts and the draws of the rules never change with
// the file's contents.
class FlavourList {
public:
    // What an entry may hold: at most maxBytes bytes of well-formed UTF-8, no control characters
    // (a line break only when lineBreaks is set), and never empty.
    struct Rules {
        std::size_t maxBytes = 64;
        bool lineBreaks = false;
    };

    // `count` must be at least 1 and `reserve` must hold at least one fit text.
    FlavourList(std::string name, std::size_t count, std::vector<std::string> reserve, Rules rules);

    const std::string& name() const { return name_; }
    std::size_t size() const { return entries_.size(); }
    // The highest index, for draws from 0 or 1 to the end of the list.
    int lastIndex() const { return static_cast<int>(entries_.size()) - 1; }
    const std::vector<std::string>& entries() const { return entries_; }

    // The entry at `index`. An index past either end reads the nearest end and traces.
    const std::string& at(int index) const;

    // Takes the list from the member of `doc` named after the list. A missing member, a list of
    // the wrong length and unfit entries are traced, naming `owner`, the file and the list; the
    // entries the file did give are kept and the rest come from the reserve. True when the file
    // gave every entry.
    bool load(const Value& doc, std::string_view owner, std::string_view file);

    // Every entry from the reserve again (for a file that could not be read at all).
    void useReserve();

    // True when `text` keeps the rules.
    bool fits(std::string_view text) const;

private:
    const std::string& reserveFor(std::size_t index) const;

    std::string name_;
    std::vector<std::string> reserve_;
    Rules rules_;
    std::vector<std::string> entries_;
};

}  // namespace gld
