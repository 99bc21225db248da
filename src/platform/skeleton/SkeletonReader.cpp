/*
 * Turns the JSON text of a skeleton file into a SkeletonSet, with frames turned into seconds,
 * degrees into radians and bone names into indexes. readFile finds the file and hands its text to
 * read, which checks format and version, gathers texture and armature names into a Reading, then
 * builds the armatures one by one through armatureOf. The helpers report bad input by throwing
 * Fault: caught around one armature it costs that armature, caught further out it costs the whole
 * set. The names must be gathered before the first armature is built, and dropBrokenNesting must
 * run last, because it needs to know which armatures survived.
 */
#include "platform/skeleton/SkeletonReader.h"

#include <cmath>
#include <numbers>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/base/Trace.h"
#include "platform/skeleton/SkeletonLimits.h"
#include "platform/values/Json.h"

namespace gld {
namespace {

constexpr std::string_view kFormat = "gld-skeleton";
constexpr std::int64_t kVersion = 1;

// A fault in one armature: it is left out.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Cuts the text at 64 bytes, so an overlong name from the file cannot flood a trace line.
std::string inQuotes(std::string_view s) { return "\"" + std::string(s.substr(0, 64)) + "\""; }

// The bytes are compared as unsigned char so that the bytes of UTF-8 letters (0x80 and up) count
// as large and pass; as signed values they would be negative and fall under the 0x20 test for
// control characters.
bool validName(std::string_view s) {
    if (s.empty() || s.size() > SkeletonLimits::kMaxNameBytes) return false;
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

const ObjectData& objectOf(const Value& v, const std::string& what) {
    const ObjectData* o = v.objectData();
    if (!o) throw Fault(what + " is not an object");
    return *o;
}

// The limit is tested here, before a caller reserves memory for the entries or walks them.
const ArrayData& listOf(const Value& v, const std::string& what, std::size_t limit) {
    const ArrayData* a = v.arrayData();
    if (!a) throw Fault(what + " is not a list");
    if (a->dense.size() > limit) throw Fault(what + " holds more than " + std::to_string(limit) + " entries");
    return *a;
}

// Both bounds are allowed values. The finiteness test is needed besides them: NaN compares false
// with lo and with hi, so it would slip through the range test alone.
double number(const Value& v, const std::string& what, double lo, double hi) {
    if (!v.isNumber()) throw Fault(what + " is not a number");
    const double d = v.asDouble();
    if (!std::isfinite(d) || d < lo || d > hi) throw Fault(what + " is out of range");
    return d;
}

// An optional member: `fallback` when it is absent, a fault when it has the wrong type.
double numberOr(const ObjectData& o, std::string_view key, double fallback, const std::string& what, double lo,
                double hi) {
    // Only a missing key gives the fallback. A member that holds null goes on to number() and is a
    // fault, unlike in nameOf, where null counts as absent.
    const Value* v = o.find(key);
    if (!v) return fallback;
    return number(*v, what + "." + std::string(key), lo, hi);
}

// An empty result means the name was not given. It cannot be confused with a name in the file,
// because validName refuses the empty string and so "" is a fault.
std::string nameOf(const ObjectData& o, std::string_view key, const std::string& what, bool required) {
    const Value* v = o.find(key);
    if (!v || v->isNull()) {
        if (required) throw Fault(what + " has no " + std::string(key));
        return {};
    }
    if (!v->isString() || !validName(v->asString())) throw Fault(what + "." + std::string(key) + " is not a name");
    return v->asString();
}

// A curve is the text "linear" or "step", or a list of four numbers x1, y1, x2, y2. "linear"
// returns the KeyCurve untouched, so it relies on that being the default kind, just as a key
// without a curve does.
KeyCurve curveOf(const Value& v, const std::string& what) {
    KeyCurve c;
    if (v.isString()) {
        if (v.asString() == "linear") return c;
        if (v.asString() == "step") {
            c.kind = KeyCurve::Kind::Step;
            return c;
        }
        throw Fault(what + " names no curve");
    }
    const ArrayData& a = listOf(v, what, 4);
    // listOf has already refused more than four entries, so this catches the shorter lists before
    // they are indexed.
    if (a.dense.size() != 4) throw Fault(what + " is not four numbers");
    c.kind = KeyCurve::Kind::Bezier;
    // The two x values stay within 0 to 1, which keeps time from running backwards along the curve
    // and gives one value for each moment. The y values may leave that span, so a curve can
    // overshoot its keys.
    c.x1 = number(a.dense[0], what, 0, 1);
    c.y1 = number(a.dense[1], what, -10, 10);
    c.x2 = number(a.dense[2], what, 0, 1);
    c.y2 = number(a.dense[3], what, -10, 10);
    return c;
}

// What the armatures of one file are checked against. read() fills it completely before the first
// armatureOf call, and it is only read from then on.
struct Reading {
    std::string set;
    double frameRate = 60;
    std::set<std::string, std::less<>> textures;
    std::set<std::string, std::less<>> armatureNames;
};

// Builds one channel from a list of [time, value] or [time, value, curve] entries. The bounds lo
// and hi apply to the number as the file states it, so for a rotation they are degrees. An empty
// list is accepted and gives a channel without keys.
Channel channelOf(const Value& v, const std::string& what, const Reading& r, double lengthFrames, double lo, double hi,
                  bool degrees) {
    const ArrayData& keys = listOf(v, what, SkeletonLimits::kMaxKeys);
    std::vector<TimelineKey> out;
    out.reserve(keys.dense.size());
    for (std::size_t i = 0; i < keys.dense.size(); ++i) {
        const std::string kw = what + "[" + std::to_string(i) + "]";
        const ArrayData& k = listOf(keys.dense[i], kw, 3);
        if (k.dense.size() < 2) throw Fault(kw + " is not [time, value]");
        TimelineKey key;
        const double frame = number(k.dense[0], kw + " time", 0, lengthFrames);
        // The file counts time in frames and the data holds seconds: at a frame rate of 60, frame
        // 30 becomes 0.5. The division is sound because read() accepts no frame rate below 1.
        key.time = frame / r.frameRate;
        key.value = number(k.dense[1], kw + " value", lo, hi);
        if (degrees) key.value *= std::numbers::pi / 180.0;
        if (k.dense.size() == 3) key.curve = curveOf(k.dense[2], kw + " curve");
        // Times must rise strictly, so two keys at the same time are a fault too; no span between
        // neighbouring keys then has zero length.
        if (!out.empty() && !(key.time > out.back().time)) throw Fault(kw + " does not come after the key before it");
        out.push_back(key);
    }
    return Channel(std::move(out));
}

// The bones in an order where every parent comes before its children (file order otherwise).
std::vector<BoneData> orderedBones(std::vector<BoneData> bones, const std::vector<std::string>& parents,
                                   const std::string& what) {
    // Names are mapped to file positions first, so a bone may name a parent that stands later in
    // the file. A repeated name is a fault because parents and timelines find bones by name alone.
    std::map<std::string, std::size_t, std::less<>> byName;
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (!byName.emplace(bones[i].name, i).second)
            throw Fault(what + ": bone " + inQuotes(bones[i].name) + " twice");
    }
    // Holds file positions, not final ones; -1 marks a bone without a parent. The translation to
    // final indexes happens when a bone is placed.
    std::vector<int> parentOf(bones.size(), -1);
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (parents[i].empty()) continue;
        auto it = byName.find(parents[i]);
        if (it == byName.end())
            throw Fault(what + ": bone " + inQuotes(bones[i].name) + " has an unknown parent " + inQuotes(parents[i]));
        parentOf[i] = static_cast<int>(it->second);
    }
    std::vector<int> placed(bones.size(), -1);  // new index
    std::vector<BoneData> out;
    out.reserve(bones.size());
    std::vector<char> visiting(bones.size(), 0);
    // Iterative walk up the parent chain: a chain longer than the bone count is a cycle.
    for (std::size_t i = 0; i < bones.size(); ++i) {
        // Collects the bones from this one up to the nearest placed ancestor or the root. With
        // hand (parent arm) at 0 and arm (no parent) at 1, the walk for hand gathers 0, 1; placed
        // in reverse, arm gets index 0 and hand index 1 with parent 0. The turn for arm then finds
        // it placed and adds nothing.
        std::vector<std::size_t> chain;
        std::size_t at = i;
        while (placed[at] < 0) {
            // The marks are not reset between walks, and need not be: each finished walk places
            // everything it marked. A bone that is marked but not placed therefore belongs to the
            // present chain, and meeting it again closes a cycle.
            if (visiting[at]) throw Fault(what + ": bone " + inQuotes(bones[at].name) + " is its own ancestor");
            visiting[at] = 1;
            chain.push_back(at);
            if (parentOf[at] < 0) break;
            at = static_cast<std::size_t>(parentOf[at]);
        }
        // Going from the topmost bone down means placed[] already holds the parent's new index
        // when a child asks for it.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const std::size_t b = *it;
            BoneData d = bones[b];
            d.parent = parentOf[b] < 0 ? -1 : placed[static_cast<std::size_t>(parentOf[b])];
            placed[b] = static_cast<int>(out.size());
            out.push_back(std::move(d));
        }
    }
    return out;
}

