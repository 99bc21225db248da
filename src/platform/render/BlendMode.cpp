/*
 * Keeps the blend modes in one growing table shared by the whole program, where a mode's id is its
 * index. Lookups by name scan the table in order, and lookups by id are range-checked with a
 * fallback, so a bad id still yields something usable. Entries are never removed or reordered,
 * which keeps ids valid once given out.
 */
#include "platform/render/BlendMode.h"

#include "platform/base/Trace.h"

namespace gld {
namespace {
struct Entry {
    std::string name;
    BlendFactors f;
};
std::vector<Entry>& table() {
    using F = BlendFactor;
    // "normal" must stay first: kNormal is 0 and factors() falls back to entry 0. The factors
    // expect premultiplied colours, so "normal" takes the source at One. "erase" adds nothing of
    // the source and keeps 1 - alpha of the destination: a source alpha of 0.25 leaves 0.75 of it.
    static std::vector<Entry> t = {
        {"normal", {F::One, F::OneMinusSrcAlpha, BlendOp::Add, F::One, F::OneMinusSrcAlpha, BlendOp::Add}},
        {"add", {F::One, F::One, BlendOp::Add, F::One, F::One, BlendOp::Add}},
        {"screen", {F::One, F::OneMinusSrcColor, BlendOp::Add, F::One, F::OneMinusSrcAlpha, BlendOp::Add}},
        {"multiply", {F::DstColor, F::OneMinusSrcAlpha, BlendOp::Add, F::One, F::OneMinusSrcAlpha, BlendOp::Add}},
        {"none", {F::One, F::Zero, BlendOp::Add, F::One, F::Zero, BlendOp::Add}},
        {"erase", {F::Zero, F::OneMinusSrcAlpha, BlendOp::Add, F::Zero, F::OneMinusSrcAlpha, BlendOp::Add}},
        {"mask", {F::Zero, F::SrcAlpha, BlendOp::Add, F::Zero, F::SrcAlpha, BlendOp::Add}},
        {"maskinverted", {F::Zero, F::OneMinusSrcAlpha, BlendOp::Add, F::Zero, F::OneMinusSrcAlpha, BlendOp::Add}},
    };
    return t;
}
}  // namespace

// A known name has its factors replaced in place and keeps its id; a new one is appended, the
// first after the eight built-in modes getting id 8. Appending may move the entries, so references
// from name() and factors() must not be held across a registration.
BlendModes::Id BlendModes::registerMode(const std::string& name, const BlendFactors& factors) {
    auto& t = table();
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].name == name) {
            t[i].f = factors;
            return static_cast<Id>(i);
        }
    }
    t.push_back({name, factors});
    return static_cast<Id>(t.size() - 1);
}

std::optional<BlendModes::Id> BlendModes::find(const std::string& name) {
    const auto& t = table();
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i].name == name) return static_cast<Id>(i);
    return std::nullopt;
}

BlendModes::Id BlendModes::byName(const std::string& name) {
    if (name == "auto") return kAuto;
    if (auto id = find(name)) return *id;
    Trace::once("unknown blend mode '" + name + "', drawing it as normal");
    return kNormal;
}

// kAuto has no table entry, so -1 and every other id out of range reads as "auto".
const std::string& BlendModes::name(Id id) {
    static const std::string autoName = "auto";
    const auto& t = table();
    if (id < 0 || static_cast<std::size_t>(id) >= t.size()) return autoName;
    return t[static_cast<std::size_t>(id)].name;
}

const BlendFactors& BlendModes::factors(Id id) {
    const auto& t = table();
    if (id < 0 || static_cast<std::size_t>(id) >= t.size()) return t[0].f;
    return t[static_cast<std::size_t>(id)].f;
}

int BlendModes::count() { return static_cast<int>(table().size()); }

}  // namespace gld
