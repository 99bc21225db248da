/*
 * Checks SVG clips and whole clip folders against the runtime's rules and collects the problems as
 * messages. For one text, Checker parses the XML, tests the root and walks the elements, noting
 * each id with the frames around it so that name clashes can be judged at the end. For a folder,
 * class names and aliases are gathered first, because the embeds in each clip are tested against
 * them. The embeds found on the way form a graph, which EmbedGraph searches for loops and for
 * chains that go too deep.
 */
#include "platform/clips/ClipChecker.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <system_error>

#include "platform/clips/ClipDocument.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/clips/SvgSanitizer.h"
#include "platform/clips/SvgValues.h"
#include "platform/text/FontRegistry.h"
#include "platform/values/DataFile.h"

namespace gld {
namespace {

// The data- attributes a clip may carry; checkElement reports others as unknown. Those from
// data-box on belong to text fields and are listed again in checkElement, so a new text attribute
// has to go into both lists.
constexpr std::array<std::string_view, 11> kDataAttributes{"data-frame", "data-label", "data-reg",    "data-clip",
                                                           "data-box",   "data-align", "data-valign", "data-face",
                                                           "data-size",  "data-wrap",  "data-leading"};

// Compares with ASCII ranges, so the locale plays no part. A '/' is refused because it separates
// the names in a child's path: an id "a/b" would read as b below a.
bool validId(std::string_view id) {
    if (id.empty()) return false;
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!letter(id.front())) return false;
    return std::all_of(id.begin(), id.end(),
                       [&](char c) { return letter(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; });
}

// Checks one SVG text and serves for a single run: the issues, paths and root build up during it,
// and run moves the issues out at the end. classes_ and embeds_ belong to the caller and may be
// null; embedded names are then not looked up, or not collected.
class Checker {
public:
    Checker(std::string file, bool familyFrame, const std::set<std::string>* classes, std::set<std::string>* embeds)
        : file_(std::move(file)), familyFrame_(familyFrame), classes_(classes), embeds_(embeds) {}

    std::vector<ClipIssue> run(std::string_view svg) {
        pugi::xml_document doc;
        const pugi::xml_parse_result r =
            doc.load_buffer(svg.data(), svg.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
        if (!r) {
            issue(std::string("is not well-formed XML: ") + r.description() + " at byte " + std::to_string(r.offset));
            return std::move(issues_);
        }
        // pugixml leaves the doctype out of the tree by default; the parse_doctype flag above
        // keeps it as a node that can be found here.
        if (doc.find_child([](pugi::xml_node n) { return n.type() == pugi::node_doctype; })) {
            issue("has a DOCTYPE, which the runtime ignores (entities in it are never expanded)");
        }
        const pugi::xml_node root = doc.document_element();
        if (!root || std::strcmp(root.name(), "svg") != 0) {
            issue(std::string("its root element is <") + (root ? root.name() : "") + ">, not <svg>");
            return std::move(issues_);
        }
        if (std::string_view(root.attribute("xmlns").value()) != "http://www.w3.org/2000/svg") {
            issue("its <svg> does not declare xmlns=\"http://www.w3.org/2000/svg\"");
        }
        root_ = root;
        checkViewBox(root);
        // Looks at direct children only: a named child inside the frame may still have a timeline
        // of its own.
        if (familyFrame_ && root.find_child([](pugi::xml_node n) { return n.attribute("data-frame"); })) {
            issue("a frame of a family holds one frame: it has no frame groups of its own");
        }
        checkTimeline(root, "the clip");
        walk(root, 0, {}, "");
        // Has to follow the walk, which fills paths_; a clash can lie between the first element
        // and the last.
        checkIds();
        return std::move(issues_);
    }

private:
    void issue(std::string message) { issues_.push_back({file_, std::move(message)}); }

    void checkViewBox(pugi::xml_node root) {
        const pugi::xml_attribute vb = root.attribute("viewBox");
        if (!vb) {
            issue("its <svg> has no viewBox (the origin of the viewBox is the registration point)");
            return;
        }
        // Width and height must be above 0, but the origin may be negative, as the registration
        // point can lie inside the drawing: with "-50 -20 100 40" it is 50 from the left edge and
        // 20 from the top.
        const auto v = SvgValues::numbers(vb.value(), 4);
        if (!v || (*v)[2] <= 0 || (*v)[3] <= 0 ||
            std::any_of(v->begin(), v->end(), [](double x) { return std::abs(x) > SvgValues::kMaxCoordinate; })) {
            issue("its viewBox \"" + std::string(vb.value()) +
                  "\" is not four numbers with a positive width and height");
        }
    }

    // The frame groups directly in `owner`: numbered 1..n in order, labels unique.
    void checkTimeline(pugi::xml_node owner, const std::string& what) {
        int expected = 1;
        std::map<std::string, int, std::less<>> labels;
        for (pugi::xml_node c = owner.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element || !c.attribute("data-frame")) continue;
            const std::string number = c.attribute("data-frame").value();
            // Compared as text, so "01" is refused too. expected counts the groups and does not
            // follow the numbers written on them, so frames 1, 3, 4 give two issues: 3 where 2
            // should be, and 4 where 3 should be.
            if (number != std::to_string(expected)) {
                issue(what + " has frame \"" + number + "\" where frame " + std::to_string(expected) +
                      " should be (frames are numbered 1..n in document order)");
            }
            if (const pugi::xml_attribute l = c.attribute("data-label")) {
                const std::string label = l.value();
                if (label.empty()) {
                    issue(what + " has an empty label on frame " + std::to_string(expected));
                } else if (const auto it = labels.find(label); it != labels.end()) {
                    // The map keeps the first frame with a label, so a third use is also reported
                    // against the first.
                    issue(what + " labels frames " + std::to_string(it->second) + " and " + std::to_string(expected) +
                          " both \"" + label + "\"");
                } else {
                    labels.emplace(label, expected);
                }
            }
            ++expected;
        }
    }

