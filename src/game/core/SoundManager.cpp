/*
 * Plays, mutes and fades sounds by id on one AudioDevice. addSound fills a map of loaded clips,
 * playSound opens a channel and writes a record of it, and the later calls reach that channel
 * through the record. Fades sit in a third map under the same ids and are stepped by loop timers,
 * which change the volume through the record. A new play or a stop therefore has to cancel the
 * fade of its id as well.
 */
#include "game/core/SoundManager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/core/GlobalVars.h"
#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

// clang-format off
constexpr std::array<std::string_view, 184> kCatalogue = {
    "armour1", "armour2", "armour3", "armourDeath", "bardTaunt", "battleLust_Enter", "battleLust_Hit", "chicken",
    "defendSword_1", "defendSword_2", "defendSword_3", "defendSword_4", "drinkPotion", "fart1", "fart2", "fart3",
    "fart4", "fart5", "fireArrow_2", "firework_1", "firework_2", "firework_3", "firework_4", "footSteps",
    "heartbeat", "hitAxe_1", "hitAxe_2", "hitAxe_3", "hitBow_1", "hitBow_2", "hitBow_3", "hitClub_1",
    "hitClub_2", "hitClub_3", "hitSword_1", "hitSword_2", "hitSword_3", "jump", "jumpLand", "magic1",
    "magic2", "magic3", "miss1", "miss2", "miss3", "miss4", "miss5", "ressurect",
    "switchWeapon", "ThrowFirework", "achievementGlock", "harp", "harpsichord", "piano", "strings", "trumpet",
    "viola", "violin", "ArcadeBeep01", "ArcadeBeep02", "ArcadeBeep03", "armoury", "buttonClick1", "buttonClick2",
    "caughtFish", "crowdApplause", "crowdGasp", "fatKidYell", "gotStar1", "gotStar2", "gotStar3", "gotStar4",
    "gotStar5", "gotItem", "fillUpXPBar", "goldcoin", "goldcoins", "horseGallop", "horseWhinny", "lastGasp",
    "kisses", "PyroBlast", "swoosh", "wonStar1", "wonStar2", "wonStar3", "wonStar4", "wonStar5",
    "dealCards", "flipCard", "ArcheryTheme", "BeforeBattle", "BattleTheme1", "BattleTheme2", "CaughtStealing",
    "EnteringtheTournament", "Farce", "FullCelebration", "FightIntro", "Fishing", "GameIntro", "GameOver",
    "JailJingle1", "JailJingle2", "JoustingJingle", "ZuvuzeOfLegendIntro", "ZuvuzeOfLegendIntro2",
    "ZuvuzeOfLegendIntro_Alternative", "NewChar_Theme", "Sleep_Indoors", "Sleep_Outdoors",
    "Win_Tournament_Trumpets", "TownNight", "TitleSounds", "TitleTheme_Full", "TitleTheme_Short", "Town",
    "TournamentAdvance", "TournamentWon", "Tournament", "TournamentFightIntro", "cave", "crows", "heavyRain",
    "lightRain", "snowfall", "thunder", "wind_light", "deathA_1", "deathA_2", "deathA_3", "deathA_4",
    "deathA_water", "deathB_1", "deathB_2", "deathB_3", "deathB_4", "deathB_water", "hurtA_1", "hurtA_2",
    "hurtA_3", "hurtA_4", "hurtA_5", "hurtA_6", "hurtA_7", "hurtA_8", "hurtA_9", "hurtA_10",
    "hurtA_11", "hurtA_12", "hurtA_13", "hurtA_14", "hurtA_15", "hurtA_16", "hurtA_17", "hurtB_1",
    "hurtB_2", "hurtB_3", "hurtB_4", "hurtB_5", "hurtB_6", "hurtB_7", "hurtB_8", "hurtB_9",
    "hurtB_10", "hurtB_11", "hurtB_12", "hurtB_13", "hurtB_14", "hurtB_15", "hurtB_16", "hurtB_17",
    "hurtCat_1", "hurtCat_2", "hurtCat_3", "jestA_1", "jestB_1", "restA_1", "restA_2", "restB_1",
    "restB_2", "shovedA", "shovedB", "taunt",
};
// clang-format on

