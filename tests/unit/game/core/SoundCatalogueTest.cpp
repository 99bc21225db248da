#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/audio/WavFile.h"
#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

// Music loops, jingles and ambience beds; the voices are the ids of the A/B voice families.
const std::set<std::string> kLoops = {"ArcheryTheme", "BattleTheme1",  "BattleTheme2",    "Fishing", "FullCelebration",
                                      "GameIntro",    "NewChar_Theme", "TitleTheme_Full", "Town",    "TownNight"};
const std::set<std::string> kJingles = {"BeforeBattle",
                                        "CaughtStealing",
                                        "EnteringtheTournament",
                                        "Farce",
                                        "FightIntro",
                                        "GameOver",
                                        "JailJingle1",
                                        "JailJingle2",
                                        "JoustingJingle",
                                        "ZuvuzeOfLegendIntro",
                                        "ZuvuzeOfLegendIntro2",
                                        "ZuvuzeOfLegendIntro_Alternative",
                                        "Sleep_Indoors",
                                        "Sleep_Outdoors",
                                        "Win_Tournament_Trumpets",
                                        "TitleSounds",
                                        "TitleTheme_Short",
                                        "TournamentAdvance",
                                        "TournamentWon",
                                        "Tournament",
                                        "TournamentFightIntro"};
const std::set<std::string> kBeds = {"cave", "heavyRain", "lightRain", "snowfall", "wind_light"};

bool isVoice(const std::string& id) {
    for (const char* stem : {"hurt", "death", "rest", "jest", "shoved"})
        if (id.rfind(stem, 0) == 0) return true;
    return id == "taunt" || id == "lastGasp" || id == "fatKidYell";
}

struct Levels {
    double seconds = 0;
    double peakDb = -120;
    double loudDb = -120;  // RMS of the loudest 300 ms
};

Levels measure(const WavFile& w) {
    const auto& s = w.samples();
    Levels l;
    l.seconds = w.durationMs() / 1000;
    double peak = 0;
    for (std::int16_t v : s) peak = std::max(peak, std::abs(v / 32768.0));
    l.peakDb = peak > 0 ? 20 * std::log10(peak) : -120;
    const std::size_t window = std::min<std::size_t>(s.size(), 22050 * 3 / 10);
    if (window == 0) return l;
    double acc = 0, best = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double v = s[i] / 32768.0;
        acc += v * v;
        if (i >= window) {
            const double old = s[i - window] / 32768.0;
            acc -= old * old;
        }
        if (i + 1 >= window) best = std::max(best, acc);
    }
    const double rms = std::sqrt(std::max(best, 0.0) / static_cast<double>(window));
    l.loudDb = rms > 0 ? 20 * std::log10(rms) : -120;
    return l;
}

TEST(SoundCatalogueTest, HoldsTheGamesIdsOnceEachInRegistrationOrder) {
    const auto ids = SoundManager::catalogue();
    ASSERT_EQ(ids.size(), 184u);
    EXPECT_EQ(std::set<std::string_view>(ids.begin(), ids.end()).size(), ids.size());
    struct Case {
        std::size_t index;
        std::string_view id;
    } cases[] = {{0, "armour1"},       {23, "footSteps"}, {50, "achievementGlock"}, {90, "ArcheryTheme"},
                 {102, "JailJingle1"}, {121, "cave"},     {128, "deathA_1"},        {138, "hurtA_1"},
                 {172, "hurtCat_1"},   {183, "taunt"}};
    for (const Case& c : cases) EXPECT_EQ(ids[c.index], c.id) << c.index;
}

TEST(SoundCatalogueTest, EveryIdHasAMonoWavAt22050HzOfTheRightLengthAndLevel) {
    std::vector<double> musicLoudness;
    struct Checked {
        std::string id;
        Levels levels;
    };
    std::vector<Checked> others;
    for (std::string_view sv : SoundManager::catalogue()) {
        const std::string id(sv);
        SCOPED_TRACE(id);
        std::string why;
        const auto wav = WavFile::read(assetPath("sounds/" + id + ".wav"), &why);
        ASSERT_TRUE(wav) << why;
        EXPECT_EQ(wav->channels(), 1);
        EXPECT_EQ(wav->sampleRate(), 22050);
        EXPECT_EQ(wav->bitsPerSample(), 16);
        const Levels l = measure(*wav);
        EXPECT_LE(l.peakDb, -0.9) << "clips";
        EXPECT_GE(l.peakDb, -30.0) << "next to silent";
        if (kLoops.contains(id)) {
            EXPECT_GE(l.seconds, 8.0);
            EXPECT_LE(l.seconds, 24.0);
        } else if (kJingles.contains(id)) {
            EXPECT_GE(l.seconds, 2.0);
            EXPECT_LE(l.seconds, 5.0);
        } else if (kBeds.contains(id)) {
            EXPECT_GE(l.seconds, 4.0);
            EXPECT_LE(l.seconds, 10.0);
        } else if (isVoice(id)) {
            EXPECT_GE(l.seconds, 0.15);
            EXPECT_LE(l.seconds, 2.0);
        } else {
            EXPECT_GE(l.seconds, 0.05);
            EXPECT_LE(l.seconds, 4.0);
        }
        if (kLoops.contains(id) || kJingles.contains(id)) musicLoudness.push_back(l.loudDb);
        else others.push_back({id, l});
    }
    ASSERT_FALSE(musicLoudness.empty());
    std::sort(musicLoudness.begin(), musicLoudness.end());
    const double music = musicLoudness[musicLoudness.size() / 2];
    for (const Checked& c : others) EXPECT_LE(c.levels.loudDb, music + 3.0) << c.id << " is louder than the music";
}

TEST(SoundCatalogueTest, LoopsJoinWithoutAClick) {
    // The last and first samples of a loop meet: a jump between them would click on every repeat.
    for (const std::set<std::string>* group : {&kLoops, &kBeds}) {
        for (const std::string& id : *group) {
            const auto wav = WavFile::read(assetPath("sounds/" + id + ".wav"));
            ASSERT_TRUE(wav) << id;
            const auto& s = wav->samples();
            ASSERT_GT(s.size(), 2u);
            EXPECT_LT(std::abs(s.front() - s.back()), 3000) << id;
        }
    }
}

TEST(SoundCatalogueTest, InitSoundsRegistersEveryIdOnTheOneManager) {
    Trace::setQuiet(true);
    SoundManager::resetInstance();
    GlobalVars::gameSounds.reset();
    SoundManager::useAudioDevice(std::make_shared<SilentAudioDevice>());
    SoundManager::initSounds();
    ASSERT_TRUE(GlobalVars::gameSounds);
    EXPECT_EQ(GlobalVars::gameSounds, SoundManager::getInstance());
    EXPECT_EQ(GlobalVars::gameSounds->sounds().size(), 184u);
    EXPECT_TRUE(GlobalVars::gameSounds->currPlayingSounds().empty());
    GlobalVars::gameSounds->playSound("Town");
    EXPECT_TRUE(GlobalVars::gameSounds->soundIsPlaying("Town"));
    GlobalVars::gameSounds.reset();
    SoundManager::resetInstance();
    Trace::setQuiet(false);
}

}  // namespace
}  // namespace gld
