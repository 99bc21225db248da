#pragma once
#include <functional>
#include <string>

namespace gld {

// The platform calls of the mobile life cycle: audio mode, idle mode, automatic exit, quitting,
// garbage collection, the global sound volume, and the application's focus and key events.
class MobilityPlatform {
public:
    using FocusListener = std::function<void(bool active)>;
    // Returns true when it cancels the key's default action.
    using KeyListener = std::function<bool(int keyCode)>;

    virtual ~MobilityPlatform() = default;
    // "x86" on Intel machines, as the old runtime reported them, else e.g. "ARM".
    virtual std::string cpuArchitecture() const = 0;
    virtual void setAudioAmbient() = 0;
    virtual void setKeepAwake(bool awake) = 0;
    virtual void setAutoExit(bool enabled) = 0;
    virtual void exitApplication() = 0;
    virtual void requestGarbageCollection() = 0;
    virtual double volume() const = 0;
    virtual void setVolume(double volume) = 0;
    // One listener each; none stops the events.
    virtual void setFocusListener(FocusListener listener) = 0;
    virtual void setKeyListener(KeyListener listener) = 0;
    virtual int backKeyCode() const = 0;
};

}  // namespace gld