// Builds one armature or throws Fault at the first thing wrong, so a partly filled one never
// leaves this function. Bones come first, because movements refer to them by their final index.
std::shared_ptr<ArmatureData> armatureOf(const Value& v, std::size_t index, const Reading& r) {
    // Until the name has been read, messages can only tell the armature by its position in the
    // file.
    const std::string at = "armature " + std::to_string(index);
    const ObjectData& o = objectOf(v, at);
    auto arm = std::make_shared<ArmatureData>();
    arm->name = nameOf(o, "name", at, true);
    const std::string what = "armature " + inQuotes(arm->name);

    const Value* bonesValue = o.find("bones");
    if (!bonesValue) throw Fault(what + " has no bones");
    const ArrayData& bones = listOf(*bonesValue, what + ".bones", SkeletonLimits::kMaxBones);
    if (bones.dense.empty()) throw Fault(what + " has no bones");
    std::vector<BoneData> read;
    std::vector<std::string> parents;
    constexpr double C = SkeletonLimits::kMaxCoordinate;
    constexpr double S = SkeletonLimits::kMaxScale;
    for (std::size_t i = 0; i < bones.dense.size(); ++i) {
        const std::string bw = what + " bone " + std::to_string(i);
        const ObjectData& b = objectOf(bones.dense[i], bw);
        BoneData d;
        d.name = nameOf(b, "name", bw, true);
        // Pushed for every bone, with an empty text for none, so that parents[i] stays in step
        // with read[i] as orderedBones expects.
        parents.push_back(nameOf(b, "parent", bw, false));
        d.x = numberOr(b, "x", 0, bw, -C, C);
        d.y = numberOr(b, "y", 0, bw, -C, C);
        d.rotation = numberOr(b, "rotation", 0, bw, -C, C) * std::numbers::pi / 180.0;
        d.scaleX = numberOr(b, "scaleX", 1, bw, -S, S);
        d.scaleY = numberOr(b, "scaleY", 1, bw, -S, S);
        // Without a z of its own a bone takes its position in the file, so the file's order
        // survives in z even after orderedBones has moved the bones about.
        d.z = numberOr(b, "z", static_cast<double>(i), bw, -C, C);
        d.image = nameOf(b, "image", bw, false);
        if (!d.image.empty() && !r.textures.contains(d.image))
            throw Fault(bw + " shows an unknown texture " + inQuotes(d.image));
        d.armature = nameOf(b, "armature", bw, false);
        // The set holds the names of all armatures in the file, also of ones that turn out faulty.
        // A name that passes here may still have no armature in the end, which dropBrokenNesting
        // settles.
        if (!d.armature.empty() && !r.armatureNames.contains(d.armature))
            throw Fault(bw + " holds an unknown armature " + inQuotes(d.armature));
        // Catches only the direct case; a loop through other armatures needs all of them and is
        // found by dropBrokenNesting. An empty d.armature never matches, as arm->name was
        // required.
        if (d.armature == arm->name) throw Fault(bw + " holds its own armature");
        read.push_back(std::move(d));
    }
    // From here on arm->boneIndex gives final indexes. Timelines and draw orders store these, so
    // the bones must not be reordered afterwards.
    arm->bones = orderedBones(std::move(read), parents, what);

    if (const Value* mv = o.find("movements")) {
        const ArrayData& movements = listOf(*mv, what + ".movements", SkeletonLimits::kMaxMovements);
        for (std::size_t i = 0; i < movements.dense.size(); ++i) {
            const std::string mw = what + " movement " + std::to_string(i);
            const ObjectData& m = objectOf(movements.dense[i], mw);
            MovementData md;
            md.name = nameOf(m, "name", mw, true);
            const std::string mwn = what + " movement " + inQuotes(md.name);
            // Looks through the movements stored so far. The present one is pushed at the end of
            // the loop body, so it does not meet itself.
            if (arm->movement(md.name)) throw Fault(mwn + " twice");
            // The limit is kept in seconds and the file counts frames, so it is scaled to compare
            // like with like: a limit of 10 seconds at 60 frames a second would be 600 frames.
            const double maxFrames = SkeletonLimits::kMaxLengthSeconds * r.frameRate;
            const Value* lv = m.find("length");
            if (!lv) throw Fault(mwn + " has no length");
            const double lengthFrames = number(*lv, mwn + ".length", 0, maxFrames);
            // number() lets 0 through because its lower bound is an allowed value, so a movement
            // without duration has to be refused separately.
            if (!(lengthFrames > 0)) throw Fault(mwn + ".length is not above 0");
            md.length = lengthFrames / r.frameRate;
            md.transition = numberOr(m, "transition", 0, mwn, 0, maxFrames) / r.frameRate;
            if (const Value* loop = m.find("loop")) {
                if (!loop->isBool()) throw Fault(mwn + ".loop is not true or false");
                md.loop = loop->asBool();
            }
            if (const Value* bv = m.find("bones")) {
                const ObjectData& tl = objectOf(*bv, mwn + ".bones");
                if (tl.members.size() > SkeletonLimits::kMaxBones) throw Fault(mwn + " moves too many bones");
                for (const auto& [boneName, channels] : tl.members) {
                    const std::string tw = mwn + " bone " + inQuotes(boneName);
                    // A timeline for an unknown bone costs the whole armature, not just that
                    // timeline.
                    const int bone = arm->boneIndex(boneName);
                    if (bone < 0) throw Fault(tw + " is not a bone of the armature");
                    BoneTimeline t;
                    t.bone = bone;
                    // Channels the bone does not list keep the default Channel. Passing
                    // lengthFrames on makes a key after the movement's end a fault.
                    for (const auto& [channel, keys] : objectOf(channels, tw).members) {
                        const std::string cw = tw + " " + channel;
                        if (channel == "rotation") t.rotation = channelOf(keys, cw, r, lengthFrames, -C, C, true);
                        else if (channel == "x") t.x = channelOf(keys, cw, r, lengthFrames, -C, C, false);
                        else if (channel == "y") t.y = channelOf(keys, cw, r, lengthFrames, -C, C, false);
                        else if (channel == "scaleX") t.scaleX = channelOf(keys, cw, r, lengthFrames, -S, S, false);
                        else if (channel == "scaleY") t.scaleY = channelOf(keys, cw, r, lengthFrames, -S, S, false);
                        else throw Fault(cw + " is not a channel");
                    }
                    md.timelines.push_back(std::move(t));
                }
            }
            if (const Value* dv = m.find("drawOrder")) {
                const ArrayData& keys = listOf(*dv, mwn + ".drawOrder", SkeletonLimits::kMaxKeys);
                for (std::size_t k = 0; k < keys.dense.size(); ++k) {
                    const std::string kw = mwn + " drawOrder[" + std::to_string(k) + "]";
                    const ArrayData& key = listOf(keys.dense[k], kw, 2);
                    if (key.dense.size() != 2) throw Fault(kw + " is not [time, places]");
                    DrawOrderKey dk;
                    dk.time = number(key.dense[0], kw + " time", 0, lengthFrames) / r.frameRate;
                    // The same strict rise as in channelOf, compared in seconds after the
                    // conversion.
                    if (!md.drawOrder.empty() && !(dk.time > md.drawOrder.back().time))
                        throw Fault(kw + " does not come after the key before it");
                    const ObjectData& places = objectOf(key.dense[1], kw);
                    if (places.members.size() > SkeletonLimits::kMaxBones) throw Fault(kw + " lists too many bones");
                    for (const auto& [boneName, place] : places.members) {
                        const int bone = arm->boneIndex(boneName);
                        if (bone < 0) throw Fault(kw + " names no bone " + inQuotes(boneName));
                        // Only the bones named in this key get a pair; the others have no entry in
                        // it.
                        dk.places.emplace_back(bone, number(place, kw + " " + boneName, -C, C));
                    }
                    md.drawOrder.push_back(std::move(dk));
                }
            }
            arm->movements.push_back(std::move(md));
        }
    }
    return arm;
}

