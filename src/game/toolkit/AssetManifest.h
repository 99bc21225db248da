#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace gld {

// The one list of asset names the code asks for: every drawn clip class, and the children and
// frame labels code reaches in them. It lives in assets/manifest/clips.txt, one entry a block:
//
//     clip ProTipBoxMC scheduled      a class and the state of its art: drawn or scheduled
//       child tipText                 a named child code reaches (a path: "bar/fill")
//       label open                    a frame label of the clip's timeline
//       label buttonPlay in icon      a frame label of a child's timeline (lists the child too)
//       frames 42                     the clip has at least that many frames
//     clip SpecialFXMC_{1..5,7,9..13} drawn    a family: one class per number
//
// Code asks for names through it (clip(), child(), label()): a name that is not listed is traced
// once, so the list and the code cannot drift apart unseen, and the asset check
// (AssetManifestCheck) walks the list against the clips folder.
//
// The file is treated as hostile: a bad line is traced with its number and skipped.
class AssetManifest {
public:
    enum class Status { Drawn, Scheduled };
    struct Label {
        std::string name;
        std::string child;  // empty: the clip's own timeline
    };
    struct Entry {
        std::string pattern;               // as written ("SpecialFXMC_{1..3}")
        std::vector<std::string> classes;  // the class, or every member of a family
        Status status = Status::Scheduled;
        std::vector<std::string> children;
        std::vector<Label> labels;
        int minFrames = 0;
        int line = 0;
    };

    static constexpr std::string_view kFileName = "manifest/clips.txt";
    // The largest family a pattern may make.
    static constexpr int kMaxFamily = 1000;

    // The game's list, read from the assets on first use.
    static AssetManifest& shared();
    static AssetManifest load(const std::filesystem::path& file);
    static AssetManifest parse(std::string_view text, std::string_view source);

    const std::vector<Entry>& entries() const { return entries_; }
    // The entry a class belongs to, or null.
    const Entry* find(std::string_view className) const;
    bool hasClip(std::string_view className) const { return find(className) != nullptr; }
    bool hasChild(std::string_view className, std::string_view child) const;
    bool hasLabel(std::string_view className, std::string_view label, std::string_view child = {}) const;

    // The names code asks for, checked against the list (an unlisted one is traced once and
    // remembered in unlisted()); each returns the name asked for.
    std::string clip(std::string_view className);
    // A member of a family: prefix followed by the number ("SpecialFXMC_" and 3).
    std::string clip(std::string_view prefix, int number);
    std::string child(std::string_view className, std::string_view child);
    std::string label(std::string_view className, std::string_view label, std::string_view child = {});
    // Everything asked for that the list lacks ("Class", "Class/child", "Class#label").
    const std::set<std::string, std::less<>>& unlisted() const { return unlisted_; }

private:
    void miss(std::string name);

    std::vector<Entry> entries_;
    std::set<std::string, std::less<>> unlisted_;
};

}  // namespace gld
