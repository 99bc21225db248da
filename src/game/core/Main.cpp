#include "game/core/Main.h"

#include <stdexcept>
#include <string>

#include "game/core/GameProfile.h"
#include "game/core/GlobalVars.h"
#include "game/core/PhoneTypes.h"
#include "game/core/ScreenNames.h"
#include "platform/base/ErrorBoundary.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

// Loading completes, then the display framework comes 500 ms later on every profile.
constexpr double kFrameworkDelayMs = 500;
constexpr int kFrameRate = 60;
// The pause keeps the runtime ticking very slowly instead of stopping it.
constexpr double kPausedFrameRate = 0.1;
constexpr int kLogicalWidth = 800;
// A viewport at least this tall gets the high-resolution splash.
constexpr double kHighResHeight = 1536;

// The loaded share as a whole percent, rounded up; exact for any counts (0.371 gives 38, 0.07 gives 7).
int percentRoundedUp(std::uint64_t loaded, std::uint64_t total) {
    if (total == 0 || loaded >= total) return 100;
    const unsigned __int128 scaled = static_cast<unsigned __int128>(loaded) * 100u;
    return static_cast<int>((scaled + total - 1) / total);
}

bool isPauseKey(std::string_view key) {
    // The menu key does not pause: it does not take the focus away, so nothing would resume.
    return key == "Back" || key == "AC Back" || key == "Home" || key == "AC Home";
}

}  // namespace

std::shared_ptr<Main> Main::create(std::shared_ptr<ShellDisplay> display, std::weak_ptr<ShellSounds> sounds) {
    if (!display) throw std::invalid_argument("Main needs a display");
    auto main = std::make_shared<Main>(Passkey{}, std::move(display), std::move(sounds));
    GlobalVars::ROOT = main;
    ErrorBoundary::setHandler([weak = std::weak_ptr<Main>(main)](std::string_view what) {
        if (auto self = weak.lock()) self->catchError(what);
    });
    // No game-centre service exists on the desktop, so there is none to create here.
    return main;
}

Main::Main(Passkey, std::shared_ptr<ShellDisplay> display, std::weak_ptr<ShellSounds> sounds)
    : display_(std::move(display)), sounds_(std::move(sounds)) {}

Main::~Main() {
    if (focusListener_) {
        Loop::main().removeFocusListener(*focusListener_);
        display_->setKeyListener({});
    }
}

void Main::onLoadProgress(std::uint64_t loaded, std::uint64_t total) {
    if (!loading_) return;
    display_->showLoadingText("Loading game..." + std::to_string(percentRoundedUp(loaded, total)) + "%");
    // Nearly done already shows 100; only everything loaded ends the watch.
    if (total != 0 && loaded < total) return;
    loading_ = false;
    display_->hideLoadingShield();
    initMain();
}

void Main::initMain() {
    PhoneTypes::CURRENT_DEVICE(PhoneTypes::DEVICE_DETECT);
    GlobalVars::ROOT = shared_from_this();
    if (!GlobalVars::debugMode) GlobalVars::haxxor = false;
    // The profile is not chosen yet, so the viewport here is the device's full screen.
    doStageGlobals();
    Loop::main().setFrameRate(kFrameRate);
    GlobalVars::fps = kFrameRate;

    if (PhoneTypes::isIOS()) {
        GlobalVars::gameProfile = GameProfile::IOS;
        GlobalVars::gameVersion = GlobalVars::gameVersion_iOS;
        timers_.setTimeout(kFrameworkDelayMs, [this] { Init_Mobile(true); });
    } else if (PhoneTypes::isAndroid()) {
        GlobalVars::gameProfile = GameProfile::ANDROID;
        GlobalVars::gameVersion = GlobalVars::gameVersion_Android;
        timers_.setTimeout(kFrameworkDelayMs, [this] { Init_Mobile(false); });
    } else {
        // Desktop applications and web pages alike.
        GlobalVars::gameProfile = GameProfile::WEB;
        GlobalVars::gameVersion = GlobalVars::gameVersion_web;
        Init_Desktop();
    }
    GlobalVars::isMobile = GlobalVars::gameProfile != GameProfile::WEB;
}

void Main::Init_Mobile(bool ios) {
    display_->setMultitouchEnabled(true);
    // Android may lose the GPU context when the application goes to the background; iOS does not.
    display_->setHandleLostContext(!ios);
    if (!ios) display_->setRunInBackground(false);
    createDisplayFramework();
    if (!ios) setAwakeListeners();
}

