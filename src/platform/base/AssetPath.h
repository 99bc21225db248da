#pragma once
#include <filesystem>
#include <string_view>

namespace gld {

// Where the game's assets live: $GLD_ASSET_DIR if set, else the assets/ folder of the source tree
// the game was built from, else ./assets.
std::filesystem::path assetRoot();
std::filesystem::path assetPath(std::string_view relative);
void setAssetRoot(const std::filesystem::path& root);

}  // namespace gld
