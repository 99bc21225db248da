/*
 * Checks the list of sound ids and its registration on the shared sound manager. The first test
 * pins the size, uniqueness and sampled positions of the list; the second loads it through a
 * silent device and plays one sound. The manager and the global pointer to it outlive a test, so
 * both are cleared before and after use.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

TEST(SoundCatalogueTest, HoldsTheGamesIdsOnceEachInRegistrationOrder) {
    const auto ids = SoundManager::catalogue();
    ASSERT_EQ(ids.size(), 184u);
    // A set drops duplicates, so equal sizes prove that no id occurs twice.
    EXPECT_EQ(std::set<std::string_view>(ids.begin(), ids.end()).size(), ids.size());
    struct Case {
        std::size_t index;
        std::string_view id;
    } cases[] = {{0, "armour1"},       {23, "footSteps"}, {50, "achievementGlock"}, {90, "ArcheryTheme"},
                 {102, "JailJingle1"}, {121, "cave"},     {128, "deathA_1"},        {138, "hurtA_1"},
                 {172, "hurtCat_1"},   {183, "taunt"}};
    for (const Case& c : cases) EXPECT_EQ(ids[c.index], c.id) << c.index;
}

TEST(SoundCatalogueTest, InitSoundsRegistersEveryIdOnTheOneManager) {
    Trace::setQuiet(true);
    SoundManager::resetInstance();
    GlobalVars::gameSounds.reset();
    // The device is chosen after the old manager is dropped and before initSounds, which registers
    // the sounds that are measured below.
    SoundManager::useAudioDevice(std::make_shared<SilentAudioDevice>());
    SoundManager::initSounds();
    ASSERT_TRUE(GlobalVars::gameSounds);
    EXPECT_EQ(GlobalVars::gameSounds, SoundManager::getInstance());
    EXPECT_EQ(GlobalVars::gameSounds->sounds().size(), 184u);
    // The silent device reads each file's length from its format alone, Ogg Vorbis music included.
    const auto& sounds = GlobalVars::gameSounds->sounds();
    EXPECT_GT(sounds.at("TitleTheme_Full")->durationMs(), 60000);
    EXPECT_LT(sounds.at("buttonClick1")->durationMs(), 1000);
    EXPECT_TRUE(GlobalVars::gameSounds->currPlayingSounds().empty());
    GlobalVars::gameSounds->playSound("Town");
    EXPECT_TRUE(GlobalVars::gameSounds->soundIsPlaying("Town"));
    GlobalVars::gameSounds.reset();
    SoundManager::resetInstance();
    Trace::setQuiet(false);
}

}  // namespace
}  // namespace gld
