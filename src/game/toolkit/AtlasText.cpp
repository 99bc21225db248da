/*
 * Escapes the five characters XML reserves, one at a time in a single pass, so the ampersands it
 * writes are not escaped again: "A&B" becomes "A&amp;B".
 */
#include "game/toolkit/AtlasText.h"

namespace gld {

std::string AtlasText::attribute(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '\'': out += "&apos;"; break;
            case '"': out += "&quot;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace gld
