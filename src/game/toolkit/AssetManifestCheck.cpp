/*
 * Turns the manifest's entries into a report by trying each listed class against the art in a
 * clips folder. run() opens one clip library for the whole walk and first asks whether a class is
 * stored; only then does faults() load the clip and collect what it lacks. The entry's status
 * decides where those findings go: errors for drawn art, warnings or the ready list for scheduled
 * art.
 */
#include "game/toolkit/AssetManifestCheck.h"

#include <algorithm>

#include "platform/clips/ClipLibrary.h"

namespace gld {
namespace {

bool hasLabel(const std::vector<ClipLabel>& labels, const std::string& name) {
    return std::any_of(labels.begin(), labels.end(), [&](const ClipLabel& l) { return l.name == name; });
}

// What the art lacks of what the entry asks.
std::vector<std::string> faults(ClipLibrary& library, const AssetManifest::Entry& e, const std::string& cls) {
    std::vector<std::string> out;
    // Everything below needs an instance, so a clip that cannot be loaded yields this single
    // finding and nothing about its children or labels.
    if (!library.has(cls)) {
        out.push_back(cls + ": the clip cannot be loaded");
        return out;
    }
    const Clip clip = library.instantiate(cls);
    // A minimum of 0 asks for nothing. With a minimum of 42, a clip of 40 frames is reported and
    // one of 42 passes.
    if (e.minFrames > 0 && clip.totalFrames() < e.minFrames) {
        out.push_back(cls + ": " + std::to_string(clip.totalFrames()) + " frames, code steps through " +
                      std::to_string(e.minFrames));
    }
    for (const std::string& child : e.children) {
        if (!clip.hasChild(child)) out.push_back(cls + ": no child \"" + child + "\"");
    }
    for (const AssetManifest::Label& l : e.labels) {
        // An empty child means the clip's own timeline. Otherwise the child's existence is settled
        // before its labels are read in the last branch.
        if (l.child.empty()) {
            if (!hasLabel(clip.labels(), l.name)) out.push_back(cls + ": no frame label \"" + l.name + "\"");
        } else if (!clip.hasChild(l.child)) {
            out.push_back(cls + ": no child \"" + l.child + "\" for the label \"" + l.name + "\"");
        } else if (!hasLabel(clip.child(l.child).labels(), l.name)) {
            out.push_back(cls + ": no frame label \"" + l.name + "\" in \"" + l.child + "\"");
        }
    }
    return out;
}

}  // namespace

AssetManifestCheck::Report AssetManifestCheck::run(const AssetManifest& manifest,
                                                   const std::filesystem::path& clipsFolder) {
    Report r;
    ClipLibrary library(clipsFolder);
    for (const AssetManifest::Entry& e : manifest.entries()) {
        const bool drawn = e.status == AssetManifest::Status::Drawn;
        for (const std::string& cls : e.classes) {
            ++r.classesChecked;
            // Art that is stored but cannot be loaded passes this test and is caught in faults(),
            // so a scheduled class gets a warning for it, not a place among the missing.
            if (!library.isStored(cls)) {
                if (drawn) r.errors.push_back(cls + ": marked drawn but there is no " + cls + ".svg or " + cls + "/");
                else r.missingScheduled.push_back(cls);
                continue;
            }
            auto found = faults(library, e, cls);
            if (drawn) {
                r.errors.insert(r.errors.end(), found.begin(), found.end());
            } else if (found.empty()) {
                r.readyToMark.push_back(cls);
            } else {
                r.warnings.insert(r.warnings.end(), found.begin(), found.end());
            }
        }
    }
    return r;
}

std::string AssetManifestCheck::Report::text() const {
    std::string out;
    for (const auto& e : errors) out += "error: " + e + "\n";
    for (const auto& w : warnings) out += "warning: " + w + "\n";
    for (const auto& c : readyToMark) out += "ready: " + c + " is complete and can be marked drawn\n";
    if (!missingScheduled.empty()) {
        out += "scheduled: " + std::to_string(missingScheduled.size()) + " clips have no art yet:";
        for (const auto& c : missingScheduled) out += " " + c;
        out += "\n";
    }
    out += std::to_string(classesChecked) + " classes checked, " + std::to_string(errors.size()) + " errors, " +
           std::to_string(warnings.size()) + " warnings\n";
    return out;
}

}  // namespace gld
