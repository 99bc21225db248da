// checkclips [folder...]
// Checks every clip in the given folders (the game's assets/clips when none is given) against the
// clip convention (docs/clips.md). Prints one line per breach; exits 1 when there is any, 2 when
// a folder given does not exist (a game without assets/clips yet has nothing to check).
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/base/AssetPath.h"
#include "platform/clips/ClipChecker.h"

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> folders;
    for (int i = 1; i < argc; ++i) folders.emplace_back(argv[i]);
    const bool givenFolders = !folders.empty();
    if (!givenFolders) folders.push_back(gld::assetPath("clips"));

    int breaches = 0;
    for (const auto& folder : folders) {
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) {
            if (!givenFolders) continue;
            std::fprintf(stderr, "checkclips: %s is no folder\n", folder.string().c_str());
            return 2;
        }
        for (const gld::ClipIssue& issue : gld::ClipChecker::checkFolder(folder)) {
            std::printf("%s\n", issue.line().c_str());
            ++breaches;
        }
    }
    std::printf("checkclips: %d breach%s\n", breaches, breaches == 1 ? "" : "es");
    return breaches == 0 ? 0 : 1;
}