std::shared_ptr<SoundManager>& instance() {
    static std::shared_ptr<SoundManager> m;
    return m;
}

std::shared_ptr<AudioDevice>& chosenDevice() {
    static std::shared_ptr<AudioDevice> d;
    return d;
}

// NaN is tested first because std::clamp would hand it back unchanged, as its comparisons with NaN
// are false. 1.7 becomes 1.
double clampVolume(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }

}  // namespace

SoundManager::SoundManager(std::shared_ptr<AudioDevice> device) : device_(std::move(device)) {
    if (!device_) device_ = AudioDevice::openDefault();
}

std::shared_ptr<SoundManager> SoundManager::getInstance() {
    auto& m = instance();
    if (!m) {
        // On the phone profile of iOS the game's sound would mix with other applications' audio;
        // the desktop mixer has no such mode, so every profile keeps the default playback.
        m = std::make_shared<SoundManager>(chosenDevice());
    }
    return m;
}

// Only fills the slot that getInstance reads when it makes the manager; a manager that already
// exists keeps its device.
void SoundManager::useAudioDevice(std::shared_ptr<AudioDevice> device) { chosenDevice() = std::move(device); }

// Drops only the references held here. Another holder of the shared pointer keeps the old manager
// alive, while the next getInstance makes a new one.
void SoundManager::resetInstance() {
    instance().reset();
    chosenDevice().reset();
}

std::span<const std::string_view> SoundManager::catalogue() { return kCatalogue; }

void SoundManager::initSounds() {
    const auto manager = getInstance();
    GlobalVars::gameSounds = manager;
    for (std::string_view id : kCatalogue) manager->addSound(std::string(id));
}

// The records survive stopAllSounds, so the two calls after it still have channels to walk.
// setGlobalVolume writes 0 into the records too, which is why unmuting alone could not bring the
// sound back and restoreAfterPause takes a volume.
void SoundManager::silenceForPause() {
    stopAllSounds();
    muteAll(true);
    setGlobalVolume(0);
}

// After silenceForPause the records hold volume 0, so muteAll(false) gives the channels 0 and the
// second call sets the audible level. The recorded sounds all get the same volume, and no play is
// started here.
void SoundManager::restoreAfterPause(double volume) {
    muteAll(false);
    setGlobalVolume(volume);
}

std::filesystem::path SoundManager::soundFile(std::string_view id) { return soundFile(assetPath("sounds"), id); }

