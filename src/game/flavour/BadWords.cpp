/*
 * Holds one forbidden-word list shared by the whole program and checks or masks texts against it.
 * The first filter to be made loads the list; each filter then copies it, so a later reload
 * reaches only filters made afterwards. A check lower-cases the text, seeks every entry as a plain
 * substring and, when masking is wanted, passes the lowered text on to the masking step. Loading
 * starts from the title words in code and swaps them for the file's entries only once at least one
 * has proved fit.
 */
#include "game/flavour/BadWords.h"

#include <algorithm>
#include <optional>

#include "game/flavour/FlavourFile.h"
#include "platform/base/Trace.h"
#include "platform/base/Utf8Decoder.h"
#include "platform/text/Utf8.h"
#include "platform/values/Value.h"

namespace gld {

namespace {

constexpr std::string_view kOwner = "BadWords";
// Byte limits that are also letter counts, because fitEntry admits ASCII only.
constexpr std::size_t kMinEntryBytes = 3;
constexpr std::size_t kMaxEntryBytes = 14;
// More entries than this are ignored: each one is sought through the whole text.
constexpr std::size_t kMaxEntries = 4096;
constexpr std::size_t kListedInTrace = 10;
constexpr std::string_view kMask = "***";

// The game's own title words, from Sir to High Lord: the list begins with them, and they stand
// alone when the file cannot be used.
const std::vector<std::string>& titleWords() {
    static const std::vector<std::string> words{"sir",          "hedge knight", "realm knight",
                                                "lord knight",  "seneschal",    "grand marshall",
                                                "grail knight", "lord",         "high lord"};
    return words;
}

struct SharedList {
    bool loaded = false;
    std::vector<std::string> words;
};

// A function-local static is built on the first call, so a filter made while other statics are
// still being set up finds the list ready.
SharedList& store() {
    static SharedList list;
    return list;
}

// Loads at most once by itself: loadList sets the flag even when it fails, so a bad file is not
// read and traced again for every new filter.
const std::vector<std::string>& sharedWords() {
    if (!store().loaded) BadWords::loadList();
    return store().words;
}

// Tests bytes, so any character outside ASCII fails on its first byte. Capitals are refused
// because the search runs over lowered text, where an entry with a capital could never match.
bool fitEntry(const Value& v) {
    if (!v.isString()) return false;
    const std::string& s = v.asString();
    if (s.size() < kMinEntryBytes || s.size() > kMaxEntryBytes) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == ' ' || c == '-'; });
}

// The lower-case partner of a capital, or the character itself.
char32_t lowerOf(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 0x20 : c;
    // Latin-1: À to Þ, without the multiplication sign.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    // Latin Extended-A: capitals and small letters alternate, apart from the dotted and dotless i
    // (İ lowers to two characters, so it is left alone), ĸ, ŉ and ſ.
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return (c % 2 == 0) ? c + 1 : c;
    // The parity is reversed in these two ranges: capitals are odd, so 0x139 becomes 0x13A while
    // 0x13A stays.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
    if (c == 0x178) return 0xFF;  // Ÿ
    // Greek.
    if (c == 0x386) return 0x3AC;
    // The accented capitals do not share one offset with their small letters: 0x388 + 37 is 0x3AD,
    // while 0x38E + 63 below is 0x3CD.
    if (c >= 0x388 && c <= 0x38A) return c + 37;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 63;
    // The gap at 0x3A2 is an unassigned code point.
    if ((c >= 0x391 && c <= 0x3A1) || (c >= 0x3A3 && c <= 0x3AB)) return c + 32;
    // Cyrillic.
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F))
        return (c % 2 == 0) ? c + 1 : c;
    // This capital's partner sits at the far end of the block, which shifts the pairs between them
    // to odd capitals.
    if (c == 0x4C0) return 0x4CF;
    if (c >= 0x4C1 && c <= 0x4CE) return (c % 2 == 1) ? c + 1 : c;
    // Armenian.
    if (c >= 0x531 && c <= 0x556) return c + 48;
    return c;
}

}  // namespace

