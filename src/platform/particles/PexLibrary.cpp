/*
 * Serves emitter configurations by name out of one folder, reading a file at the first request and
 * answering later ones from a map. A lookup tries the cache, then the name check, then
 * PexConfig::loadFile, and stores whatever comes out. Listing the names scans the directory afresh
 * and leaves the cache alone, so a listed name can still fail to load.
 */
#include "platform/particles/PexLibrary.h"

#include <algorithm>
#include <system_error>

#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

// With no dot or slash allowed, a name cannot lead out of the folder: "../x" fails at its first
// character.
bool plainName(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

}  // namespace

PexLibrary::PexLibrary(std::filesystem::path folder, bool loadTextures)
    : folder_(std::move(folder)), loadTextures_(loadTextures) {}

PexLibrary& PexLibrary::assets() {
    static PexLibrary library(assetPath("particles"));
    return library;
}

std::shared_ptr<const PexConfig> PexLibrary::find(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    std::shared_ptr<const PexConfig> config;
    if (!plainName(name)) {
        Trace::line("particles: no emitter configuration may be named '" + std::string(name.substr(0, 64)) + "'");
    } else if (auto loaded = PexConfig::loadFile(folder_ / (std::string(name) + ".pex"), loadTextures_)) {
        config = std::make_shared<const PexConfig>(std::move(*loaded));
    }
    // A null result is stored as well, so a file added later under a name that failed stays unseen
    // by this library.
    cache_.emplace(std::string(name), config);
    return config;
}

bool PexLibrary::contains(std::string_view name) { return find(name) != nullptr; }

std::vector<std::string> PexLibrary::names() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".pex" && it->is_regular_file(ec)) out.push_back(it->path().stem().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace gld
