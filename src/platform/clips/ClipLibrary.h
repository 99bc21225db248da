#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clips/Clip.h"
#include "platform/clips/ClipDocument.h"

namespace gld {

// The drawn clip classes, loaded on first use and kept parsed: <folder>/<Class>.svg, or for a
// family of frames <folder>/<Class>/1.svg, 2.svg, ... (see docs/clips.md). Elements with
// data-clip="<Class>" show another class in place; those are loaded with the clip.
//
// Every file is treated as hostile: a missing, unreadable, oversized or malformed clip gives a
// trace naming it (once per class) and an empty clip, and whatever could reach outside the file
// is left out of what librsvg sees.
class ClipLibrary {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;
    static constexpr int kMaxFamilyFrames = 4096;
    static constexpr int kMaxEmbedDepth = 8;

    // Classes from gld::assetPath("clips"), looked up afresh at each load.
    ClipLibrary();
    explicit ClipLibrary(std::filesystem::path folder);
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    // The game's library.
    static ClipLibrary& shared();
    // Letters, digits, '_', '-' and '.', not starting with '.': nothing that leaves the folder.
    static bool validName(std::string_view className);

    // Another name of a class: "aliases.txt" in the folder holds lines "<Name> <class>" (blank lines and
    // lines starting with '#' aside), so a class can be asked for under a name its file does not carry.
    // An alias names a class file or family folder, never another alias.
    static constexpr std::string_view kAliasFile = "aliases.txt";
    static constexpr std::uintmax_t kMaxAliasFileBytes = 64u << 10;
    using Aliases = std::map<std::string, std::string, std::less<>>;
    // The folder's aliases; each line that is not a pair of class names goes to `problems` (when given).
    static Aliases readAliases(const std::filesystem::path& folder, std::vector<std::string>* problems = nullptr);

    std::filesystem::path folder() const;
    // Whether the class is stored: its file, its family folder or an alias of it is there (nothing is parsed).
    bool isStored(std::string_view className);
    // Whether the class can be drawn: its file exists and parses. Asking traces nothing.
    bool has(std::string_view className);
    // The parsed class; an empty stand-in (traced) when it cannot be loaded. Never null.
    std::shared_ptr<const ClipDocument> document(std::string_view className);
    // A new instance at frame 1 with nothing set.
    Clip instantiate(std::string_view className);
    // Forgets every loaded class (instances keep what they have).
    void clear();
    std::size_t loadedCount() const { return entries_.size(); }

private:
    struct Entry {
        std::shared_ptr<const ClipDocument> document;
        bool ok = false;
        std::string problem;
        bool reported = false;
    };
    Entry& load(std::string_view className, int depth);
    const Aliases& aliases();
    std::shared_ptr<ClipDocument> read(const std::string& className, std::string& problem);
    // The class stored as `stored` (its file or family folder), parsed under the name `className`.
    std::shared_ptr<ClipDocument> readStored(const std::string& className, const std::string& stored,
                                             std::string& problem) const;
    void resolveEmbeds(ClipDocument& doc, int depth);
    void report(Entry& entry, const std::string& className);

    std::optional<std::filesystem::path> folder_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::optional<Aliases> aliases_;  // read on the first name no file carries
    std::set<std::string, std::less<>> loading_;
};

}  // namespace gld
