/*
 * Cuts text into characters by stepping Utf8Decoder from sequence to sequence, leaving the rules
 * of well-formed UTF-8 to it.
 */
#include "platform/script/ScriptUtf8.h"

#include "platform/base/Utf8Decoder.h"

namespace gld {

std::vector<std::string> ScriptUtf8::split(std::string_view text, bool* valid) {
    std::vector<std::string> out;
    bool ok = true;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Decoder::Step step = Utf8Decoder::next(text, i);
        const std::size_t n = step.length;
        // One bad step clears the flag for good, but splitting goes on.
        ok = ok && step.valid;
        out.emplace_back(text.substr(i, n));
        i += n;
    }
    if (valid) *valid = ok;
    return out;
}

bool ScriptUtf8::isValid(std::string_view text) { return Utf8Decoder::isWellFormed(text); }

}  // namespace gld