BadWords::BadWords() : _badWords(sharedWords()) {}

bool BadWords::loadList() {
    SharedList& l = store();
    // The flag and the title words are set before anything can fail, so each early return below
    // leaves a usable list.
    l.loaded = true;
    l.words = titleWords();

    const std::optional<Value> doc = FlavourFile::read(kOwner, dataFile);
    if (!doc) return false;
    const Value list = doc->get("badWords");
    const std::string where = std::string(kOwner) + ": " + std::string(dataFile) + ": ";
    if (!list.isArray()) {
        Trace::line(where + "has no list \"badWords\"; only the title words are forbidden");
        return false;
    }

    bool ok = true;
    std::size_t count = list.length();
    if (count > kMaxEntries) {
        Trace::line(where + "has " + std::to_string(count) + " entries; only the first " + std::to_string(kMaxEntries) +
                    " are used");
        count = kMaxEntries;
        ok = false;
    }
    // Entries gather in a local list, so the title words stay in force until the whole file has
    // been looked through.
    std::vector<std::string> words;
    words.reserve(count);
    std::string unfit;
    std::size_t unfitCount = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Value v = list.at(i);
        if (fitEntry(v)) {
            words.push_back(v.asString());
            continue;
        }
        // Only the first ten positions are written out, but the count goes on, which is how the
        // trace knows to end in ", ...".
        if (unfitCount < kListedInTrace) unfit += (unfit.empty() ? "" : ", ") + std::to_string(i);
        ++unfitCount;
    }
    if (unfitCount > 0) {
        Trace::line(where + "entries " + unfit + (unfitCount > kListedInTrace ? ", ..." : "") +
                    " are not 3 to 14 lower-case letters, blanks and hyphens; they are left out");
        ok = false;
    }
    if (words.empty()) {
        Trace::line(where + "gives no usable entry; only the title words are forbidden");
        return false;
    }
    // The file's entries replace the title words and are not added to them, so a title stays
    // forbidden only if the file covers it too.
    l.words = std::move(words);
    return ok;
}

std::string BadWords::lowerCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Decoder::Step s = Utf8Decoder::next(text, i);
        if (s.valid) {
            Utf8::append(out, lowerOf(s.codePoint));
        } else {
            out.push_back(text[i]);  // a stray byte goes through as it is
        }
        i += s.length;
    }
    return out;
}

std::string BadWords::checkForBadWords(std::string_view str, bool returnName) const {
    const std::string lowered = lowerCase(str);
    // Word boundaries play no part: with "sir" in the list, "Sirius" is found as well.
    const bool found = std::any_of(_badWords.begin(), _badWords.end(),
                                   [&](const std::string& word) { return lowered.find(word) != std::string::npos; });
    if (!found) return std::string(str);
    // An empty input comes back empty too, so an empty result alone does not show that a name was
    // refused.
    if (returnName) return {};
    // The entries match lower case only, so the lowered text is what gets masked and the caller's
    // capitals are lost: "Sir Bob" becomes "*** bob".
    return replaceWithAsterisks(lowered);
}

std::string BadWords::replaceWithAsterisks(std::string_view str) const {
    std::string text(str);
    // List order matters, since each entry works on the result of those before it. In the title
    // words "lord knight" stands ahead of "lord", so it becomes one "***"; the other way round it
    // would leave "*** knight".
    for (const std::string& word : _badWords) {
        if (word.empty()) continue;  // never in the list; guards the scan below
        std::size_t at = text.find(word);
        if (at == std::string::npos) continue;
        std::string masked;
        masked.reserve(text.size());
        std::size_t from = 0;
        while (at != std::string::npos) {
            masked.append(text, from, at - from);
            masked += kMask;
            // The search resumes behind the match in the unmasked text, so a mask is never scanned
            // in this pass. Later passes cannot match across one either, as no entry holds an
            // asterisk.
            from = at + word.size();
            at = text.find(word, from);
        }
        masked.append(text, from, std::string::npos);
        text = std::move(masked);
    }
    return text;
}

}  // namespace gld
