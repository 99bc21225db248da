/*
 * Finds the folder that asset paths are built on. A root given to setAssetRoot() wins outright and
 * is not tested; otherwise the candidates are tested in order and the first usable one is taken.
 * assetRoot() keeps that result between calls, while findAssetRoot() searches afresh each time.
 */
#include "platform/base/AssetPath.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace gld {
namespace {
std::optional<std::filesystem::path>& overrideRoot() {
    static std::optional<std::filesystem::path> p;
    return p;
}

bool envOn(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && std::string_view(v) != "0";
}

// Uses the error_code overloads, so a missing or forbidden folder gives false instead of throwing.
// The folder needs search permission as well as read, or the files in it could not be opened.
bool usableRoot(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return false;
    const std::filesystem::path manifest = folder / "manifest" / "clips.txt";
    return std::filesystem::is_regular_file(manifest, ec) && ::access(manifest.c_str(), R_OK) == 0 &&
           ::access(folder.c_str(), R_OK | X_OK) == 0;
}
}  // namespace

std::filesystem::path executableFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    return exe.parent_path();
}

std::vector<AssetRootCandidate> assetRootCandidates() {
    std::vector<AssetRootCandidate> out;
    if (const char* env = std::getenv("GLD_ASSET_DIR"); env && *env) {
        // An explicit choice stands alone: falling back would hide the mistake.
        out.push_back({env, "GLD_ASSET_DIR", usableRoot(env)});
        return out;
    }
    if (const std::filesystem::path bin = executableFolder(); !bin.empty()) {
        // From /opt/game/bin this goes up to /opt/game and then down to /opt/game/share/galdimere.
        const std::filesystem::path installed = bin.parent_path() / "share" / "galdimere";
        out.push_back({installed, "beside the program", usableRoot(installed)});
    }
#ifdef GLD_SOURCE_DIR
    if (!envOn("GLD_NO_SOURCE_ASSETS")) {
        const std::filesystem::path built = std::filesystem::path(GLD_SOURCE_DIR) / "assets";
        out.push_back({built, "the source tree", usableRoot(built)});
    }
#endif
    return out;
}

std::optional<std::filesystem::path> findAssetRoot() {
    if (overrideRoot()) return *overrideRoot();
    for (const AssetRootCandidate& c : assetRootCandidates())
        if (c.usable) return c.folder;
    return std::nullopt;
}

std::filesystem::path assetRoot() {
    // Asked for every file the game opens: the answer is found once per setting of the override.
    static std::optional<std::filesystem::path> cached;
    static std::string cachedEnv;
    if (overrideRoot()) return *overrideRoot();
    const char* env = std::getenv("GLD_ASSET_DIR");
    const std::string envNow = env ? env : "";
    // Searches again only when GLD_ASSET_DIR has changed since the last search; unset and empty
    // count as the same. If nothing is usable, the relative folder "assets" is kept as the answer,
    // so a folder that becomes usable later goes unnoticed until the variable changes.
    if (!cached || envNow != cachedEnv) {
        cachedEnv = envNow;
        cached = findAssetRoot().value_or("assets");
    }
    return *cached;
}

// An absolute `relative` replaces the root altogether, as the path operator / does.
std::filesystem::path assetPath(std::string_view relative) { return assetRoot() / std::filesystem::path(relative); }

void setAssetRoot(const std::filesystem::path& root) { overrideRoot() = root; }

}  // namespace gld
