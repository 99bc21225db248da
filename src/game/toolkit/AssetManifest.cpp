/*
 * Reads a line-based list of the clips the game may ask for, with their children, labels and frame
 * counts, and checks requested names against it. Parsing is forgiving: a line that cannot be read
 * is traced with its number and skipped, and a file that cannot be read gives an empty list. The
 * lookups that hand out names always return the name asked for; one that is not listed is only
 * traced, once per name. The list thus reports gaps and never blocks a request.
 */
#include "game/toolkit/AssetManifest.h"

#include <algorithm>
#include <charconv>

#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"
#include "platform/values/DataFile.h"

namespace gld {
namespace {

constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        // Blanks at the end of a line leave i and j equal, and no empty word is added.
        if (j > i) out.emplace_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// Six digits at most keep the value up to 999999, so neither it nor a count of a range can
// overflow an int. The whole text must be used up: "12a" fails, and "-5" is parsed but then
// refused. The output may have been changed even when the result is false.
bool wholeNumber(std::string_view s, int& out) {
    if (s.empty() || s.size() > 6) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 0;
}

// Letters, digits and '_' only: a class name is a file name in the clips folder.
bool className(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// One name or several joined by single slashes. Refusing a slash at either end and a double one
// means that no part of the path is empty.
bool childPath(std::string_view s) {
    return !s.empty() && s.front() != '/' && s.back() != '/' && s.find("//") == std::string_view::npos &&
           std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-' || c == '/';
           });
}

// "Name", or "Prefix{1..5,7}Suffix" expanded; an error text when it cannot be read.
std::vector<std::string> expand(std::string_view pattern, std::string& error) {
    const auto open = pattern.find('{');
    if (open == std::string_view::npos) {
        if (!className(pattern)) error = "\"" + std::string(pattern) + "\" is no class name";
        // Success is judged by the error text, so the caller must pass it in empty.
        return error.empty() ? std::vector<std::string>{std::string(pattern)} : std::vector<std::string>{};
    }
    const auto close = pattern.find('}', open);
    if (close == std::string_view::npos) {
        error = "a family needs a closing brace";
        return {};
    }
    const std::string_view prefix = pattern.substr(0, open);
    const std::string_view suffix = pattern.substr(close + 1);
    // Either side of the braces may be missing but not both, as the names would then be bare
    // numbers.
    if ((!prefix.empty() && !className(prefix)) || (!suffix.empty() && !className(suffix)) ||
        (prefix.empty() && suffix.empty())) {
        error = "\"" + std::string(pattern) + "\" is no family of class names";
        return {};
    }
    std::vector<std::string> out;
    std::string_view ranges = pattern.substr(open + 1, close - open - 1);
    // Takes one comma-separated part per round. For "Prefix{1..5,7}Suffix" the first round adds
    // five names and the second adds Prefix7Suffix, six in all.
    while (!ranges.empty()) {
        const auto comma = ranges.find(',');
        const std::string_view part = ranges.substr(0, comma);
        ranges = comma == std::string_view::npos ? std::string_view{} : ranges.substr(comma + 1);
        int lo = 0, hi = 0;
        const auto dots = part.find("..");
        if (dots == std::string_view::npos) {
            if (!wholeNumber(part, lo)) {
                error = "\"" + std::string(part) + "\" is no number";
                return {};
            }
            // A single number is handled as a range from itself to itself.
            hi = lo;
        } else if (!wholeNumber(part.substr(0, dots), lo) || !wholeNumber(part.substr(dots + 2), hi) || hi < lo) {
            error = "\"" + std::string(part) + "\" is no range of numbers";
            return {};
        }
        // Checked before any name of the range is made, so 0..999999 is refused without building a
        // million strings. Parts already read count towards the limit.
        if (static_cast<long long>(out.size()) + (hi - lo + 1) > AssetManifest::kMaxFamily) {
            error = "a family of more than " + std::to_string(AssetManifest::kMaxFamily) + " classes";
            return {};
        }
        // Numbers are written without leading zeros: 01..03 gives 1, 2 and 3.
        for (int n = lo; n <= hi; ++n) out.push_back(std::string(prefix) + std::to_string(n) + std::string(suffix));
    }
    // Empty braces never enter the loop and end up here.
    if (out.empty()) error = "an empty family";
    return out;
}

}  // namespace

// The file is read at the first call and kept for the rest of the run, along with the names
// already reported as unlisted.
AssetManifest& AssetManifest::shared() {
    static AssetManifest manifest = load(assetPath(kFileName));
    return manifest;
}

AssetManifest AssetManifest::load(const std::filesystem::path& file) {
    const DataFile::Read read = DataFile::readBytes(file, kMaxFileBytes);
    if (!read) {
        Trace::line("asset manifest " + file.string() +
                    (read.problem == DataFile::Problem::TooLarge ? " is too large" : " cannot be read") +
                    "; every asset name will be reported as unlisted");
        return {};
    }
    return parse(*read.text, file.string());
}

