/*
 * Turns the platform calls into SDL hints and events or passes them on to the loop and the audio
 * layer. In the other direction, handleEvent passes window focus and key presses to the two
 * listeners, either of which may be unset.
 */
#include "framework/SdlMobilityPlatform.h"

#include "platform/audio/AudioDevice.h"
#include "platform/loop/Loop.h"

namespace gld {

std::string SdlMobilityPlatform::cpuArchitecture() const {
#if defined(__x86_64__) || defined(__i386__)
    return "x86";
#elif defined(__aarch64__) || defined(__arm__)
    return "ARM";
#else
    return "unknown";
#endif
}

// SDL consults this hint when it opens an audio device, so it has to be set before that.
void SdlMobilityPlatform::setAudioAmbient() { SDL_SetHint("SDL_AUDIO_CATEGORY", "ambient"); }

void SdlMobilityPlatform::setKeepAwake(bool awake) {
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void SdlMobilityPlatform::setAutoExit(bool enabled) {
    SDL_SetHint("SDL_QUIT_ON_LAST_WINDOW_CLOSE", enabled ? "1" : "0");
}

void SdlMobilityPlatform::exitApplication() {
    // The quit is only queued: this returns at once, and the application ends when its event loop
    // handles SDL_QUIT.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void SdlMobilityPlatform::requestGarbageCollection() { Loop::main().requestGarbageCollection(); }

double SdlMobilityPlatform::volume() const { return AudioDevice::masterVolume(); }

void SdlMobilityPlatform::setVolume(double volume) { AudioDevice::setMasterVolume(volume); }

bool SdlMobilityPlatform::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && focus_) focus_(true);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focus_) focus_(false);
        // Focus changes are reported but never count as cancelled.
        return false;
    }
    // Every key press is passed on, not just the back key; the listener's answer becomes the
    // result.
    if (event.type == SDL_KEYDOWN && key_) return key_(event.key.keysym.sym);
    return false;
}

}  // namespace gld
