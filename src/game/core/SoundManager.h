#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "game/core/ShellSounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/PlayHandle.h"
#include "platform/loop/Loop.h"

namespace gld {

// All sound of the game, effects and music alike, played, stopped and muted by id. One manager
// per run, made by initSounds() at start-up and held as GlobalVars::gameSounds.
//
// `sounds` maps each registered id to its loaded sound; `currPlayingSounds` maps an id to the
// record of its latest play. There is at most one record per id (a new play replaces it), and a
// record outlives its sound: only stopSound removes it, so a sound that played to its end or was
// stopped by stopAllSounds keeps its record and soundIsPlaying stays true for it.
class SoundManager : public ShellSounds {
public:
    // The latest play of an id: the channel it opened, the sound, and the volume last given.
    struct PlayRecord {
        PlayHandle channel;
        std::shared_ptr<const AudioClip> sound;
        double volume = 1;
        double pan = 0;  // the pan last given to the channel
    };
    struct SoundTransform {
        double volume = 0;
        double pan = 0;
    };
    // How far the latest play of an id has got: the sound's length, how long the play has sounded
    // over all its repetitions, so how many runs it has finished and where in the current run it
    // is. All 0 when id has no record or its play is over.
    struct PlayProgress {
        double lengthMs = 0;
        double playedMs = 0;
        int runsDone = 0;
        double positionMs = 0;
    };

    explicit SoundManager(std::shared_ptr<AudioDevice> device);
    ~SoundManager() override = default;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // The run's manager, made on the first call on the device given to useAudioDevice (or the
    // default device when none was given).
    static std::shared_ptr<SoundManager> getInstance();
    // The device the manager will be made on; call before the first getInstance().
    static void useAudioDevice(std::shared_ptr<AudioDevice> device);
    // Forgets the run's manager and the chosen device (tests).
    static void resetInstance();

    // Makes the manager, stores it in GlobalVars::gameSounds and registers every catalogue id.
    static void initSounds();
    // The 184 ids the game registers, in registration order.
    static std::span<const std::string_view> catalogue();

    // The file of a sound id: assets/sounds/<id> with the first of kSoundExtensions that is there
    // (music is Ogg Vorbis, effects WAV), or the .wav name when none is; the second form looks in
    // another sounds folder.
    static constexpr std::array<std::string_view, 2> kSoundExtensions = {".ogg", ".wav"};
    static std::filesystem::path soundFile(std::string_view id);
    static std::filesystem::path soundFile(const std::filesystem::path& folder, std::string_view id);

    // Loads the file of id (soundFile) and registers it under id. A file that cannot be loaded is
    // traced and leaves id unregistered.
    void addSound(const std::string& id);
    // Plays the sound registered under id `repetitions` times in a row at `volume` (0..1) and
    // `panning` (-1 left .. 1 right). When no channel is free nothing is recorded and an earlier
    // record of id stays; otherwise the new play's record replaces the earlier one, whose channel
    // plays on to its end. An id that was never registered is traced and plays nothing.
    void playSound(const std::string& id, double volume = 1, int repetitions = 1, double panning = 0);
    // Stops the channel of id's record and removes the record; nothing for an id without one.
    void stopSound(const std::string& id);
    // True while id has a record, whether or not its channel still sounds.
    bool soundIsPlaying(const std::string& id) const;
    // Where the latest play of id is (PlayProgress); nothing is traced for an id without a record.
    PlayProgress playProgress(const std::string& id) const;
    // Stops every channel through the mixer; every record stays.
    void stopAllSounds();
    // Every recorded channel to volume 0 (mute) or back to its record's volume, pan centred; the
    // records do not change.
    void muteAll(bool mute = true);
    // Every recorded channel to `volume`, pan centred, and `volume` stored in every record.
    void setGlobalVolume(double volume);

    // The shell's pause: stopAllSounds, muteAll and a global volume of 0; its resume: unmute and
    // the global volume given.
    void silenceForPause() override;
    void restoreAfterPause(double volume) override;

    // Kept for completeness; the game does not call these.
    // Drops both maps (channels play on).
    void destroy();
    // Unregisters id and drops its record, stopping its channel; traced when id is not registered.
    void removeSound(const std::string& id);
    // One record's volume and its channel's; traced when id has no record.
    void setVolume(const std::string& id, double volume);
    // Fades id's record to `targetVolume` over `seconds` of game time.
    void tweenVolume(const std::string& id, double targetVolume = 0, double seconds = 2);
    // Fades `fadeOutId` out and `fadeInId` in over `seconds`, starting `fadeInId` silently when it
    // has no record, and stops `fadeOutId` when the fade ends.
    void crossFade(const std::string& fadeOutId, const std::string& fadeInId, double seconds = 2);
    // The record's channel, volume and pan, and volume; traced and empty when id has no record.
    PlayHandle getSoundChannel(const std::string& id) const;
    SoundTransform getSoundTransform(const std::string& id) const;
    double getSoundVolume(const std::string& id) const;

    const std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& sounds() const { return sounds_; }
    const std::map<std::string, PlayRecord, std::less<>>& currPlayingSounds() const { return currPlayingSounds_; }
    AudioDevice& device() { return *device_; }

private:
    struct Fade {
        double from = 0;
        double to = 0;
        double startMs = 0;
        double durationMs = 0;
        TimerId timer = 0;
        bool stopWhenDone = false;
    };
    const PlayRecord* record(const std::string& id, const char* operation) const;
    void applyRecordVolume(PlayRecord& rec, double volume);
    void startFade(const std::string& id, double to, double seconds, bool stopWhenDone);
    void stepFade(const std::string& id);
    void cancelFade(const std::string& id);

    std::shared_ptr<AudioDevice> device_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> sounds_;
    std::map<std::string, PlayRecord, std::less<>> currPlayingSounds_;
    std::map<std::string, Fade, std::less<>> fades_;
    TimerOwner timers_;  // declared last: cancelled first, before the maps the fades touch go
};

}  // namespace gld