    // `prefix`: the path of the nearest named ancestor.
    void walk(pugi::xml_node node, int depth, std::vector<pugi::xml_node> frames, const std::string& prefix) {
        // The branch below this point is left unread, while its siblings are still checked.
        // tooDeep_ keeps the message to one for the whole text.
        if (depth > ClipDocument::kMaxDepth) {
            if (!tooDeep_)
                issue("elements are nested deeper than " + std::to_string(ClipDocument::kMaxDepth) + " levels");
            tooDeep_ = true;
            return;
        }
        const std::string id = node.attribute("id").value();
        // An element without an id passes on the path it was given, so b in an unnamed group
        // inside a is "a/b", the form that Clip::child takes.
        const std::string path = id.empty() ? prefix : prefix.empty() ? id : prefix + "/" + id;
        checkElement(node, frames, path);
        // Added after the element's own check, so a frame group with an id is recorded with the
        // frames around it and not with itself. frames is a copy for each call: the children see
        // the added frame, the siblings do not.
        if (node.attribute("data-frame")) frames.push_back(node);
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            if (c.type() == pugi::node_element) walk(c, depth + 1, frames, path);
        }
    }

    void checkElement(pugi::xml_node e, const std::vector<pugi::xml_node>& frames, const std::string& path) {
        const std::string name = e.name();
        const std::string id = e.attribute("id").value();
        const std::string what = e == root_   ? "the <svg>"
                                 : id.empty() ? "a <" + name + ">"
                                              : "<" + name + " id=\"" + id + "\">";
        if (const std::string why = SvgSanitizer::elementProblem(e); !why.empty()) issue("has " + why);
        for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) {
            const std::string_view an = a.name();
            // An attribute gets one message at most, with the sanitizer's reason first. A name
            // with a colon counts as an editor's, save for xlink:href, xml:space and namespace
            // declarations on the root.
            if (const std::string why = SvgSanitizer::attributeProblem(a); !why.empty()) {
                issue(what + " has " + why);
            } else if (an.find(':') != std::string_view::npos && an != "xlink:href" && an != "xml:space" &&
                       !(e == root_ && an.substr(0, 6) == "xmlns:")) {
                issue(what + " has the editor attribute " + std::string(an) + " (clips keep only SVG)");
            } else if (an.substr(0, 5) == "data-" &&
                       std::find(kDataAttributes.begin(), kDataAttributes.end(), an) == kDataAttributes.end()) {
                issue(what + " has the unknown attribute " + std::string(an));
            }
        }
        // Tests that the attribute is there, not that it holds text, so an empty id is reported as
        // well.
        if (e.attribute("id")) {
            if (!validId(id)) {
                issue("the id \"" + id + "\" is not a name (a letter or '_', then letters, digits, '_', '-', '.')");
            } else if (id.substr(0, 4) == "gld-") {
                issue("the id \"" + id + "\" starts with \"gld-\", which the runtime keeps for itself");
            }
            // Recorded even when the id was refused above, so that one run can show a clash on it
            // too.
            paths_.push_back({path, frames});
            // A named child may hold a timeline of its own, numbered from 1 again.
            checkTimeline(e, what);
        }
        const bool isRoot = e == root_;
        if (e.attribute("data-frame")) {
            const pugi::xml_node p = e.parent();
            if (name != "g") issue(what + " has data-frame, which only a <g> may have");
            // pugixml gives an empty string for a missing attribute, so reading the first
            // character is enough to tell whether the parent has a name.
            if (!(p == root_ || *p.attribute("id").value())) {
                issue(what +
                      " is a frame group outside a timeline (frames sit directly in the clip or in a named child)");
            }
        }
        // The root of a family's frame file may carry the label itself, as it has no frame group
        // to put it on.
        if (e.attribute("data-label") && !e.attribute("data-frame") && !(isRoot && familyFrame_)) {
            issue(what + " has data-label but is no frame group");
        }
        if (const pugi::xml_attribute reg = e.attribute("data-reg"); reg && !SvgValues::numbers(reg.value(), 2)) {
            issue(what + " has data-reg \"" + std::string(reg.value()) + "\", which is not two numbers");
        }
        if (const pugi::xml_attribute clip = e.attribute("data-clip")) checkEmbed(e, what, clip.value());
        const bool textual = name == "text";
        // The field rules hold for a text element with an id, by which it can be looked up; one
        // without an id is left as plain drawing.
        if (textual && !id.empty()) checkTextField(e, what);
        if (!textual) {
            for (std::string_view a :
                 {"data-box", "data-align", "data-valign", "data-face", "data-size", "data-wrap", "data-leading"}) {
                if (e.attribute(std::string(a).c_str())) issue(what + " has " + std::string(a) + " but is no <text>");
            }
        }
    }