// Leaves out armatures that hold an armature that was left out, that contain themselves through
// others, or whose sub-armatures nest deeper than the limit.
void dropBrokenNesting(SkeletonSet& set, const std::string& setName) {
    // One removal can leave another armature holding a missing one, so the whole set is measured
    // again until a pass removes nothing. Each repeat takes one armature away, so the loop ends.
    bool changed = true;
    while (changed) {
        changed = false;
        std::map<std::string, const ArmatureData*, std::less<>> byName;
        for (const auto& a : set.armatures) byName.emplace(a->name, a.get());
        // Depth of nesting below an armature; -1 while it is being measured (a cycle).
        std::map<std::string, int, std::less<>> depth;
        // An armature without sub-armatures measures 0, and a holder measures one more than its
        // deepest sub-armature: if A holds B and B holds C, then C is 0, B is 1 and A is 2. A
        // missing sub-armature or a cycle counts as limit plus one, which carries upward and so
        // condemns every holder above it.
        std::function<int(const ArmatureData&)> measure = [&](const ArmatureData& a) -> int {
            auto it = depth.find(a.name);
            if (it != depth.end()) return it->second < 0 ? SkeletonLimits::kMaxNesting + 1 : it->second;
            // Marked before the descent, so that coming back to this name through its own
            // sub-armatures is recognised and the recursion stops.
            depth[a.name] = -1;
            int deepest = 0;
            for (const BoneData& b : a.bones) {
                if (b.armature.empty()) continue;
                auto sub = byName.find(b.armature);
                const int d = sub == byName.end() ? SkeletonLimits::kMaxNesting + 1 : 1 + measure(*sub->second);
                deepest = std::max(deepest, d);
                if (deepest > SkeletonLimits::kMaxNesting) break;
            }
            depth[a.name] = deepest;
            return deepest;
        };
        for (auto it = set.armatures.begin(); it != set.armatures.end();) {
            depth.clear();
            // A depth equal to the limit is still allowed.
            if (measure(**it) > SkeletonLimits::kMaxNesting) {
                Trace::line("Skeleton " + setName + ": armature " + inQuotes((*it)->name) +
                            " is left out: a sub-armature is missing, contains itself or nests too deep");
                it = set.armatures.erase(it);
                changed = true;
                // byName now holds a pointer to the erased armature, so the pass is given up and
                // the map rebuilt before anything else is measured.
                break;
            }
            ++it;
        }
    }
}

}  // namespace

