#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "game/toolkit/AssetManifest.h"

namespace gld {

// Walks the asset manifest against a clips folder. A class exists as <folder>/<Class>.svg or as a
// folder of frames <folder>/<Class>/. What an entry asks of its art (children, labels, frames) is
// looked for with the clip runtime itself, so the check sees what the game will see.
//
// Strictness follows each entry's status. A drawn entry must be there and hold everything listed:
// anything less is an error. A scheduled entry's art is not due yet: its absence is only reported,
// and when its file is there it is checked all the same but its faults are warnings (and an entry
// whose art is complete is named as ready to be marked drawn).
class AssetManifestCheck {
public:
    struct Report {
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
        std::vector<std::string> missingScheduled;  // classes whose art is still to come
        std::vector<std::string> readyToMark;       // scheduled classes whose art is complete
        int classesChecked = 0;
        bool ok() const { return errors.empty(); }
        // A readable summary, one finding a line.
        std::string text() const;
    };

    static Report run(const AssetManifest& manifest, const std::filesystem::path& clipsFolder);
};

}  // namespace gld
