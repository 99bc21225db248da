/*
 * Compiles a pattern into an ordered list of inclusive code point ranges, each admitting or
 * refusing, and answers for single characters from it. The constructor parses once, first settling
 * which characters are escaped and then reading ranges; the query searches the resulting rules
 * from the back.
 */
#include "platform/display/CharacterRestriction.h"

#include "platform/display/TypedText.h"

namespace gld {

CharacterRestriction::CharacterRestriction(std::string_view pattern) : pattern_(pattern) {
    const std::u32string cps = TypedText::codePoints(pattern);
    if (cps.empty()) return;
    // Marks each code point of the pattern as literal (escaped) or not.
    struct Item {
        char32_t c;
        bool literal;
    };
    std::vector<Item> items;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        if (cps[i] == U'\\' && i + 1 < cps.size()) {
            items.push_back({cps[++i], true});
        } else {
            items.push_back({cps[i], false});
        }
    }
    bool admit = true;
    // Only a leading "^" changes the fallback: "^0-9" admits "x", while "a-z^q" still refuses "5".
    if (!items.empty() && !items[0].literal && items[0].c == U'^') admitUnnamed_ = true;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (!it.literal && it.c == U'^') {
            admit = !admit;
            continue;
        }
        // A range: this character, an unescaped hyphen, and a character after it.
        if (i + 2 < items.size() && !items[i + 1].literal && items[i + 1].c == U'-' &&
            (items[i + 2].literal || items[i + 2].c != U'^')) {
            char32_t a = it.c, b = items[i + 2].c;
            if (b < a) std::swap(a, b);
            rules_.push_back({a, b, admit});
            // Skips the hyphen and the end character, so "a-c-e" gives the range a to c, then a
            // plain hyphen and "e".
            i += 2;
            continue;
        }
        rules_.push_back({it.c, it.c, admit});
    }
}

bool CharacterRestriction::admits(char32_t c) const {
    if (rules_.empty()) return true;
    for (std::size_t i = rules_.size(); i-- > 0;) {
        const Rule& r = rules_[i];
        if (c >= r.first && c <= r.last) return r.admit;
    }
    return admitUnnamed_;
}

}  // namespace gld
