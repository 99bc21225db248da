/*
 * Answers a deed's index with its two texts and its kind. The texts come from a data file, read at
 * the first valid lookup unless setupTome or loadTexts ran earlier, and sit in one store shared by
 * all callers. The kinds are compiled in, and the file can't change them.
 */
#include "game/tomes/tomeOfNobleDeeds.h"

#include <optional>

#include "game/tomes/TomeDataFile.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

// Too many entries in the included list fail to compile, but missing ones are silently filled with
// 0.
constexpr std::array<int, tomeOfNobleDeeds::kDeedCount> kKinds{
#include "game/tomes/NobleDeedKinds.inc"
};

struct DeedTexts {
    std::string deed, mishap;
};

struct Store {
    std::array<DeedTexts, tomeOfNobleDeeds::kDeedCount> deeds{};
    bool loaded = false;
};

Store& store() {
    static Store s;
    return s;
}

}  // namespace

// Needs no loaded texts. An index out of range counts as LUCK.
int tomeOfNobleDeeds::kindOf(int index) {
    if (index < 0 || index >= kDeedCount) return LUCK;
    return kKinds[static_cast<std::size_t>(index)];
}

Value tomeOfNobleDeeds::getDeed(int index, bool getMaxDeeds) {
    // Answered before the index is looked at, with two elements instead of three.
    if (getMaxDeeds) return Value::array({Value(kDeedCount), Value(false)});
    if (index < 0 || index >= kDeedCount) {
        Trace::line("tomeOfNobleDeeds: there is no deed " + std::to_string(index));
        return Value::array({Value(""), Value(""), Value(LUCK)});
    }
    if (!store().loaded) setupTome();
    const DeedTexts& t = store().deeds[static_cast<std::size_t>(index)];
    return Value::array({Value(t.deed), Value(t.mishap), Value(kindOf(index))});
}

void tomeOfNobleDeeds::loadTexts(const Value& document) {
    Store& s = store();
    // Cleared and marked loaded before any check, so a bad document leaves blanks, not old texts,
    // and getDeed doesn't reread the file each time.
    s.deeds = {};
    s.loaded = true;
    const Value list = document.isObject() ? document.get("deeds") : Value();
    if (!list.isArray()) {
        Trace::line(
            "tomeOfNobleDeeds: the deeds' texts must be an object with a list \"deeds\"; every deed is left blank");
        return;
    }
    if (list.length() != static_cast<std::size_t>(kDeedCount))
        Trace::line("tomeOfNobleDeeds: " + std::to_string(list.length()) + " deeds in the texts, 123 expected");
    // Surplus entries are ignored, and deeds beyond a short list stay blank.
    const std::size_t n = std::min(list.length(), static_cast<std::size_t>(kDeedCount));
    for (std::size_t i = 0; i < n; ++i) {
        const Value e = list.at(i);
        const Value deed = e.isObject() ? e.get("deed") : Value();
        const Value mishap = e.isObject() ? e.get("mishap") : Value();
        const Value kind = e.isObject() ? e.get("kind") : Value();
        if (!deed.isString() || !mishap.isString()) {
            Trace::line("tomeOfNobleDeeds: deed " + std::to_string(i) + " lacks its texts; it is left blank");
            // Skipping keeps later deeds at their own index.
            continue;
        }
        if (!kind.isInt() || kind.asInt() != kKinds[i])
            Trace::line("tomeOfNobleDeeds: deed " + std::to_string(i) +
                        " names another kind than its own; the kind stays");
        s.deeds[i] = {deed.asString(), mishap.asString()};
    }
}

void tomeOfNobleDeeds::setupTome() {
    const auto parsed = TomeDataFile::read(kDataFile, "tomeOfNobleDeeds", kMaxFileBytes);
    // A failed read becomes an empty Value, which loadTexts turns into blank deeds.
    loadTexts(parsed ? *parsed : Value());
}

}  // namespace gld