    void checkEmbed(pugi::xml_node e, const std::string& what, const std::string& clip) {
        if (std::strcmp(e.name(), "g") != 0) issue(what + " has data-clip, which only a <g> may have");
        // Counts elements only, so white space or a comment inside the group is accepted.
        if (e.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; })) {
            issue(what + " shows clip '" + clip + "' and has content of its own, which is not drawn");
        }
        // A name that cannot be a class stops here and does not enter embeds_. A proper name
        // without a class behind it is reported below but still collected; EmbedGraph finds no
        // edges for it and turns back.
        if (!ClipLibrary::validName(clip)) {
            issue(what + " has data-clip \"" + clip + "\", which is no clip class name");
            return;
        }
        if (classes_ && classes_->count(clip) == 0) issue(what + " shows clip '" + clip + "', which does not exist");
        if (embeds_) embeds_->insert(clip);
    }

    void checkTextField(pugi::xml_node e, const std::string& what) {
        const pugi::xml_attribute box = e.attribute("data-box");
        if (!box) {
            issue(what + " is a text field without data-box=\"x y w h\"");
        } else if (const auto v = SvgValues::numbers(box.value(), 4); !v || (*v)[2] <= 0 || (*v)[3] <= 0) {
            issue(what + " has data-box \"" + std::string(box.value()) + "\", which is not x y w h with w, h above 0");
        }
        // Lets an absent attribute pass. The comparison is exact, so "Left" is refused where
        // "left" is allowed.
        const auto oneOf = [&](const char* attr, std::initializer_list<std::string_view> allowed) {
            const pugi::xml_attribute a = e.attribute(attr);
            if (!a) return;
            if (std::find(allowed.begin(), allowed.end(), std::string_view(a.value())) == allowed.end()) {
                issue(what + " has " + attr + " \"" + a.value() + "\", which is none of the allowed values");
            }
        };
        oneOf("data-align", {"left", "center", "right"});
        oneOf("data-valign", {"top", "middle", "bottom"});
        oneOf("data-wrap", {"true", "false"});
        if (const pugi::xml_attribute size = e.attribute("data-size")) {
            const auto v = SvgValues::number(size.value());
            if (!v || *v <= 0 || *v > 512) issue(what + " has data-size \"" + size.value() + "\", which is no size");
        }
        // Sets no range: unlike the size, the leading may be 0 or negative.
        if (const pugi::xml_attribute leading = e.attribute("data-leading");
            leading && !SvgValues::number(leading.value())) {
            issue(what + " has data-leading \"" + std::string(leading.value()) + "\", which is no number");
        }
        const std::string face = e.attribute("data-face").value();
        if (face.empty()) {
            issue(what + " names no face (data-face)");
        } else {
            FontRegistry& fonts = FontRegistry::shared();
            fonts.ensureRegistered();
            // With no faces registered at all, every field that names one would be reported, so
            // the test is left out then. Registration has to come first, or the list could be
            // empty just because nobody had asked for it yet.
            if (!fonts.faceNames().empty() && !fonts.hasFace(face)) {
                issue(what + " asks for the face \"" + face + "\", which is not registered");
            }
        }
        for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling()) {
            if (c.type() == pugi::node_element) {
                issue(what + " holds elements; a text field holds only its text, which the runtime lays out");
                // One message is enough for a field, however many elements it holds.
                break;
            }
        }
    }

    // A child is named by its path (the ids of its named ancestors and its own). The same path
    // twice is fine only where the two sit in different frames of one timeline.
    void checkIds() {
        // Holds pointers into paths_, which stay good because paths_ no longer grows once the walk
        // is over. The map also puts the messages in order of path.
        std::map<std::string, std::vector<const std::vector<pugi::xml_node>*>> byPath;
        for (const auto& [path, frames] : paths_) byPath[path].push_back(&frames);
        for (const auto& [id, uses] : byPath) {
            bool clash = false;
            for (std::size_t i = 0; i < uses.size() && !clash; ++i) {
                // Compares the uses pair by pair, since two that exclude each other may both clash
                // with a third. clash ends both loops, which gives one issue for each path.
                for (std::size_t j = i + 1; j < uses.size() && !clash; ++j) clash = !exclusive(*uses[i], *uses[j]);
            }
            if (clash) issue("the child \"" + id + "\" is named more than once in one frame");
        }
    }

    // Finds the first place where the two lists of enclosing frames differ and tells whether those
    // frames belong to one timeline, that is, share a parent. Frames 1 and 2 of the root give
    // true, as only one of them is shown at a time. Frames with different parents belong to two
    // timelines that can show together, so they give false. So do equal lists, or one that merely
    // continues the other: nothing keeps those elements apart.
    static bool exclusive(const std::vector<pugi::xml_node>& a, const std::vector<pugi::xml_node>& b) {
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t k = 0; k < n; ++k) {
            if (a[k] != b[k]) return a[k].parent() == b[k].parent();
        }
        return false;
    }

    std::string file_;
    bool familyFrame_;
    const std::set<std::string>* classes_;
    std::set<std::string>* embeds_;
    std::vector<ClipIssue> issues_;
    // For each element with an id, its path and the frame groups around it, outermost first.
    std::vector<std::pair<std::string, std::vector<pugi::xml_node>>> paths_;
    pugi::xml_node root_;
    bool tooDeep_ = false;
};

