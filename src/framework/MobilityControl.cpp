/*
 * Ties an application's sound, sleep and back key to the platform's focus and key events, with all
 * state static. listen installs one focus listener that leads to activate or deactivate, which
 * change the volume and wakefulness before calling the application's callback. keepAwake_ records
 * a wish that outlives the background, so activate can ask for it again.
 */
#include "framework/MobilityControl.h"

#include "framework/FrameworkServices.h"
#include "framework/MobilityPlatform.h"
#include "framework/Profiles.h"
#include "platform/loop/Loop.h"
#include "platform/base/Trace.h"
#include "platform/services/DeviceInfo.h"

namespace gld {

bool MobilityControl::isIOS() { return DeviceInfo::current().manufacturerMentions("ios"); }

void MobilityControl::initAudioMode() { FrameworkServices::mobility().setAudioAmbient(); }

void MobilityControl::listen(bool on) {
    listening_ = on;
    if (on) {
        FrameworkServices::mobility().setFocusListener([](bool active) {
            if (active) {
                activate();
            } else {
                deactivate();
            }
        });
    } else {
        FrameworkServices::mobility().setFocusListener(nullptr);
    }
}

void MobilityControl::activate() {
    hasFocus_ = true;
    // deactivate released the device but left the wish standing, so it is requested again here.
    if (keepAwake_) preventFromSleep();
    // The volume the user had before the application went to the background.
    FrameworkServices::mobility().setVolume(volumeSaved_ ? savedVolume_ : 1.0);
    volumeSaved_ = false;
    // The callback is copied before the call, so it may replace or clear onActivate_ while it
    // runs.
    if (Callback fn = onActivate_) fn();
}

void MobilityControl::deactivate() {
    hasFocus_ = false;
    // Passing false lets the device sleep without forgetting that the application wants it awake.
    allowSleep(false);
    MobilityPlatform& p = FrameworkServices::mobility();
    // Only the first of several deactivations saves the volume. With 0.6 playing, a second one
    // would read the 0 set below and lose the 0.6.
    if (!volumeSaved_) {
        savedVolume_ = p.volume();
        volumeSaved_ = true;
    }
    p.setVolume(0);
    if (Callback fn = onDeactivate_) fn();
}

void MobilityControl::initActivationControl(Callback onActivate, Callback onDeactivate) {
    // On this architecture nothing is installed and any earlier callbacks stay as they were.
    if (FrameworkServices::mobility().cpuArchitecture() == "x86") return;
    listen(true);
    onActivate_ = std::move(onActivate);
    onDeactivate_ = std::move(onDeactivate);
}

// Only the focus listener goes; the callbacks stay stored but are not reached until listening
// starts again.
void MobilityControl::killActivationControl() { listen(false); }

// This takes over the activation callbacks: those set through initActivationControl are replaced,
// by a quit on deactivation when enabled and by none otherwise. On iOS nothing changes.
void MobilityControl::exitIfInactive(bool enabled) {
    if (isIOS()) return;
    listen(false);
    FrameworkServices::mobility().setAutoExit(enabled);
    if (enabled) {
        initActivationControl(nullptr, [] { exitApplication(); });
    } else {
        initActivationControl(nullptr, nullptr);
    }
}

void MobilityControl::exitApplication() {
    Trace::line("exitApplication");
    if (isIOS()) {
        Trace::line("exitApplication call failed. Not compatible with iOS devices.");
        return;
    }
    FrameworkServices::mobility().exitApplication();
}

void MobilityControl::preventFromSleep() {
    // Off mobile profiles the wish is not recorded either, so activate has nothing to renew.
    if (!Profiles::mobile()) return;
    FrameworkServices::mobility().setKeepAwake(true);
    keepAwake_ = true;
}

void MobilityControl::allowSleep(bool save_state) {
    if (!Profiles::mobile()) return;
    FrameworkServices::mobility().setKeepAwake(false);
    if (save_state) keepAwake_ = false;
}

void MobilityControl::initTimedGarbageCollect() {
    // An id of 0 means no timer, which is why stopping sets it back and a later call can start
    // anew.
    if (gcTimer_ != 0) return;  // one cycle is enough
    gcTimer_ = Loop::main().setInterval(5000, [] {
        MobilityPlatform& p = FrameworkServices::mobility();
        p.requestGarbageCollection();
        p.requestGarbageCollection();
    });
}

void MobilityControl::stopTimedGarbageCollect() {
    if (gcTimer_) Loop::main().cancel(gcTimer_);
    gcTimer_ = 0;
}

void MobilityControl::initBackButton(Callback onPress) {
    // The old handler is dropped first, even when the device then turns out not to support the new
    // one.
    killBackButton();
    if (!isIOS() && Profiles::mobile()) {
        Trace::line("MobilityControl: Back Button is now handled.");
        backKey_ = std::move(onPress);
        backListening_ = true;
        FrameworkServices::mobility().setKeyListener([](int keyCode) {
            // Other keys are answered with false. The back key is answered with true even when no
            // handler is set.
            if (keyCode != FrameworkServices::mobility().backKeyCode()) return false;
            // Working on a copy lets the handler call killBackButton, which empties backKey_,
            // while it runs.
            if (Callback fn = backKey_) fn();
            return true;
        });
    } else {
        Trace::line("MobilityControl: Attempt to initBackButton failed - not compatible with this device type");
    }
}

void MobilityControl::killBackButton() {
    // The platform's key listener is removed only if initBackButton installed one.
    if (backListening_) FrameworkServices::mobility().setKeyListener(nullptr);
    backListening_ = false;
    backKey_ = nullptr;
}

void MobilityControl::reset() {
    // The timer is cancelled through its id, while the rest are plain fields put back to their
    // initial values.
    stopTimedGarbageCollect();
    hasFocus_ = true;
    keepAwake_ = false;
    listening_ = false;
    backListening_ = false;
    savedVolume_ = 1;
    volumeSaved_ = false;
    onActivate_ = nullptr;
    onDeactivate_ = nullptr;
    backKey_ = nullptr;
}

}  // namespace gld
