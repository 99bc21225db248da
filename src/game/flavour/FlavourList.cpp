/*
 * Keeps a list of texts whose length is fixed at construction, whatever the data file holds.
 * Loading and falling back both overwrite the entries in place and never resize them, so an index
 * that was valid stays valid. Each text from the file must pass the fitness test; a slot without a
 * fit text is filled from the reserve by its own index.
 */
#include "game/flavour/FlavourList.h"

#include <utility>

#include "platform/base/Trace.h"
#include "platform/base/Utf8Decoder.h"

namespace gld {

namespace {

// At most this many entry numbers are listed in one trace line.
constexpr std::size_t kListedInTrace = 10;

// Static because reserveFor returns a reference, which must outlive the call.
const std::string& placeholderText() {
    static const std::string text = "...";
    return text;
}

}  // namespace

FlavourList::FlavourList(std::string name, std::size_t count, std::vector<std::string> reserve, Rules rules)
    : name_(std::move(name)), reserve_(std::move(reserve)), rules_(rules) {
    // At least one entry must exist, or front() and back() in at() would have nothing to return.
    if (count == 0) count = 1;
    entries_.resize(count);
    useReserve();
}

// The reserve repeats when it is shorter than the list: with 3 reserve texts, entry 7 takes text 7
// % 3 = 1.
const std::string& FlavourList::reserveFor(std::size_t index) const {
    return reserve_.empty() ? placeholderText() : reserve_[index % reserve_.size()];
}

void FlavourList::useReserve() {
    for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i] = reserveFor(i);
}

// The reference points into the list itself, so a later load or useReserve changes the text behind
// it.
const std::string& FlavourList::at(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < entries_.size())
        return entries_[static_cast<std::size_t>(index)];
    Trace::line(name_ + ": there is no entry " + std::to_string(index) + " among " + std::to_string(entries_.size()));
    return index < 0 ? entries_.front() : entries_.back();
}

bool FlavourList::fits(std::string_view text) const {
    // The limit counts bytes, not characters: 64 bytes hold only 32 two-byte letters.
    if (text.empty() || text.size() > rules_.maxBytes) return false;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Decoder::Step s = Utf8Decoder::next(text, i);
        if (!s.valid) return false;
        const char32_t c = s.codePoint;
        // Covers the ASCII controls, DEL with the C1 controls, and the Unicode line and paragraph
        // separators, which would break a line without being '\n'.
        const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
        if (control && !(c == '\n' && rules_.lineBreaks)) return false;
        i += s.length;
    }
    return true;
}

bool FlavourList::load(const Value& doc, std::string_view owner, std::string_view file) {
    const std::string where = std::string(owner) + ": " + std::string(file) + ": ";
    const Value list = doc.get(name_);
    if (!list.isArray()) {
        Trace::line(where + "has no list \"" + name_ + "\"; using the reserve");
        useReserve();
        return false;
    }

    bool complete = true;
    const std::size_t given = list.length();
    if (given != entries_.size()) {
        Trace::line(where + "\"" + name_ + "\" has " + std::to_string(given) + (given == 1 ? " entry" : " entries") +
                    ", not " + std::to_string(entries_.size()) +
                    (given < entries_.size() ? "; the reserve fills the rest" : "; the rest are ignored"));
        complete = false;
    }

    std::string unfit;
    std::size_t unfitCount = 0;
    // Runs over the list's own count, not the file's. With 5 entries and 3 given, entries 3 and 4
    // take the reserve and are not listed as unfit, since the length trace above already covers
    // them.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Value v = i < given ? list.at(i) : Value();
        if (i < given && v.isString() && fits(v.asString())) {
            entries_[i] = v.asString();
            continue;
        }
        entries_[i] = reserveFor(i);
        if (i >= given) continue;  // already traced as missing
        if (unfitCount < kListedInTrace) unfit += (unfit.empty() ? "" : ", ") + std::to_string(i);
        ++unfitCount;
    }
    if (unfitCount > 0) {
        Trace::line(where + "\"" + name_ + "\" entries " + unfit + (unfitCount > kListedInTrace ? ", ..." : "") +
                    " (counting from 0) are not fit texts; the reserve stands in for them");
        complete = false;
    }
    return complete;
}

}  // namespace gld