// The size limit is ClipLibrary's own constant, so this check follows when it changes. Callers
// test the result and skip the text checks when there is none.
std::optional<std::string> readAll(const std::filesystem::path& p, std::vector<ClipIssue>& issues) {
    DataFile::Read file = DataFile::readBytes(p, ClipLibrary::kMaxFileBytes);
    if (file.problem == DataFile::Problem::TooLarge) {
        issues.push_back({p.string(), "is larger than the runtime loads"});
    } else if (!file) {
        issues.push_back({p.string(), "cannot be read" + (file.detail.empty() ? "" : " (" + file.detail + ")")});
    }
    return std::move(file.text);
}

// Classes named by data-clip that lead back to themselves, or deeper than the runtime follows.
class EmbedGraph {
public:
    // Keeps references only, so the edges, the folder and the issue list must outlive the object;
    // checkFolder uses it within one statement.
    EmbedGraph(const std::map<std::string, std::set<std::string>>& edges, const std::filesystem::path& folder,
               std::vector<ClipIssue>& issues)
        : edges_(edges), folder_(folder), issues_(issues) {}

    // Searches from every class in turn, so a loop of A and B is reported under both names, once
    // as "A -> B -> A" and once as "B -> A -> B".
    void check() {
        for (const auto& entry : edges_) {
            start_ = entry.first;
            reported_ = false;
            // What was seen from one start must not cut short the search from the next. path_
            // needs no clearing, because visit pops each name it pushes.
            seen_.clear();
            visit(start_, 0);
        }
    }

private:
    // Follows the embeds depth first. Only a way back to start_ counts as a loop here; a loop
    // further down that leaves start_ out is found when the search begins at one of its own
    // members. After a report the remaining calls return at once, so each start gives one issue at
    // most.
    void visit(const std::string& cls, int depth) {
        if (reported_) return;
        // On the first call cls is start_ itself, and the empty path tells that apart from a
        // return. The test must come before seen_, which already holds start_ and would hide the
        // loop.
        if (!path_.empty() && cls == start_) {
            std::string chain;
            for (const std::string& c : path_) chain += c + " -> ";
            report("embeds itself: " + chain + cls);
            return;
        }
        if (depth > ClipLibrary::kMaxEmbedDepth) {
            report("embeds clips deeper than the runtime follows");
            return;
        }
        // Follows the embeds of a class once for each start, so parts shared by many clips do not
        // multiply the work.
        if (!seen_.insert(cls).second) return;
        const auto it = edges_.find(cls);
        if (it == edges_.end()) return;
        path_.push_back(cls);
        for (const std::string& next : it->second) visit(next, depth + 1);
        path_.pop_back();
    }

