#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/particles/PexConfig.h"

namespace gld {

// The emitter configurations of one folder, by name: configuration "particleFire" is the file
// particleFire.pex. Each is read once, on first use, and shared by every system made from it.
class PexLibrary {
public:
    explicit PexLibrary(std::filesystem::path folder, bool loadTextures = true);

    // The game's configurations: assets/particles.
    static PexLibrary& assets();

    // Null, with one trace line, when the name is not a plain name ([A-Za-z0-9_-]) or its file is
    // missing or malformed; asking again answers from memory.
    std::shared_ptr<const PexConfig> find(std::string_view name);
    bool contains(std::string_view name);
    // The names of the .pex files in the folder, sorted.
    std::vector<std::string> names() const;
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    bool loadTextures_;
    std::map<std::string, std::shared_ptr<const PexConfig>, std::less<>> cache_;
};

}  // namespace gld
