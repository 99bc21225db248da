/*
 * Runs the sound file check on a temporary folder with one example of each problem, then on the
 * game's own sounds, which must give none. Real files are copied in so that the good ids have
 * readable sounds.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/SoundFileCheck.h"
#include "game/core/SoundManager.h"
#include "platform/base/AssetPath.h"

namespace gld {
namespace {

TEST(SoundFileCheckTest, NamesMissingUnreadableAndStrayFilesAndPassesTheGamesSounds) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("gld_sound_check_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto real = assetPath("sounds");
    std::filesystem::copy_file(real / "FightIntro.ogg", dir / "theme.ogg");
    std::filesystem::copy_file(real / "buttonClick1.wav", dir / "click.wav");
    std::filesystem::copy_file(real / "buttonClick1.wav", dir / "both.wav");  // the .ogg beside it wins
    std::filesystem::copy_file(real / "FightIntro.ogg", dir / "both.ogg");
    std::ofstream(dir / "broken.ogg", std::ios::binary) << "OggS";
    std::ofstream(dir / "notes.txt") << "left behind";
    // The check's own stamps file belongs to no id, yet it must not be reported as stray.
    std::ofstream(dir / std::string(SoundFileCheck::kStampsFile)) << "# stamps\n";

    constexpr std::array<std::string_view, 5> ids = {"theme", "click", "both", "broken", "gone"};
    const std::vector<std::string> problems = SoundFileCheck::run(dir, ids);
    // Problems with ids come first, in id order, then the stray files.
    const std::vector<std::string> expected = {
        "sounds: broken.ogg: not an Ogg file",
        "sounds: gone: no .ogg or .wav file",
        "sounds: both.wav: no sound id has this file",
        "sounds: notes.txt: no sound id has this file",
    };
    EXPECT_EQ(problems, expected);
    std::filesystem::remove_all(dir);

    EXPECT_EQ(SoundFileCheck::run(real, SoundManager::catalogue()), std::vector<std::string>{});
}

}  // namespace
}  // namespace gld
