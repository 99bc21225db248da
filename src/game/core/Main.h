#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "game/core/ShellDisplay.h"
#include "platform/loop/Loop.h"

namespace gld {

class BaseMenu;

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
    // Pieces built elsewhere that the shell calls into; each does nothing while empty.
    // The duel's restart: given the current screen, start a new turn if it is the duel and say
    // whether it was. Asked only while the current screen is the duel (ScreenNames::ARENA_MENU).
    static inline std::function<bool(const std::shared_ptr<BaseMenu>& currentMenu)> duelRestartHook;
    // The sound manager's part of the pause: stop every sound, mute the tracked sounds and set
    // their volume to 0. Does nothing while there is no sound manager.
    static inline std::function<void()> silenceSoundsHook;
    // The sound manager's part of the resume: unmute the tracked sounds and set their volume.
    static inline std::function<void(double volume)> restoreSoundsHook;

    // Makes the shell, registers it as GlobalVars::ROOT and installs catchError as the handler of
    // every error that escapes a handler. The display must not be null.
    static std::shared_ptr<Main> create(std::shared_ptr<ShellDisplay> display);
    // Reached through create() only.
    Main(Passkey, std::shared_ptr<ShellDisplay> display);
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

private:
    void onFocus(bool focused);
    void onKeyDown(std::string_view key);

    std::shared_ptr<ShellDisplay> display_;
    TimerOwner timers_;
    bool loading_ = true;
    bool frameworkCreated_ = false;
    bool splashShown_ = false;
    bool splashBitmapsReleased_ = false;
    std::optional<Loop::ListenerId> focusListener_;
};

}  // namespace gld
