// Listens to every sound file of the game as a player would hear it: decoded (the Ogg Vorbis music
// through libvorbisfile, the WAV effects as stored), then measured for clicks at the loop seams,
// hard starts and ends, clipping, length and loudness.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/core/SoundManager.h"
#include "platform/audio/OggFile.h"
#include "platform/audio/WavFile.h"

namespace gld {
namespace {

// Every theme a screen plays with repetitions: the splash and title, the duel, the archery range,
// fishing, the town by day and night and the tournament's celebration.
const std::set<std::string> kThemes = {"GameIntro",    "TitleTheme_Full", "BattleTheme1",
                                       "BattleTheme2", "ArcheryTheme",    "Fishing",
                                       "Town",         "TownNight",       "FullCelebration"};
// Music played once when a screen opens.
const std::set<std::string> kOnceMusic = {"NewChar_Theme"};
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
// Effects that play with repetitions: ambience beds and short loops.
const std::set<std::string> kBeds = {"cave", "heavyRain", "lightRain", "snowfall", "wind_light"};
const std::set<std::string> kEffectLoops = {"horseGallop", "fillUpXPBar"};

constexpr double kEdge = 0.001;  // -60 dBFS: the largest step a start, an end or a seam may take

bool isMusic(const std::string& id) { return kThemes.contains(id) || kOnceMusic.contains(id) || kJingles.contains(id); }
bool loops(const std::string& id) { return kThemes.contains(id) || kBeds.contains(id) || kEffectLoops.contains(id); }

bool isVoice(const std::string& id) {
    for (const char* stem : {"hurt", "death", "rest", "jest", "shoved"})
        if (id.rfind(stem, 0) == 0) return true;
    return id == "taunt" || id == "lastGasp" || id == "fatKidYell";
}

// Decoded sound: interleaved samples in -1..1.
struct Sound {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;
    std::size_t frames() const { return channels ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double seconds() const { return rate ? static_cast<double>(frames()) / rate : 0; }
    float at(std::size_t frame, int channel) const {
        return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
    }
};

std::optional<Sound> decodeOgg(const std::filesystem::path& file) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return std::nullopt;
    Sound s;
    const vorbis_info* info = ov_info(&vf, -1);
    s.channels = info ? info->channels : 0;
    s.rate = info ? static_cast<int>(info->rate) : 0;
    const auto total = ov_pcm_total(&vf, -1);
    if (total > 0 && s.channels > 0) s.samples.reserve(static_cast<std::size_t>(total) * s.channels);
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n <= 0) break;
        const std::size_t at = s.samples.size();
        s.samples.resize(at + static_cast<std::size_t>(n) * s.channels);
        float* out = s.samples.data() + at;
        for (int c = 0; c < s.channels; ++c)
            for (long i = 0; i < n; ++i) out[i * s.channels + c] = pcm[c][i];
    }
    ov_clear(&vf);
    return s;
}

std::optional<Sound> decode(const std::filesystem::path& file) {
    if (file.extension() == ".ogg") return decodeOgg(file);
    const auto wav = WavFile::read(file);
    if (!wav) return std::nullopt;
    Sound s;
    s.channels = wav->channels();
    s.rate = wav->sampleRate();
    s.samples.reserve(wav->samples().size());
    for (std::int16_t v : wav->samples()) s.samples.push_back(static_cast<float>(v / 32768.0));
    return s;
}

double db(double meanSquare) { return meanSquare > 0 ? 10 * std::log10(meanSquare) : -120; }

// Mean square over every channel of frames [from, to).
double meanSquare(const Sound& s, std::size_t from, std::size_t to) {
    double acc = 0;
    const float* x = s.samples.data();
    for (std::size_t i = from * s.channels; i < to * s.channels; ++i) acc += double(x[i]) * x[i];
    return to > from ? acc / static_cast<double>((to - from) * s.channels) : 0;
}

struct Levels {
    double peakDb = -120;
    double wholeDb = -120;    // RMS of the whole sound
    double loudestDb = -120;  // RMS of its loudest 300 ms
};

Levels measure(const Sound& s) {
    Levels l;
    float peak = 0;
    for (float v : s.samples) peak = std::max(peak, std::abs(v));
    l.peakDb = peak > 0 ? 20 * std::log10(peak) : -120;
    const std::size_t n = s.frames();
    l.wholeDb = db(meanSquare(s, 0, n));
    const std::size_t window = std::min<std::size_t>(n, static_cast<std::size_t>(s.rate * 3 / 10));
    if (window == 0) return l;
    std::vector<double> sum(n + 1, 0.0);  // running sum of the mean square of each frame
    const float* x = s.samples.data();
    for (std::size_t f = 0; f < n; ++f) {
        double frame = 0;
        for (int c = 0; c < s.channels; ++c, ++x) frame += double(*x) * *x;
        sum[f + 1] = sum[f] + frame / s.channels;
    }
    double best = 0;
    for (std::size_t f = 0; f + window <= n; ++f) best = std::max(best, sum[f + window] - sum[f]);
    l.loudestDb = db(best / static_cast<double>(window));
    return l;
}

struct Heard {
    std::string id;
    Sound sound;
    Levels levels;
};