bool SkeletonReader::validTextureName(std::string_view name) {
    if (name.empty() || name.size() > SkeletonLimits::kMaxNameBytes) return false;
    std::size_t start = 0;
    // The <= makes a trailing slash count: for "a/" the second round starts at 2, the size of the
    // name, finds an empty segment and refuses. A leading or doubled slash fails the same way.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view seg = name.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        for (char c : seg) {
            // Leaves no room for backslashes, colons or spaces, so a name cannot carry a drive
            // letter or another separator. Dots are fine inside a segment, as in "a..b"; only the
            // whole segments "." and ".." are refused.
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                            c == '-' || c == '.';
            if (!ok) return false;
        }
        start = end + 1;
    }
    return true;
}

std::optional<SkeletonSet> SkeletonReader::read(std::string_view json, std::string_view setName,
                                                const std::filesystem::path& folder) {
    const std::string set(setName);
    // Traces the reason and returns the empty result, so each check can end the reading in one
    // statement.
    auto refuse = [&](const std::string& why) -> std::optional<SkeletonSet> {
        Trace::line("Skeleton " + set + " is not read: " + why);
        return std::nullopt;
    };
    // readFile tests the size before loading; this covers text handed to read() directly, before
    // the parser works on it.
    if (json.size() > SkeletonLimits::kMaxFileBytes) return refuse("the file is too large");
    std::string error;
    std::optional<Value> root = parseJson(json, &error);
    if (!root) return refuse("not JSON (" + error + ")");
    const ObjectData* top = root->objectData();
    if (!top) return refuse("the file is not an object");
    const Value* format = top->find("format");
    if (!format || !format->isString() || format->asString() != kFormat)
        return refuse("the file is not of the format \"gld-skeleton\"");
    const Value* version = top->find("version");
    if (!version || !version->isInt() || version->asInt() != kVersion) return refuse("unknown version");

    Reading r;
    r.set = set;
    SkeletonSet out;
    out.name = set;
    out.folder = folder;
    // Faults that reach this outer try concern the whole file, such as a bad frame rate or texture
    // list, and refuse the set. The inner try further down confines a fault to one armature.
    try {
        r.frameRate = numberOr(*top, "frameRate", 60, "frameRate", 1, SkeletonLimits::kMaxFrameRate);
        if (const Value* tv = top->find("textures")) {
            const ArrayData& textures = listOf(*tv, "textures", SkeletonLimits::kMaxTextures);
            for (const Value& t : textures.dense) {
                // Stricter than validName, because a texture name becomes part of a file path.
                if (!t.isString() || !validTextureName(t.asString()))
                    throw Fault("a texture name is not a name: " + inQuotes(t.toString()));
                if (!r.textures.insert(t.asString()).second)
                    throw Fault("texture " + inQuotes(t.asString()) + " twice");
                out.textures.push_back(t.asString());
            }
        }
        const Value* av = top->find("armatures");
        if (!av) throw Fault("the file has no armatures");
        const ArrayData& arms = listOf(*av, "armatures", SkeletonLimits::kMaxArmatures);
        // A first pass for the names alone, so that an armature may hold one that stands later in
        // the file. Entries of the wrong shape are passed over here and reported by armatureOf.
        for (const Value& a : arms.dense) {
            if (const ObjectData* o = a.objectData()) {
                if (const Value* n = o->find("name"); n && n->isString()) r.armatureNames.insert(n->asString());
            }
        }
        std::set<std::string, std::less<>> seen;
        for (std::size_t i = 0; i < arms.dense.size(); ++i) {
            try {
                std::shared_ptr<ArmatureData> a = armatureOf(arms.dense[i], i, r);
                // Names in the result must be unique, since dropBrokenNesting finds sub-armatures
                // by name.
                if (!seen.insert(a->name).second) throw Fault("armature " + inQuotes(a->name) + " twice");
                out.armatures.push_back(std::move(a));
            } catch (const Fault& f) {
                Trace::line("Skeleton " + set + ": an armature is left out: " + f.what());
            }
        }
    } catch (const Fault& f) {
        return refuse(f.what());
    }
    // A name given twice leaves only the first reading, so a later armature cannot stand in for
    // one that another holds; names of armatures left out make their holders fall too.
    dropBrokenNesting(out, set);
    return out;
}

std::optional<SkeletonSet> SkeletonReader::readFile(std::string_view setName, const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path file = path;
    // For a folder the set's file is the skeleton.json inside it. A path that does not exist is
    // not a folder either, so it stays as it is and fails at file_size, which sets ec anew.
    if (std::filesystem::is_directory(path, ec)) file = path / "skeleton.json";
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        Trace::line("Skeleton " + std::string(setName) + " is not read: no file " + file.string());
        return std::nullopt;
    }
    // Tested on the size on disk, before any of the content is brought into memory.
    if (size > SkeletonLimits::kMaxFileBytes) {
        Trace::line("Skeleton " + std::string(setName) + " is not read: the file is too large");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that could not be opened has its failure flag set without having reached the end,
    // which is what this test picks out.
    if (!in && !in.eof()) {
        Trace::line("Skeleton " + std::string(setName) + " is not read: " + file.string() + " cannot be read");
        return std::nullopt;
    }
    // The parent folder is where the pictures are looked for: "sets/a/skeleton.json" gives
    // "sets/a", whether the caller named the folder or the file.
    return read(text.str(), setName, file.parent_path());
}

}  // namespace gld
