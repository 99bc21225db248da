#pragma once
#include <SDL.h>

#include "framework/MobilityPlatform.h"

namespace gld {

// The life cycle on SDL: the audio-category hint, the screensaver, the quit-on-last-window hint,
// a quit event, the loop's garbage-collection hint and the audio layer's master volume. The
// application hands its SDL events to handleEvent(): window focus becomes activation, the back
// key (SDLK_AC_BACK) a key press.
class SdlMobilityPlatform : public MobilityPlatform {
public:
    std::string cpuArchitecture() const override;
    void setAudioAmbient() override;
    void setKeepAwake(bool awake) override;
    void setAutoExit(bool enabled) override;
    void exitApplication() override;
    void requestGarbageCollection() override;
    double volume() const override;
    void setVolume(double volume) override;
    void setFocusListener(FocusListener listener) override { focus_ = std::move(listener); }
    void setKeyListener(KeyListener listener) override { key_ = std::move(listener); }
    int backKeyCode() const override { return SDLK_AC_BACK; }

    // True when the event was a key press whose default action was cancelled.
    bool handleEvent(const SDL_Event& event);

private:
    FocusListener focus_;
    KeyListener key_;
};

}  // namespace gld
