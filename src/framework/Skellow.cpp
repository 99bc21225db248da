/*
 * Boots the framework in steps spread over display frames. init records the root and hooks the
 * container's frames; those frames tick the tween queue, the queue fires the delayed start call,
 * that call begins the preload, and the preload's end runs the application's callback. The
 * callbacks hold the root weakly, so dropping it midway ends the boot quietly. A display stage
 * started later is advanced by the same frame listener.
 */
#include "framework/Skellow.h"

#include <algorithm>
#include <cmath>

#include "framework/FlashVars.h"
#include "framework/FrameworkServices.h"
#include "framework/GenericPreloader.h"
#include "framework/MobilityControl.h"
#include "framework/Preload.h"
#include "framework/Profiles.h"
#include "framework/SKAsset.h"
#include "framework/SKSettings.h"
#include "framework/SKValue.h"
#include "framework/SkellowLibrary.h"
#include "framework/StatsDisplay.h"
#include "game/btween/BTween.h"
#include "platform/base/Trace.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

namespace gld {
namespace {

// Weak, so this record does not keep a root alive: once the root is destroyed, instance() gives
// null and another root may be started.
std::weak_ptr<Skellow>& current() {
    static std::weak_ptr<Skellow> s;
    return s;
}

void trace(const std::string& text) { Trace::line("[Skellow] Skellow: " + text); }

}  // namespace

Skellow::Skellow(std::shared_ptr<pugi::xml_document> custom_config) : customConfig_(std::move(custom_config)) {
    // One of each of the framework's embedded assets, dropped at once: nothing draws them.
    SkellowLibrary::makeEach();
    // What the boot's frames would otherwise pay for on first use is done here, before the
    // application's frame loop runs: the font registry's scan and the bar's face (milliseconds of
    // font files) and the web client's start-up.
    warmUp();
}

void Skellow::warmUp() {
    GenericPreloader::registerFace();
    FrameworkServices::fetcher();
}

Skellow::~Skellow() {
    // A start call still waiting in the process-wide queue would otherwise stay there after the
    // root is gone.
    if (startCall_) startCall_->stop();
    // The container may outlive its root: its frames stop ticking the queue with the root.
    if (target_ && frameListener_) target_->removeEventListener(Event::ENTER_FRAME, frameListener_);
}

std::shared_ptr<Skellow> Skellow::instance() { return current().lock(); }

bool Skellow::acceptableLibPath(std::string_view path) {
    if (path.empty()) return false;
    // An allowed origin is matched as a plain, case-sensitive prefix; even then ".." anywhere in
    // the path refuses it. Empty origins are skipped because an empty prefix would match every
    // path.
    for (const std::string& origin : SKSettings::LIB_PATH_ORIGINS)
        if (!origin.empty() && path.substr(0, origin.size()) == origin)
            return path.find("..") == std::string_view::npos;
    // What is left must be a relative path: "assets/v2/" passes, while "../v2/", "/v2/" and
    // anything with a backslash fail. The colon test refuses schemes and drive letters.
    if (path.find("..") != std::string_view::npos || path.find(':') != std::string_view::npos) return false;
    if (path.front() == '/' || path.front() == '\\' || path.find('\\') != std::string_view::npos) return false;
    return true;
}

bool Skellow::init(std::shared_ptr<DisplayObjectContainer> target, Complete onComplete,
                   std::shared_ptr<DisplayObject> preloader) {
    // The flag is never cleared, so one root can be started only once, even after its boot has
    // finished.
    if (initialised_ || instance()) {
        trace("init refused: the framework has been started already");
        return false;
    }
    trace("Launching...");
    initialised_ = true;
    // Gives a usable pointer only while a shared_ptr owns the root, which is not yet so in the
    // constructor; hence the separate init.
    current() = weak_from_this();
    target_ = std::move(target);
    onComplete_ = std::move(onComplete);

    FlashVars::init(target_);
    if (std::optional<std::string> lib = FlashVars::getVar("lib_path")) {
        if (acceptableLibPath(*lib)) {
            SKSettings::LIVE_EXTENSION = *lib;
        } else {
            trace("lib_path ignored: only a relative path without '..' or an allowed origin may be used");
        }
    }
    // The tween engine advances one tick a display frame from here on.
    std::weak_ptr<Skellow> weak = weak_from_this();
    if (target_)
        frameListener_ = target_->addEventListener(
            Event::ENTER_FRAME,
            [weak](Event& e) {
                // The tick can run callbacks that release the root or start a display stage.
                // Taking the lock afterwards notices the first and lets a new stage advance in
                // this same frame.
                BTween::processCue();
                auto self = weak.lock();
                if (!self || !self->display_) return;
                const double passed = e.data().toNumber();
                // The event's data is the time passed in seconds: 0.02 is used as it is, while
                // zero, a negative number or NaN is replaced by a sixtieth.
                self->display_->advanceFrame(std::isfinite(passed) && passed > 0 ? passed : 1.0 / 60.0);
            },
            weak);
    auto config = customConfig_;
    startCall_ = BTween::callOnNextFrame([weak, preloader, config] {
        auto self = weak.lock();
        if (!self) return;
        // The call has fired, so the destructor has nothing left to stop.
        self->startCall_.reset();
        Preload::load(
            preloader,
            [weak] {
                if (auto s = weak.lock()) s->onPreloadComplete();
            },
            config);
    });
    return true;
}

void Skellow::onPreloadComplete() {
    // Detection goes first, so that the mobile test on the next line has a device to judge by.
    Profiles::CURRENT_DEVICE(Profiles::DEVICE_DETECT);
    if (Profiles::mobile()) MobilityControl::initAudioMode();
    booted_ = true;
    // The callback is moved out and the member cleared before the call, so it runs at most once
    // and whatever it captured is released when this function ends. booted() is already true for
    // it.
    Complete fn = std::move(onComplete_);
    onComplete_ = nullptr;
    if (fn) fn();
}

Stage* Skellow::nativeStage() const { return target_ ? target_->stage() : nullptr; }

std::pair<int, int> Skellow::screenSize() const {
    // A size set by the application wins over the stage's, whose fractions are cut off: 800.9
    // becomes 800. With neither, the result is 0 by 0.
    if (screen_) return *screen_;
    if (const Stage* s = nativeStage()) return {static_cast<int>(s->stageWidth()), static_cast<int>(s->stageHeight())};
    return {0, 0};
}

std::shared_ptr<Stage> Skellow::startDisplayFramework(RootFactory rootClass, bool handleLostContext, bool showStats,
                                                      bool enableMultiTouch, std::string profile) {
    // The name has to match exactly, letter case included.
    if (std::find(kProfiles.begin(), kProfiles.end(), profile) == kProfiles.end()) {
        trace("unknown display profile '" + profile + "': " + kDefaultProfile + " is used");
        profile = kDefaultProfile;
    }
    profile_ = std::move(profile);
    trace("Display framework started (profile " + profile_ + ")");
    handleLostContext_ = handleLostContext;
    multiTouch_ = enableMultiTouch;
    const Stage* native = nativeStage();
    // The native stage's size is read once, here; without a native stage the default size is used.
    // A repeated call puts a new stage in place of the kept one.
    display_ =
        Stage::create(native ? native->stageWidth() : Stage::kWidth, native ? native->stageHeight() : Stage::kHeight);
    // No factory, or one that returns null, leaves the stage without a root object.
    if (rootClass)
        if (std::shared_ptr<DisplayObject> root = rootClass()) display_->addChild(std::move(root));
    // Dropped first, so that a restart without statistics does not keep the display of the
    // previous stage.
    stats_.reset();
    if (showStats) {
        stats_ = StatsDisplay::create();
        display_->overlay().addChild(stats_);
    }
    return display_;
}

std::optional<std::string> Skellow::getValue(std::string_view name) {
    std::shared_ptr<SKValue> v = SKValue::getValue(name);
    // Nothing means that no such name exists; a value configured as empty text comes back as an
    // empty string.
    if (!v) return std::nullopt;
    return v->value;
}

SKAssetItem Skellow::getAsset(std::string_view id, std::string_view linkage) { return SKAsset::getAsset(id, linkage); }

void Skellow::loadLibrary(const std::vector<std::string>& id_array, std::function<void()> onComplete,
                          std::shared_ptr<DisplayObject> preloader) {
    Preload::postLoad(id_array, std::move(onComplete), std::move(preloader));
}

}  // namespace gld
