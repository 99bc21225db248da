#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace gld {

// Which characters typing may put into a text field, from a pattern such as "0-9 A-Z a-z":
// single characters and ranges (a hyphen between two characters; at either end of the pattern a
// hyphen stands for itself), a blank is the blank character. A "^" switches to characters that
// are refused from there on (a leading "^" means every other character is admitted), and a
// backslash makes the next character literal ("\-", "\^", "\\"). The last part of the pattern
// that names a character decides. An empty pattern admits everything. Patterns are UTF-8; a
// malformed byte stands for U+FFFD.
class CharacterRestriction {
public:
    CharacterRestriction() = default;
    explicit CharacterRestriction(std::string_view pattern);

    const std::string& pattern() const { return pattern_; }
    bool restricts() const { return !rules_.empty(); }
    bool admits(char32_t c) const;

private:
    struct Rule {
        char32_t first, last;
        bool admit;
    };
    std::string pattern_;
    std::vector<Rule> rules_;
    bool admitUnnamed_ = false;
};

}  // namespace gld