void Main::Init_Desktop() {
    display_->setMultitouchEnabled(true);
    display_->setHandleLostContext(true);
    timers_.setTimeout(kFrameworkDelayMs, [this] { createDisplayFramework(); });
}

void Main::setAwakeListeners() {
    if (focusListener_) return;
    const std::weak_ptr<Main> weak = weak_from_this();
    focusListener_ = Loop::main().addFocusListener([weak](bool focused) {
        if (auto self = weak.lock()) self->onFocus(focused);
    });
    display_->setKeyListener([weak](std::string_view key) {
        if (auto self = weak.lock()) self->onKeyDown(key);
    });
}

void Main::onFocus(bool focused) {
    if (focused) restartGame();
    else stopGame();
}

void Main::onKeyDown(std::string_view key) {
    if (isPauseKey(key)) stopGame();
}

void Main::createDisplayFramework() {
    if (frameworkCreated_) {
        Trace::line("Main: the display framework exists already; not creating another");
        return;
    }
    frameworkCreated_ = true;
    addSplashScreen();
    const std::weak_ptr<Main> weak = weak_from_this();
    display_->createDisplayFramework(kLogicalWidth, GlobalVars::stageH, [weak] {
        auto self = weak.lock();
        if (!self) return;
        // The root has set the logical width by now.
        self->doStageGlobals();
        self->display_->startFramework();
    });
}

void Main::addSplashScreen() {
    // Both bitmaps are released once the splash is made, so there is one splash per run.
    if (splashBitmapsReleased_) {
        Trace::line("Main: the splash bitmaps are released; no second splash");
        return;
    }
    const ShellDisplay::Rect screen = display_->visibleScreen();
    display_->addSplashBitmap(scaleFactor == 2, screen.x, viewPort.y, screen.width);
    splashShown_ = true;
    splashBitmapsReleased_ = true;
}

void Main::killSplashScreen() {
    if (!splashShown_) return;
    display_->removeSplashBitmap();
    splashShown_ = false;
}

void Main::doStageGlobals() {
    GlobalVars::stageWC = static_cast<int>(GlobalVars::stageW * 0.5);
    GlobalVars::stageHC = static_cast<int>(GlobalVars::stageH * 0.5);

    const ShellDisplay::Rect screen = display_->visibleScreen();
    GlobalVars::fullScreenW = screen.width;
    GlobalVars::fullScreenH = screen.height;
    const ShellDisplay::Offsets offsets = display_->stageOffsets();
    GlobalVars::fullScreenWC = offsets.left + GlobalVars::stageWC;
    GlobalVars::fullScreenHC = offsets.top + GlobalVars::stageHC;

    if (GlobalVars::stageW != 0) {
        GlobalVars::aspectRatio = static_cast<double>(GlobalVars::stageH) / GlobalVars::stageW;
    }
    GlobalVars::stageScale = GlobalVars::stageW / 1024.0;

    const ShellDisplay::Size native = display_->nativeScreenSize();
    GlobalVars::nativeScreenW = native.width;
    GlobalVars::nativeScreenH = native.height;
    if (GlobalVars::gameProfile == GameProfile::WEB) {
        viewPort = {0, 0, static_cast<double>(GlobalVars::stageW), static_cast<double>(GlobalVars::stageH)};
    } else {
        viewPort = {0, 0, static_cast<double>(native.width), static_cast<double>(native.height)};
    }
    scaleFactor = viewPort.height < kHighResHeight ? 1 : 2;
}

void Main::stopGame() {
    if (const auto sounds = sounds_.lock()) sounds->silenceForPause();
    display_->stopFramework();
    Loop::main().setFramesSuspended(true);
    Loop::main().setFrameRate(kPausedFrameRate);
}

void Main::restartGame() {
    display_->startFramework();
    Loop::main().setFramesSuspended(false);
    Loop::main().setFrameRate(GlobalVars::fps);
    if (const auto sounds = sounds_.lock()) sounds->restoreAfterPause(GlobalVars::soundVolume);
}

void Main::catchError(std::string_view /*what*/) {
    // The error boundary has traced and swallowed the error already; nothing reaches the player.
    if (GlobalVars::currentMenuName != ScreenNames::ARENA_MENU) return;
    if (const auto duel = duelRestart_.lock()) duel->restartTurn(GlobalVars::currentMenu);
}

}  // namespace gld
