#pragma once
#include <functional>

#include "platform/loop/TimerQueue.h"

namespace gld {

// The life-cycle toolbox of phone and tablet applications: ambient audio, silence in the
// background (and quitting there on request), keeping the device awake, the back key, and a
// periodic garbage-collection request. It works through FrameworkServices::mobility().
//
// Going to the background keeps the volume the user had and restores it on return (not 1). The
// garbage-collection cycle runs once however often it is asked for, and can be stopped.
class MobilityControl {
public:
    using Callback = std::function<void()>;

    static bool has_focus() { return hasFocus_; }
    static void initAudioMode();
    static void initActivationControl(Callback onActivate = nullptr, Callback onDeactivate = nullptr);
    static void killActivationControl();
    static void exitIfInactive(bool enabled = true);
    static void exitApplication();
    static void preventFromSleep();
    static void allowSleep(bool save_state = true);
    static void initTimedGarbageCollect();
    static void stopTimedGarbageCollect();
    static bool timedGarbageCollectRunning() { return gcTimer_ != 0; }
    static void initBackButton(Callback onPress);
    static void killBackButton();
    static const Callback& getBackButtonHandler() { return backKey_; }
    static bool keepAwakeWish() { return keepAwake_; }

    // Everything back to the start (tests).
    static void reset();

private:
    static bool isIOS();
    static void listen(bool on);
    static void activate();
    static void deactivate();

    static inline bool hasFocus_ = true;
    static inline bool keepAwake_ = false;
    static inline bool listening_ = false;
    static inline bool backListening_ = false;
    static inline double savedVolume_ = 1;
    static inline bool volumeSaved_ = false;
    static inline Callback onActivate_;
    static inline Callback onDeactivate_;
    static inline Callback backKey_;
    static inline TimerId gcTimer_ = 0;
};

}  // namespace gld