std::filesystem::path SoundManager::soundFile(const std::filesystem::path& folder, std::string_view id) {
    for (const std::string_view ext : kSoundExtensions) {
        auto path = folder / (std::string(id) + std::string(ext));
        // With an error code the test does not throw; a path that cannot be examined counts as not
        // there and the next extension is tried.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return folder / (std::string(id) + std::string(kSoundExtensions.back()));
}

void SoundManager::addSound(const std::string& id) {
    auto clip = device_->load(soundFile(id));
    // Returning before the map is touched means that a clip registered earlier under this id stays
    // in use.
    if (!clip) {
        Trace::line("sound: \"" + id + "\" is not registered, its file does not load");
        return;
    }
    sounds_[id] = std::move(clip);
}

void SoundManager::playSound(const std::string& id, double volume, int repetitions, double panning) {
    const auto it = sounds_.find(id);
    if (it == sounds_.end()) {
        Trace::once("sound: \"" + id + "\" is not registered and plays nothing");
        return;
    }
    const PlayHandle channel = device_->play(*it->second, repetitions);
    if (!channel.valid()) return;  // no free channel: dropped, the earlier record stands
    // Volume and pan are addressed by channel, so they can be set only once play has opened one.
    const double v = clampVolume(volume);
    const double p = std::isnan(panning) ? 0.0 : std::clamp(panning, -1.0, 1.0);
    device_->setVolume(channel, v);
    device_->setPan(channel, p);
    // stepFade finds its record by id, so a fade left over from the earlier play would go on to
    // drive the volume of the new channel.
    cancelFade(id);
    // The clamped values are stored, so a volume of 3 reads back as 1. The record shares ownership
    // of the clip, which stays loaded for it even if addSound replaces the registered one.
    currPlayingSounds_[id] = PlayRecord{channel, it->second, v, p};
}

void SoundManager::stopSound(const std::string& id) {
    const auto it = currPlayingSounds_.find(id);
    if (it == currPlayingSounds_.end()) return;
    device_->stop(it->second.channel);
    currPlayingSounds_.erase(it);
    cancelFade(id);
}

bool SoundManager::soundIsPlaying(const std::string& id) const { return currPlayingSounds_.contains(id); }

SoundManager::PlayProgress SoundManager::playProgress(const std::string& id) const {
    const auto it = currPlayingSounds_.find(id);
    if (it == currPlayingSounds_.end() || !it->second.sound) return {};
    const double played = device_->playedMs(it->second.channel);
    if (played <= 0) return {};
    PlayProgress p;
    p.lengthMs = it->second.sound->durationMs();
    p.playedMs = played;
    // A length of 0 would divide by zero; the run count and position then stay 0 while playedMs is
    // still reported.
    if (p.lengthMs > 0) {
        // With a 400 ms sound played for 1000 ms, floor(2.5) gives 2 finished runs and the
        // position is 1000 - 800 = 200 ms.
        const double runs = std::floor(played / p.lengthMs);
        // The cap keeps the cast within the range of int; the position below uses the uncapped
        // count.
        p.runsDone = static_cast<int>(std::min(runs, 1e9));
        p.positionMs = played - runs * p.lengthMs;
    }
    return p;
}

void SoundManager::stopAllSounds() { device_->stopAll(); }

// The recorded volume is left alone so that unmuting can read it back. The recorded pan is
// overwritten, so a sound panned to -0.5 stays centred after a mute and an unmute.
void SoundManager::muteAll(bool mute) {
    for (auto& [id, rec] : currPlayingSounds_) {
        device_->setVolume(rec.channel, mute ? 0.0 : rec.volume);
        device_->setPan(rec.channel, 0);
        rec.pan = 0;
    }
}

// Reaches the recorded plays only and is not a master level: a later playSound uses the volume it
// is given.
void SoundManager::setGlobalVolume(double volume) {
    const double v = clampVolume(volume);
    for (auto& [id, rec] : currPlayingSounds_) {
        rec.volume = v;
        device_->setVolume(rec.channel, v);
        device_->setPan(rec.channel, 0);
        rec.pan = 0;
    }
}

void SoundManager::destroy() {
    // The timer ids are kept only in the fades, so the timers are cancelled before that map is
    // cleared.
    for (const auto& [id, fade] : fades_) timers_.cancel(fade.timer);
    fades_.clear();
    currPlayingSounds_.clear();
    sounds_.clear();
}

void SoundManager::removeSound(const std::string& id) {
    if (!sounds_.contains(id)) {
        Trace::line("sound: removeSound of \"" + id + "\", which is not registered");
        return;
    }
    stopSound(id);
    sounds_.erase(id);
}

// Shared lookup for the calls that need a record; `operation` names the caller in the trace. The
// pointer leads into the map and holds until the record of that id is erased.
const SoundManager::PlayRecord* SoundManager::record(const std::string& id, const char* operation) const {
    const auto it = currPlayingSounds_.find(id);
    if (it != currPlayingSounds_.end()) return &it->second;
    Trace::line(std::string("sound: ") + operation + " of \"" + id + "\", which has no play record");
    return nullptr;
}

// Keeps record and channel at the same clamped volume. As a fade passes through here too, the
// record holds the level the fade has reached.
void SoundManager::applyRecordVolume(PlayRecord& rec, double volume) {
    rec.volume = clampVolume(volume);
    device_->setVolume(rec.channel, rec.volume);
}

void SoundManager::setVolume(const std::string& id, double volume) {
    if (!record(id, "setVolume")) return;
    // record() returns a pointer to const, so the entry is looked up again to be changed; the test
    // above guarantees that it is found.
    applyRecordVolume(currPlayingSounds_.find(id)->second, volume);
}

PlayHandle SoundManager::getSoundChannel(const std::string& id) const {
    const PlayRecord* rec = record(id, "getSoundChannel");
    return rec ? rec->channel : PlayHandle{};
}

SoundManager::SoundTransform SoundManager::getSoundTransform(const std::string& id) const {
    const PlayRecord* rec = record(id, "getSoundTransform");
    return rec ? SoundTransform{rec->volume, rec->pan} : SoundTransform{};
}

double SoundManager::getSoundVolume(const std::string& id) const {
    const PlayRecord* rec = record(id, "getSoundVolume");
    return rec ? rec->volume : 0.0;
}

void SoundManager::tweenVolume(const std::string& id, double targetVolume, double seconds) {
    // startFade uses the record without testing for it, so this check must come first.
    if (!record(id, "tweenVolume")) return;
    startFade(id, targetVolume, seconds, false);
}

void SoundManager::crossFade(const std::string& fadeOutId, const std::string& fadeInId, double seconds) {
    if (!currPlayingSounds_.contains(fadeInId)) {
        playSound(fadeInId, 0);
        // A failed playSound shows only in the missing record. Leaving here, before the fade-out
        // starts, lets the outgoing sound play on.
        if (!currPlayingSounds_.contains(fadeInId)) return;  // not registered, or no free channel
    }
    if (currPlayingSounds_.contains(fadeOutId)) startFade(fadeOutId, 0, seconds, true);
    startFade(fadeInId, 1, seconds, false);
}

// The id must have a record. Cancelling first keeps one fade per id, and the new one starts from
// the recorded volume, so replacing a half-finished fade makes no jump.
void SoundManager::startFade(const std::string& id, double to, double seconds, bool stopWhenDone) {
    cancelFade(id);
    // Zero, negative, infinite and NaN times all become 0, which means an immediate change; 2
    // seconds become 2000 ms.
    const double durationMs = std::isfinite(seconds) && seconds > 0 ? seconds * 1000.0 : 0.0;
    Fade f{
        currPlayingSounds_.find(id)->second.volume, clampVolume(to), Loop::main().nowMs(), durationMs, 0, stopWhenDone};
    if (durationMs <= 0) {
        // An immediate fade takes the same path as a timed one: a single step reaches the target,
        // removes the entry and stops the sound if asked. No timer is made.
        fades_[id] = f;
        stepFade(id);
        return;
    }
    // The timer belongs to timers_, which cancels it before this manager goes.
    f.timer = timers_.setInterval(1000.0 / VirtualClock::kTicksPerSecond, [this, id] { stepFade(id); });
    // Stored after the timer is made, so that the entry carries the id cancelFade needs.
    fades_[id] = f;
}

void SoundManager::stepFade(const std::string& id) {
    const auto fit = fades_.find(id);
    if (fit == fades_.end()) return;
    // A copy, because cancelFade erases the map entry and stopWhenDone is still read after that.
    const Fade f = fit->second;
    const auto rit = currPlayingSounds_.find(id);
    if (rit == currPlayingSounds_.end()) {
        cancelFade(id);
        return;
    }
    // Progress comes from the clock and not from a count of steps, so a late step does not
    // lengthen the fade. For 0.8 to 0 over 2000 ms, 500 ms in, t is 0.25 and the volume is 0.8 -
    // 0.8 * 0.25 = 0.6.
    const double t = f.durationMs > 0 ? std::clamp((Loop::main().nowMs() - f.startMs) / f.durationMs, 0.0, 1.0) : 1.0;
    applyRecordVolume(rit->second, f.from + (f.to - f.from) * t);
    if (t < 1) return;
    cancelFade(id);
    if (f.stopWhenDone) stopSound(id);
}

// Leaves the volume where the fade had brought it and does not stop the sound, even for a fade
// with stopWhenDone. A timer of 0 marks an immediate fade, which has none to cancel.
void SoundManager::cancelFade(const std::string& id) {
    const auto it = fades_.find(id);
    if (it == fades_.end()) return;
    if (it->second.timer) timers_.cancel(it->second.timer);
    fades_.erase(it);
}

}  // namespace gld
