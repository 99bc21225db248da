// checkassets [ASSETS_DIR] [--quiet]: checks the asset manifest against the drawn clips, the
// skeleton manifest against the skeleton sets, and the sound catalogue against the sound files.
// Exit 0 when everything marked drawn is there and complete, 1 otherwise, 2 for bad arguments.
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/core/SoundFileCheck.h"
#include "game/core/SoundManager.h"
#include "game/toolkit/AssetManifest.h"
#include "game/toolkit/AssetManifestCheck.h"
#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"
#include "platform/skeleton/SkeletonManifest.h"

int main(int argc, char** argv) {
    std::filesystem::path assets = gld::assetRoot();
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--quiet") {
            quiet = true;
        } else if (arg.rfind("--", 0) == 0) {
            std::fprintf(stderr, "usage: checkassets [ASSETS_DIR] [--quiet]\n");
            return 2;
        } else {
            assets = arg;
        }
    }
    // The clip runtime's own notices about files it could not load are in the report already.
    gld::Trace::setQuiet(true);
    const gld::AssetManifest manifest = gld::AssetManifest::load(assets / gld::AssetManifest::kFileName);
    gld::Trace::setQuiet(false);
    if (manifest.entries().empty()) {
        std::fprintf(stderr, "checkassets: no entries in %s\n", (assets / gld::AssetManifest::kFileName).c_str());
        return 1;
    }
    gld::Trace::setQuiet(true);
    const auto report = gld::AssetManifestCheck::run(manifest, assets / "clips");
    gld::Trace::setQuiet(false);
    if (!quiet || !report.ok()) std::fputs(report.text().c_str(), stdout);
    // The skeleton names: every listed set, armature, bone, movement and texture is there.
    gld::Trace::setQuiet(true);
    const auto skeletons = gld::SkeletonManifest::load(assets / gld::SkeletonManifest::kFileName);
    const auto missing = skeletons.check(assets / "skeletons");
    gld::Trace::setQuiet(false);
    for (const auto& m : missing) std::printf("skeletons: %s\n", m.c_str());
    // The sounds: each id's file is there and its format reads.
    const auto sounds = gld::SoundFileCheck::run(assets / "sounds", gld::SoundManager::catalogue());
    for (const auto& s : sounds) std::printf("%s\n", s.c_str());
    return report.ok() && missing.empty() && sounds.empty() ? 0 : 1;
}
