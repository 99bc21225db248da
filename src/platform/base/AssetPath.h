#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gld {

// Where the game's assets live, in this order:
//  1. $GLD_ASSET_DIR, when set (whatever it holds: a wrong one is reported, not passed over);
//  2. next to the executable as installed: <prefix>/bin/galdimere finds <prefix>/share/galdimere;
//  3. for developers, the assets/ folder of the source tree the game was built from, unless
//     $GLD_NO_SOURCE_ASSETS is set to anything but "" or "0" (install tests turn it off so that an
//     installed copy must stand on its own).
// A folder counts when it holds the manifest of asset names (manifest/clips.txt) and can be read.
std::filesystem::path assetRoot();
std::filesystem::path assetPath(std::string_view relative);
void setAssetRoot(const std::filesystem::path& root);

// The folders tried, in order, with whether each is an asset folder.
struct AssetRootCandidate {
    std::filesystem::path folder;
    std::string source;  // "GLD_ASSET_DIR", "beside the program", "the source tree"
    bool usable = false;
};
std::vector<AssetRootCandidate> assetRootCandidates();
// The first usable folder of assetRootCandidates() (or the one setAssetRoot gave), or nothing.
std::optional<std::filesystem::path> findAssetRoot();
// The folder the running program was started from (/proc/self/exe), empty when unknown.
std::filesystem::path executableFolder();

}  // namespace gld
