#include "platform/base/AssetPath.h"

#include <cstdlib>
#include <optional>

namespace gld {
namespace {
std::optional<std::filesystem::path>& overrideRoot() {
    static std::optional<std::filesystem::path> p;
    return p;
}
}  // namespace

std::filesystem::path assetRoot() {
    if (overrideRoot()) return *overrideRoot();
    if (const char* env = std::getenv("GLD_ASSET_DIR"); env && *env) return env;
#ifdef GLD_SOURCE_DIR
    std::filesystem::path built = std::filesystem::path(GLD_SOURCE_DIR) / "assets";
    std::error_code ec;
    if (std::filesystem::is_directory(built, ec)) return built;
#endif
    return "assets";
}

std::filesystem::path assetPath(std::string_view relative) { return assetRoot() / std::filesystem::path(relative); }

void setAssetRoot(const std::filesystem::path& root) { overrideRoot() = root; }

}  // namespace gld