// Every catalogue sound, decoded once for all the tests below (a few seconds of decoding).
const std::vector<Heard>& everySound() {
    static const std::vector<Heard> all = [] {
        std::vector<Heard> v;
        for (std::string_view sv : SoundManager::catalogue()) {
            const std::string id(sv);
            auto s = decode(SoundManager::soundFile(id));
            if (!s || s->frames() < 2) {
                ADD_FAILURE() << id << " does not decode";
                continue;
            }
            Levels l = measure(*s);
            v.push_back({id, std::move(*s), l});
        }
        return v;
    }();
    return all;
}

TEST(SoundListeningTest, MusicIsOggVorbisAt44100HzAndEffectsAreMonoWav) {
    for (const Heard& h : everySound()) {
        SCOPED_TRACE(h.id);
        const auto file = SoundManager::soundFile(h.id);
        if (isMusic(h.id)) {
            EXPECT_EQ(file.extension(), ".ogg");
            EXPECT_EQ(h.sound.rate, 44100);
            EXPECT_GE(h.sound.channels, 1);
            EXPECT_LE(h.sound.channels, 2);
            // The headless game reads only the format; its length must be the one a player hears.
            const auto format = OggFile::readFormat(file);
            ASSERT_TRUE(format);
            EXPECT_EQ(format->frames(), h.sound.frames());
            EXPECT_EQ(format->sampleRate(), h.sound.rate);
        } else {
            EXPECT_EQ(file.extension(), ".wav");
            EXPECT_EQ(h.sound.channels, 1);
            EXPECT_EQ(h.sound.rate, 22050);
        }
    }
}

TEST(SoundListeningTest, EachSoundLastsAsLongAsItsMomentAndThemesLastAnEvening) {
    for (const Heard& h : everySound()) {
        SCOPED_TRACE(h.id);
        const double s = h.sound.seconds();
        if (kThemes.contains(h.id)) {
            EXPECT_GE(s, 60.0) << "a looping theme this short repeats too often";
            EXPECT_LE(s, 120.0);
        } else if (kOnceMusic.contains(h.id)) {
            EXPECT_GE(s, 8.0);
            EXPECT_LE(s, 30.0);
        } else if (kJingles.contains(h.id)) {
            EXPECT_GE(s, 2.0);
            EXPECT_LE(s, 5.0);
        } else if (kBeds.contains(h.id)) {
            EXPECT_GE(s, 4.0);
            EXPECT_LE(s, 10.0);
        } else if (isVoice(h.id)) {
            EXPECT_GE(s, 0.15);
            EXPECT_LE(s, 2.0);
        } else {
            EXPECT_GE(s, 0.05);
            EXPECT_LE(s, 4.0);
        }
    }
}

TEST(SoundListeningTest, NothingClipsStartsOrEndsOnAHardEdge) {
    for (const Heard& h : everySound()) {
        SCOPED_TRACE(h.id);
        EXPECT_LE(h.levels.peakDb, -0.5) << "clips";
        EXPECT_GE(h.levels.peakDb, -30.0) << "next to silent";
        const Sound& s = h.sound;
        for (int c = 0; c < s.channels; ++c) {
            EXPECT_LE(std::abs(s.at(0, c)), kEdge) << "starts on a hard edge, channel " << c;
            EXPECT_LE(std::abs(s.at(s.frames() - 1, c)), kEdge) << "ends on a hard edge, channel " << c;
        }
    }
}

TEST(SoundListeningTest, LoopsJoinWithoutAClickOrAGap) {
    int checked = 0;
    for (const Heard& h : everySound()) {
        if (!loops(h.id)) continue;
        SCOPED_TRACE(h.id);
        ++checked;
        const Sound& s = h.sound;
        const std::size_t n = s.frames();
        for (int c = 0; c < s.channels; ++c)
            EXPECT_LE(std::abs(s.at(n - 1, c) - s.at(0, c)), kEdge) << "clicks at the seam, channel " << c;
        // The 100 ms across the seam keep sounding: the join eases through zero, it does not pause.
        const std::size_t half = static_cast<std::size_t>(s.rate / 20);
        const double around = (meanSquare(s, n - half, n) + meanSquare(s, 0, half)) / 2;
        EXPECT_GE(db(around), h.levels.wholeDb - 20) << "falls silent at the seam";
    }
    EXPECT_EQ(checked, static_cast<int>(kThemes.size() + kBeds.size() + kEffectLoops.size()));
}

TEST(SoundListeningTest, MusicSitsInOneLoudnessBandAndNoEffectIsMuchLouder) {
    // The music's level is the RMS of each whole track; an effect, short and punchy, is held to its
    // loudest 300 ms against the music's loudest 300 ms.
    double lo = 0, hi = -120;
    std::vector<double> musicLoudest;
    for (const Heard& h : everySound()) {
        if (!isMusic(h.id)) continue;
        lo = std::min(lo, h.levels.wholeDb);
        hi = std::max(hi, h.levels.wholeDb);
        musicLoudest.push_back(h.levels.loudestDb);
    }
    ASSERT_FALSE(musicLoudest.empty());
    EXPECT_LE(hi - lo, 2.0) << "music from " << lo << " to " << hi << " dBFS RMS";
    std::sort(musicLoudest.begin(), musicLoudest.end());
    const double music = musicLoudest[musicLoudest.size() / 2];
    for (const Heard& h : everySound()) {
        if (isMusic(h.id)) continue;
        EXPECT_LE(h.levels.loudestDb, music + 3.0) << h.id << " is louder than the music";
    }
}

}  // namespace
}  // namespace gld
