/*
 * Checks a sounds folder against a list of ids in two passes. The first finds and tests the file
 * of each id and collects the expected names; the second walks the folder and reports entries
 * outside that set.
 */
#include "game/core/SoundFileCheck.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "game/core/SoundManager.h"
#include "platform/audio/SoundFileFormat.h"

namespace gld {

std::vector<std::string> SoundFileCheck::run(const std::filesystem::path& folder,
                                             std::span<const std::string_view> ids) {
    std::vector<std::string> problems;
    std::set<std::string> known = {std::string(kStampsFile)};
    for (const std::string_view id : ids) {
        const std::filesystem::path file = SoundManager::soundFile(folder, id);
        const std::string name = file.filename().string();
        // Added before the existence test, so a directory with the expected name is reported as a
        // missing file and not also as a stray.
        known.insert(name);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            problems.push_back("sounds: " + std::string(id) + ": no .ogg or .wav file");
            continue;
        }
        std::string why;
        if (!SoundFileFormat::durationMs(file, &why)) problems.push_back("sounds: " + name + ": " + why);
    }
    std::vector<std::string> strays;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!known.contains(name)) strays.push_back("sounds: " + name + ": no sound id has this file");
    }
    if (ec) problems.push_back("sounds: the folder " + folder.string() + " cannot be read");
    // Directory iteration has no defined order; sorting keeps the report the same from run to run.
    std::sort(strays.begin(), strays.end());
    problems.insert(problems.end(), strays.begin(), strays.end());
    return problems;
}

}  // namespace gld