    void report(std::string message) {
        // The start may be a file, a family folder or an alias, so the message gives the class
        // name without an extension.
        issues_.push_back({(folder_ / start_).string(), std::move(message)});
        reported_ = true;
    }

    const std::map<std::string, std::set<std::string>>& edges_;
    const std::filesystem::path& folder_;
    std::vector<ClipIssue>& issues_;
    std::string start_;
    std::vector<std::string> path_;
    std::set<std::string> seen_;
    bool reported_ = false;
};

}  // namespace

std::vector<ClipIssue> ClipChecker::checkText(std::string_view svg, const std::string& file, bool familyFrame,
                                              const std::set<std::string>* classes, std::set<std::string>* embeds) {
    // Takes a new Checker for each text, so ids and frames noted in one file do not reach the
    // next.
    return Checker(file, familyFrame, classes, embeds).run(svg);
}

std::vector<ClipIssue> ClipChecker::checkFolder(const std::filesystem::path& folder) {
    std::vector<ClipIssue> issues;
    std::error_code ec;
    // A folder that is missing, or a path that is no folder, gives an empty list and no issue.
    if (!std::filesystem::is_directory(folder, ec)) return issues;
    std::vector<std::filesystem::directory_entry> entries;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) entries.push_back(e);
    // directory_iterator promises no order; sorting by name takes the entries in the same order on
    // each run.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });

    // Gathered before the first text is checked, because the clip read first may embed the one
    // read last.
    std::set<std::string> classes;
    for (const auto& e : entries) {
        const std::filesystem::path p = e.path();
        if (e.is_directory(ec)) {
            classes.insert(p.filename().string());
        } else if (p.extension() == ".svg") {
            classes.insert(p.stem().string());
        }
    }

    // Other names of classes: each must name a class that is there, and no file may carry it too.
    std::vector<std::string> aliasProblems;
    const ClipLibrary::Aliases aliases = ClipLibrary::readAliases(folder, &aliasProblems);
    const std::string aliasFile = (folder / std::string(ClipLibrary::kAliasFile)).string();
    for (std::string& problem : aliasProblems) issues.push_back({aliasFile, std::move(problem)});
    for (const auto& [alias, target] : aliases) {
        if (classes.count(alias) > 0) issues.push_back({aliasFile, alias + " is a class of its own as well"});
        if (classes.count(target) == 0)
            issues.push_back({aliasFile, alias + " names " + target + ", which is no class"});
    }
    // Added only after the loop above, which has to compare with real files and folders: an alias
    // that names another alias is reported there. From here on data-clip may use an alias like a
    // class name.
    for (const auto& entry : aliases) classes.insert(entry.first);

    std::map<std::string, std::set<std::string>> graph;
    for (const auto& e : entries) {
        const std::filesystem::path p = e.path();
        const std::string base = p.filename().string();
        if (!base.empty() && base.front() == '.') continue;
        if (base == ClipLibrary::kAliasFile) continue;
        if (e.is_directory(ec)) {
            if (!ClipLibrary::validName(base)) issues.push_back({p.string(), "is no clip class name"});
            if (std::filesystem::exists(folder / (base + ".svg"), ec)) {
                issues.push_back({p.string(), "is a family folder beside " + base + ".svg; keep one of them"});
            }
            // Sorts by value, where file names would put 10 before 2; the search for gaps below
            // relies on that order.
            std::set<int> numbers;
            for (const auto& f : std::filesystem::directory_iterator(p, ec)) {
                const std::string fn = f.path().filename().string();
                const std::string stem = f.path().stem().string();
                // The name must be the number just as std::to_string writes it, because the frames
                // are opened again by number below: 01.svg would be looked for as 1.svg. Five
                // digits at most also keep std::stoi within the range of int.
                const bool numbered =
                    f.path().extension() == ".svg" && !stem.empty() && stem.size() <= 5 && stem.front() != '0' &&
                    std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; });
                if (!numbered) {
                    if (!fn.empty() && fn.front() != '.')
                        issues.push_back({f.path().string(), "is not a numbered frame <n>.svg"});
                    continue;
                }
                numbers.insert(std::stoi(stem));
            }
            if (numbers.empty()) issues.push_back({p.string(), "is a family folder without frames"});
            int expected = 1;
            for (int n : numbers) {
                // Reports the first gap only. Frames 1, 2, 5, 6 give "has frame 5.svg but no
                // 3.svg", and the loop ends.
                if (n != expected) {
                    issues.push_back({p.string(), "has frame " + std::to_string(n) + ".svg but no " +
                                                      std::to_string(expected) + ".svg"});
                    break;
                }
                ++expected;
            }
            if (static_cast<int>(numbers.size()) > ClipLibrary::kMaxFamilyFrames) {
                issues.push_back({p.string(), "has more frames than the runtime loads"});
            }
            // Goes through the frames that are there, so a gap in the numbers does not keep the
            // later files from being checked.
            for (int n : numbers) {
                const std::filesystem::path f = p / (std::to_string(n) + ".svg");
                if (const auto text = readAll(f, issues)) {
                    // The frames of a family add to one set of edges, so an embed in a single
                    // frame counts for the whole class.
                    auto found = checkText(*text, f.string(), true, &classes, &graph[base]);
                    issues.insert(issues.end(), found.begin(), found.end());
                }
            }
            continue;
        }
        if (p.extension() != ".svg") {
            issues.push_back({p.string(), "is not a clip (<Class>.svg or a <Class>/ family folder)"});
            continue;
        }
        if (!ClipLibrary::validName(p.stem().string())) issues.push_back({p.string(), "is no clip class name"});
        if (const auto text = readAll(p, issues)) {
            // Naming graph[...] makes an entry even for a clip that embeds nothing, so it is one
            // of the starts too.
            auto found = checkText(*text, p.string(), false, &classes, &graph[p.stem().string()]);
            issues.insert(issues.end(), found.begin(), found.end());
        }
    }
    // An alias gets an edge to its class, so a loop closed through it is found as well: if A
    // embeds B and B is another name of A, the chain reads "A -> B -> A". The search comes last,
    // when the files and aliases have added their edges.
    for (const auto& [alias, target] : aliases) graph[alias].insert(target);
    EmbedGraph(graph, folder, issues).check();
    return issues;
}

}  // namespace gld
