#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "game/core/DuelRestart.h"
#include "game/core/ShellDisplay.h"
#include "game/core/ShellSounds.h"
#include "platform/loop/Loop.h"

namespace gld {

// The application shell: made first, lives for the whole run, registered as GlobalVars::ROOT.
// It watches the start-up load, picks the platform profile, sets the frame rate to 60, creates the
// display framework 500 ms after loading completes, covers the screen with the splash bitmap until
// the splash screen takes it away, pauses and resumes on Android, and catches every error that
// escapes a handler.
class Main : public std::enable_shared_from_this<Main> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // Makes the shell, registers it as GlobalVars::ROOT and installs catchError as the handler of
    // every error that escapes a handler. The display must not be null. The sounds take part in
    // the pause and resume while they live; without them the pause stops only the display.
    static std::shared_ptr<Main> create(std::shared_ptr<ShellDisplay> display, std::weak_ptr<ShellSounds> sounds = {});
    // Reached through create() only.
    Main(Passkey, std::shared_ptr<ShellDisplay> display, std::weak_ptr<ShellSounds> sounds);
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;
    ~Main();

    // The load watcher, called on every display frame while the start-up assets load. Shows
    // "Loading game..." with the loaded share rounded up to a whole percent; when everything is
    // loaded it shows 100 once, stops watching, hides the loading shield and runs initMain.
    void onLoadProgress(std::uint64_t loaded, std::uint64_t total);
    bool loading() const { return loading_; }

    // Device detection, metrics, frame rate and profile choice; runs once when loading completes.
    void initMain();
    // Phone and tablet set-up, 500 ms after initMain.
    void Init_Mobile(bool ios);
    // The "web" profile's set-up, run at once by initMain.
    void Init_Desktop();
    // Android's pause and resume: focus lost or the back or home key pause; focus regained resumes.
    void setAwakeListeners();
    // Lays the splash and creates the display framework on the 800 × 600 stage.
    void createDisplayFramework();
    void addSplashScreen();
    void killSplashScreen();
    bool splashShown() const { return splashShown_; }
    // Recomputes the display metrics in GlobalVars.
    void doStageGlobals();
    // Pause and resume.
    void stopGame();
    void restartGame();
    // The handler of errors that escape a handler: the game goes on, and a duel that the error
    // interrupted starts a new turn.
    void catchError(std::string_view what);

    // Which splash picture the device gets: 1 standard, 2 high resolution (a viewport at least
    // 1536 tall).
    int scaleFactor = 1;
    // The area the scale factor is measured on: the logical stage in the "web" profile, else the
    // device's full screen in pixels. Its top-left corner places the splash.
    ShellDisplay::Rect viewPort;

    ShellDisplay& display() { return *display_; }

    // The duel's restart that catchError asks (a seam to the duel screen); while none is set, or
    // it has gone, an error on the duel screen only goes by.
    void setDuelRestart(std::weak_ptr<DuelRestart> duel) { duelRestart_ = std::move(duel); }

private:
    void onFocus(bool focused);
    void onKeyDown(std::string_view key);

    std::shared_ptr<ShellDisplay> display_;
    std::weak_ptr<ShellSounds> sounds_;
    std::weak_ptr<DuelRestart> duelRestart_;
    TimerOwner timers_;
    bool loading_ = true;
    bool frameworkCreated_ = false;
    bool splashShown_ = false;
    bool splashBitmapsReleased_ = false;
    std::optional<Loop::ListenerId> focusListener_;
};

}  // namespace gld