// Goes line by line and remembers the clip entry last opened; child, label and frames lines add to
// that one.
AssetManifest AssetManifest::parse(std::string_view text, std::string_view source) {
    AssetManifest m;
    int lineNo = 0;
    // Points into a vector that may move its entries when it grows, so it is set anew after every
    // push.
    Entry* current = nullptr;
    auto bad = [&](const std::string& why) {
        Trace::line(std::string(source) + ":" + std::to_string(lineNo) + ": " + why + "; line skipped");
    };
    std::size_t pos = 0;
    // After the last line the position is set one past the size, which ends the loop. A text
    // ending in a line break gives one more empty line, which is skipped like any other.
    while (pos <= text.size()) {
        const auto end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++lineNo;
        // Files with Windows line ends would otherwise leave the carriage return on the last word,
        // and "drawn" would not be recognised.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto hash = line.find('#');
        // Everything from the first # is a remark, so no name or label can contain that sign.
        if (hash != std::string_view::npos) line = line.substr(0, hash);
        const auto w = words(line);
        if (w.empty()) continue;
        const std::string& key = w[0];
        if (key == "clip") {
            // Cleared before the checks: if this clip line is refused, the lines below it are
            // reported as outside an entry and not added to the clip before.
            current = nullptr;
            if (w.size() != 3 || (w[2] != "drawn" && w[2] != "scheduled")) {
                bad("a clip line is: clip <Class> drawn|scheduled");
                continue;
            }
            std::string error;
            auto classes = expand(w[1], error);
            if (!error.empty()) {
                bad(error);
                continue;
            }
            // One class that is already listed refuses the whole line, family included, so the
            // earlier entry remains the one that counts.
            const auto dup =
                std::find_if(classes.begin(), classes.end(), [&](const std::string& c) { return m.find(c); });
            if (dup != classes.end()) {
                bad("the class " + *dup + " is listed twice");
                continue;
            }
            Entry e;
            e.pattern = w[1];
            e.classes = std::move(classes);
            e.status = w[2] == "drawn" ? Status::Drawn : Status::Scheduled;
            e.line = lineNo;
            m.entries_.push_back(std::move(e));
            current = &m.entries_.back();
        } else if (!current) {
            bad("\"" + key + "\" outside a clip entry");
        } else if (key == "child") {
            if (w.size() != 2 || !childPath(w[1])) {
                bad("a child line is: child <name or path>");
                continue;
            }
            current->children.push_back(w[1]);
        } else if (key == "label") {
            if (!(w.size() == 2 || (w.size() == 4 && w[2] == "in" && childPath(w[3])))) {
                bad("a label line is: label <label> [in <child>]");
                continue;
            }
            // An empty child means the label belongs to the clip itself; hasLabel compares it the
            // same way.
            current->labels.push_back({w[1], w.size() == 4 ? w[3] : std::string()});
        } else if (key == "frames") {
            int n = 0;
            if (w.size() != 2 || !wholeNumber(w[1], n) || n < 1) {
                bad("a frames line is: frames <count from 1>");
                continue;
            }
            // A second frames line in one entry replaces the first.
            current->minFrames = n;
        } else {
            bad("unknown keyword \"" + key + "\"");
        }
    }
    return m;
}

// The result points into the manifest's own list and is null for a class that is not listed.
const AssetManifest::Entry* AssetManifest::find(std::string_view cls) const {
    for (const Entry& e : entries_) {
        if (std::find(e.classes.begin(), e.classes.end(), cls) != e.classes.end()) return &e;
    }
    return nullptr;
}

bool AssetManifest::hasChild(std::string_view cls, std::string_view child) const {
    const Entry* e = find(cls);
    // A child whose labels are listed is listed too.
    return e && (std::find(e->children.begin(), e->children.end(), child) != e->children.end() ||
                 std::any_of(e->labels.begin(), e->labels.end(), [&](const Label& l) { return l.child == child; }));
}

// The child must match exactly: a label listed for a child is not found when asked for on the clip
// itself.
bool AssetManifest::hasLabel(std::string_view cls, std::string_view label, std::string_view child) const {
    const Entry* e = find(cls);
    return e && std::any_of(e->labels.begin(), e->labels.end(),
                            [&](const Label& l) { return l.name == label && l.child == child; });
}

// The set of reported names keeps a request repeated every frame from flooding the trace. The
// trace comes before the insert because the move empties the name.
void AssetManifest::miss(std::string name) {
    if (unlisted_.count(name)) return;
    Trace::line("asset manifest: \"" + name + "\" is asked for but not listed in assets/" + std::string(kFileName));
    unlisted_.insert(std::move(name));
}

std::string AssetManifest::clip(std::string_view cls) {
    if (!hasClip(cls)) miss(std::string(cls));
    return std::string(cls);
}

// The number is appended without padding, matching the way expand writes the names of a family
// without a suffix.
std::string AssetManifest::clip(std::string_view prefix, int number) {
    return clip(std::string(prefix) + std::to_string(number));
}

// The report names class and child together, but the caller gets back only the child.
std::string AssetManifest::child(std::string_view cls, std::string_view child) {
    if (!hasChild(cls, child)) miss(std::string(cls) + "/" + std::string(child));
    return std::string(child);
}

std::string AssetManifest::label(std::string_view cls, std::string_view label, std::string_view child) {
    if (!hasLabel(cls, label, child)) {
        // Reported as Class#label, or Class/child#label when the label sits on a child, so the
        // same label missing in two places is traced twice.
        miss(std::string(cls) + (child.empty() ? "" : "/" + std::string(child)) + "#" + std::string(label));
    }
    return std::string(label);
}

}  // namespace gld
