/*
 * Turns class names into parsed documents, keeping one entry for each name asked for, failures
 * included. A request goes through load, which checks the name, reads the file, family folder or
 * alias target, then loads the embedded clips by calling itself one level deeper. A name that
 * fails still gets an empty document, so callers can draw what they receive without a null check.
 * loading_ holds the names whose load is under way and is what stops clips that embed each other.
 * Entries and aliases stay as first read until clear.
 */
#include "platform/clips/ClipLibrary.h"

#include <sstream>
#include <system_error>
#include <vector>

#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"
#include "platform/values/DataFile.h"

namespace gld {
namespace {

// The whole file, when it is a regular file of at most the limit.
std::optional<std::string> readFile(const std::filesystem::path& path, std::string& problem,
                                    std::uintmax_t limit = ClipLibrary::kMaxFileBytes) {
    DataFile::Read file = DataFile::readBytes(path, limit);
    if (file.problem == DataFile::Problem::TooLarge) {
        // Limits of 1 MiB and up are shown in MiB, smaller ones in KiB: the clip limit 4 << 20
        // reads "4 MiB", the alias file's 64 << 10 reads "64 KiB".
        problem = path.string() + " is larger than " +
                  (limit >= (1u << 20) ? std::to_string(limit >> 20) + " MiB" : std::to_string(limit >> 10) + " KiB");
    } else if (!file) {
        problem = "cannot read " + path.string() + (file.detail.empty() ? "" : " (" + file.detail + ")");
    }
    return std::move(file.text);
}

bool isRegularFile(const std::filesystem::path& p) {
    // The error_code overload doesn't throw, so a path that can't be examined simply counts as no
    // regular file.
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

ClipLibrary::ClipLibrary() = default;

ClipLibrary::ClipLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

ClipLibrary& ClipLibrary::shared() {
    static ClipLibrary library;
    return library;
}

bool ClipLibrary::validName(std::string_view name) {
    // Refusing a leading dot rules out "." and "..", and with no slash among the allowed
    // characters a name stays a single path component. "a..b" passes.
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::filesystem::path ClipLibrary::folder() const { return folder_ ? *folder_ : assetPath("clips"); }

ClipLibrary::Aliases ClipLibrary::readAliases(const std::filesystem::path& folder, std::vector<std::string>* problems) {
    Aliases out;
    const std::filesystem::path file = folder / std::string(kAliasFile);
    // Having no alias file is normal and is not reported as a problem.
    if (!isRegularFile(file)) return out;
    std::string problem;
    const auto text = readFile(file, problem, kMaxAliasFileBytes);
    if (!text) {
        if (problems) problems->push_back(problem);
        return out;
    }
    std::istringstream lines(*text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string alias, target, extra;
        // Blank lines yield no first word. A '#' counts only at the start of that word, so "Name
        // #x" is read as a pair and then fails validName.
        if (!(words >> alias) || alias.front() == '#') continue;
        // Exactly two words are wanted: "A b" is a pair, while "A" and "A b c" are not.
        const bool pair = static_cast<bool>(words >> target) && !(words >> extra);
        if (!pair || !validName(alias) || !validName(target) || alias == target) {
            if (problems)
                problems->push_back(file.string() + ":" + std::to_string(number) + ": not \"<Name> <class>\"");
            continue;
        }
        // emplace keeps the first target, so a repeated alias changes nothing and is only
        // reported.
        if (!out.emplace(alias, target).second && problems)
            problems->push_back(file.string() + ":" + std::to_string(number) + ": " + alias + " is named twice");
    }
    return out;
}

namespace {

// A folder counts by being there, even without a 1.svg, so a class can be stored and still fail to
// load.
bool hasFileOrFamily(const std::filesystem::path& dir, const std::string& name) {
    std::error_code ec;
    return isRegularFile(dir / (name + ".svg")) || std::filesystem::is_directory(dir / name, ec);
}

}  // namespace

const ClipLibrary::Aliases& ClipLibrary::aliases() {
    // Read once and kept, also when empty; edits to the alias file show only after clear.
    if (!aliases_) aliases_ = readAliases(folder());
    return *aliases_;
}

bool ClipLibrary::isStored(std::string_view className) {
    const std::string name(className);
    if (!validName(name)) return false;
    if (hasFileOrFamily(folder(), name)) return true;
    const auto it = aliases().find(name);
    return it != aliases().end() && hasFileOrFamily(folder(), it->second);
}

std::shared_ptr<ClipDocument> ClipLibrary::read(const std::string& name, std::string& problem) {
    const std::filesystem::path dir = folder();
    // A file or folder of the name itself wins over an alias with the same name.
    if (hasFileOrFamily(dir, name)) return readStored(name, name, problem);
    if (const auto it = aliases().find(name); it != aliases().end()) {
        // Calling readStored rather than read keeps an alias from leading to another alias. The
        // document carries the alias as its name, so an alias and its target are parsed and kept
        // as two entries.
        auto doc = readStored(name, it->second, problem);
        if (!doc) problem = "'" + name + "' is another name of '" + it->second + "': " + problem;
        return doc;
    }
    problem = "there is no " + (dir / (name + ".svg")).string();
    return nullptr;
}

std::shared_ptr<ClipDocument> ClipLibrary::readStored(const std::string& name, const std::string& stored,
                                                      std::string& problem) const {
    const std::filesystem::path dir = folder();
    const std::filesystem::path file = dir / (stored + ".svg");
    // When both exist, the single file is taken and the family folder ignored.
    if (isRegularFile(file)) {
        const auto text = readFile(file, problem);
        if (!text) return nullptr;
        std::string why;
        auto doc = ClipDocument::parse(*text, name, why);
        if (!doc) problem = file.string() + ": " + why;
        return doc;
    }
    const std::filesystem::path family = dir / stored;
    std::error_code ec;
    if (std::filesystem::is_directory(family, ec)) {
        std::vector<std::string> frames;
        for (int n = 1; n <= kMaxFamilyFrames; ++n) {
            const std::filesystem::path f = family / (std::to_string(n) + ".svg");
            // Frames must be numbered without gaps: with 1.svg, 2.svg and 4.svg the family has two
            // frames.
            if (!isRegularFile(f)) break;
            std::string why;
            auto text = readFile(f, why);
            if (!text) Trace::line("clips: clip '" + name + "': " + why);
            // An unreadable frame keeps its place as empty text; dropping it would shift every
            // later frame down by one.
            frames.push_back(text ? std::move(*text) : std::string());
        }
        if (frames.empty()) {
            problem = "the family folder " + family.string() + " has no 1.svg";
            return nullptr;
        }
        std::string why;
        auto doc = ClipDocument::parseFamily(frames, name, why);
        if (!doc) problem = family.string() + ": " + why;
        return doc;
    }
    problem = "there is no " + file.string();
    return nullptr;
}

void ClipLibrary::resolveEmbeds(ClipDocument& doc, int depth) {
    for (const auto& [node, className] : doc.embedRequests()) {
        // A clip asked for directly has depth 0 and its embedded clips depth 1. A clip at depth 8
        // is still loaded, but its own embeds would be at 9 and get empty documents.
        if (depth + 1 > kMaxEmbedDepth) {
            Trace::line("clips: clip '" + doc.name() + "' embeds clips deeper than " + std::to_string(kMaxEmbedDepth) +
                        " levels; '" + className + "' is left empty");
            doc.setEmbedded(node, ClipDocument::makeEmpty(className));
            continue;
        }
        // This has to come before load: a class still being loaded has no entry yet, so load would
        // start it again without end. If A embeds B and B embeds A, the A inside B is left empty.
        if (loading_.count(className) > 0) {
            Trace::line("clips: clip '" + doc.name() + "' embeds '" + className +
                        "', which embeds it in turn; left empty");
            doc.setEmbedded(node, ClipDocument::makeEmpty(className));
            continue;
        }
        Entry& e = load(className, depth + 1);
        if (!e.ok) {
            Trace::line("clips: clip '" + doc.name() + "' embeds clip '" + className + "', which cannot be loaded (" +
                        e.problem + ")");
            // The trace above already gives the reason, so a later document call for this class
            // stays silent.
            e.reported = true;
        }
        doc.setEmbedded(node, e.document);
    }
}

// Returns the entry for a name, making it on first request. The reference stays good while other
// names are added, since map nodes don't move, but not past clear.
ClipLibrary::Entry& ClipLibrary::load(std::string_view className, int depth) {
    // Failed names are found here too, so a missing file is not looked for again until clear.
    if (const auto it = entries_.find(className); it != entries_.end()) return it->second;
    const std::string name(className);
    Entry entry;
    if (!validName(name)) {
        entry.problem = "'" + name + "' is no clip class name";
    } else {
        // The name stays in loading_ through both reading and embed resolution, since the nested
        // loads check it there.
        loading_.insert(name);
        std::shared_ptr<ClipDocument> doc = read(name, entry.problem);
        if (doc) {
            if (!doc->cleanupNote().empty()) Trace::line("clips: clip '" + name + "': " + doc->cleanupNote());
            // Embeds are filled in while the document can still be changed; the entry then holds
            // it as const.
            resolveEmbeds(*doc, depth);
            entry.document = std::move(doc);
            entry.ok = true;
        }
        loading_.erase(name);
    }
    // Covers both an invalid name and a failed read, so each stored entry has a document.
    if (!entry.document) entry.document = ClipDocument::makeEmpty(name);
    return entries_.emplace(name, std::move(entry)).first->second;
}

// Traces a failure once per entry. has doesn't call this, so a failure first met there is still
// reported when the document is asked for.
void ClipLibrary::report(Entry& entry, const std::string& className) {
    if (entry.ok || entry.reported) return;
    entry.reported = true;
    Trace::line("clips: clip '" + className + "' cannot be loaded and stays empty: " + entry.problem);
}

bool ClipLibrary::has(std::string_view className) { return load(className, 0).ok; }

std::shared_ptr<const ClipDocument> ClipLibrary::document(std::string_view className) {
    Entry& e = load(className, 0);
    report(e, std::string(className));
    return e.document;
}

Clip ClipLibrary::instantiate(std::string_view className) { return Clip(document(className)); }

void ClipLibrary::clear() {
    // Documents are shared pointers, so clips already handed out keep theirs. The aliases go too,
    // and are read again when next needed.
    entries_.clear();
    aliases_.reset();
}

}  // namespace gld
