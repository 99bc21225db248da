/*
 * Parses a line-based list of expected skeleton names and compares it with what a skeleton library
 * can deliver. A line belongs to the set or armature opened last, so the order of lines carries
 * the structure, and a bad line is noted as a problem while parsing goes on. Checking begins its
 * report with those problems, then builds the listed armatures and images through the library, so
 * that names are tested by actual lookups.
 */
#include "platform/skeleton/SkeletonManifest.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/base/Trace.h"

namespace gld {
namespace {

// "stem{a..b}tail" as its names; the name itself when it holds no range; nothing (with a problem)
// for a malformed or oversized range.
std::vector<std::string> expand(const std::string& pattern, std::string& problem) {
    const auto open = pattern.find('{');
    if (open == std::string::npos) return {pattern};
    const auto dots = pattern.find("..", open);
    const auto close = pattern.find('}', open);
    int a = 0, b = 0;
    // The positions are tested first, since the pointer arithmetic after them needs both to exist
    // and to be in order. The limit counts names: {1..1000} has a difference of 999 and passes,
    // while {0..1000} would give 1001 names and is refused.
    if (dots == std::string::npos || close == std::string::npos || dots > close ||
        std::from_chars(pattern.data() + open + 1, pattern.data() + dots, a).ec != std::errc() ||
        std::from_chars(pattern.data() + dots + 2, pattern.data() + close, b).ec != std::errc() || a > b ||
        b - a >= SkeletonManifest::kMaxRange) {
        problem = "a bad range in " + pattern;
        return {};
    }
    std::vector<std::string> out;
    // Only the first range is expanded, and the text after its brace is copied as it stands.
    // Numbers are written without padding, so {01..03} gives 1, 2 and 3.
    for (int i = a; i <= b; ++i) out.push_back(pattern.substr(0, open) + std::to_string(i) + pattern.substr(close + 1));
    return out;
}

}  // namespace

SkeletonManifest SkeletonManifest::parse(std::string_view text) {
    SkeletonManifest m;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const auto first = line.find_first_not_of(" \t\r");
        // Leading blanks are skipped, so indentation has no meaning. The carriage return counts as
        // blank, which lets files with Windows line ends parse alike.
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line.substr(first));
        std::string kind, name, rest;
        words >> kind >> name;
        std::getline(words, rest);
        auto problem = [&](const std::string& what) {
            m.problems_.push_back("line " + std::to_string(number) + ": " + what);
        };
        // A third word makes the line a problem, so a name cannot contain spaces.
        if (name.empty() || rest.find_first_not_of(" \t\r") != std::string::npos) {
            problem("not \"<kind> <name>\"");
            continue;
        }
        if (kind == "set") {
            m.sets_.push_back({name, {}, {}});
            continue;
        }
        if (m.sets_.empty()) {
            problem(kind + " outside a set");
            continue;
        }
        // This reference holds for the rest of the round, because the list of sets grows only in
        // the branch above, which has already continued.
        Set& set = m.sets_.back();
        std::string bad;
        if (kind == "armature") {
            set.armatures.push_back({name, {}, {}});
        } else if (kind == "texture") {
            for (auto& t : expand(name, bad)) set.textures.push_back(std::move(t));
        } else if (kind == "bone" || kind == "movement") {
            // A new set starts without armatures, so a bone line directly after a set line is
            // refused even when the previous set had some.
            if (set.armatures.empty()) {
                problem(kind + " outside an armature");
                continue;
            }
            auto& list = kind == "bone" ? set.armatures.back().bones : set.armatures.back().movements;
            for (auto& n : expand(name, bad)) list.push_back(std::move(n));
        } else {
            problem("unknown kind " + kind);
        }
        // Set only when a range was refused; the expansion then gave no names, so nothing of that
        // line was added.
        if (!bad.empty()) problem(bad);
    }
    return m;
}

SkeletonManifest SkeletonManifest::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        SkeletonManifest m;
        m.problems_.push_back("no manifest " + file.string());
        return m;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

std::vector<std::string> SkeletonManifest::check(const std::filesystem::path& skeletonsFolder) const {
    SkeletonLibrary library;
    // The result is not needed here: a set that failed to load is reported by the other overload,
    // which looks for its name among the sets read.
    for (const Set& s : sets_) library.addSkeletonData(s.name, skeletonsFolder / s.name);
    return check(library);
}

std::vector<std::string> SkeletonManifest::check(SkeletonLibrary& library) const {
    std::vector<std::string> out = problems_;
    for (const Set& s : sets_) {
        bool read = false;
        for (const SkeletonSet& have : library.sets()) read = read || have.name == s.name;
        if (!read) out.push_back("set " + s.name + " is not read");
        for (const Armature& a : s.armatures) {
            auto built = library.buildArmature(a.name);
            if (!built) {
                out.push_back(s.name + ": no armature " + a.name);
                continue;
            }
            for (const std::string& b : a.bones) {
                const auto slash = b.find('/');
                // For "head/hair" the slash is at 4, so this finds "head", and the part from 5 on,
                // "hair", is looked up in the sub-armature of that bone. Without a slash the whole
                // name is used.
                Bone* bone = built->bone(b.substr(0, slash));
                if (bone && slash != std::string::npos)
                    bone = bone->subArmature() ? bone->subArmature()->bone(b.substr(slash + 1)) : nullptr;
                if (!bone) out.push_back(s.name + ": " + a.name + " has no bone " + b);
            }
            for (const std::string& mv : a.movements)
                if (!built->hasMovement(mv)) out.push_back(s.name + ": " + a.name + " has no movement " + mv);
        }
        for (const std::string& t : s.textures) {
            // An undeclared texture and an undrawable picture are told apart here, as the image
            // call returns null for both.
            if (!library.hasTexture(t)) out.push_back(s.name + ": no texture " + t);
            else if (!library.getTextureDisplay(t))
                out.push_back(s.name + ": the picture of " + t + " cannot be drawn");
        }
    }
    return out;
}

}  // namespace gld
