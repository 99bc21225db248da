#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/MixerAudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

double& master() {
    static double v = 1;
    return v;
}

// Every device alive now (non-owning; each removes itself when it goes). Never destroyed, so a
// device held by another static (the sound manager) can still leave it at exit.
std::vector<AudioDevice*>& liveDevices() {
    static auto* v = new std::vector<AudioDevice*>();
    return *v;
}

}  // namespace

AudioDevice::AudioDevice() { liveDevices().push_back(this); }

AudioDevice::~AudioDevice() {
    auto& v = liveDevices();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void AudioDevice::setMasterVolume(double volume) {
    const double v = std::isnan(volume) ? 0.0 : std::clamp(volume, 0.0, 1.0);
    if (v == master()) return;
    master() = v;
    const std::vector<AudioDevice*> devices = liveDevices();  // a device may not add or drop others here
    for (AudioDevice* d : devices) d->masterVolumeChanged();
}

double AudioDevice::masterVolume() { return master(); }

void AudioDevice::outputDeviceRemoved() {
    const std::vector<AudioDevice*> devices = liveDevices();
    for (AudioDevice* d : devices) d->outputRemoved();
}

std::shared_ptr<AudioDevice> AudioDevice::openDefault() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver && std::string(driver) == "dummy") {
        Trace::line("audio: SDL_AUDIODRIVER is dummy, sounds play silently");
        return std::make_shared<SilentAudioDevice>();
    }
    if (auto mixer = MixerAudioDevice::open()) return mixer;
    Trace::line("audio: no audio device, sounds play silently");
    return std::make_shared<SilentAudioDevice>();
}

}  // namespace gld
