#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/loop/InputEvent.h"
#include "platform/storage/DataFolder.h"
#include "platform/values/Value.h"

namespace gld {

class WebLinks;

class Stage;
class Main;
class SessionRecorder;
class DesktopShellDisplay;
class Window;
class Loop;
class CharacterEventsToScreens;
class SheetFiguresOfTheGame;

// The running game: the stage, the loop's phases, the shell and its display, in a window or
// headless. main() makes one, starts it and either runs it in real time in a window or lets a
// script step it on the virtual clock.
class GameApplication {
public:
    struct Options {
        bool headless = true;
        std::uint64_t seed = 1;
        // The --data-dir choice; empty: DataFolder decides (a fresh temporary folder headless).
        std::filesystem::path dataDir;
        int windowWidth = 800;
        int windowHeight = 600;
        bool fullscreen = false;
    };

    explicit GameApplication(Options options);
    ~GameApplication();
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    // Seeds the dice, registers the fonts and makes the shell, which starts loading. Nothing runs
    // until the loop steps.
    void start();
    // One logic tick.
    void step();
    // How the window loop runs.
    struct WindowRun {
        // The loop before idle frames were skipped: draw on every pass and never sleep (vsync, when
        // it works, is the only brake). For measuring against; GLD_ALWAYS_REDRAW=1 turns it on.
        bool alwaysRedraw = false;
        // Ends the loop after this much real time (benchmarks, tests); 0: when the player closes.
        double maxSeconds = 0;
        // Records the session's input as a script (--record); shapes the input the game gets.
        SessionRecorder* recorder = nullptr;
    };
    struct WindowStats {
        std::int64_t ticks = 0;        // logic ticks run
        std::int64_t framesDrawn = 0;  // frames drawn and presented
    };
    // Real time in a window until the player closes it, SIGINT or SIGTERM comes, or the run's time
    // is up. Logic ticks follow real time at 60 a second; between them the loop sleeps until the
    // next tick is due or an event comes. A frame is drawn after a tick only when something drawn
    // changed (DrawRevision) or the window did, so a still screen costs almost nothing and a
    // moving one draws at most once a tick. Returns the exit code.
    int runWindowed(Window& window, const WindowRun& run);
    int runWindowed(Window& window) { return runWindowed(window, WindowRun{}); }
    const WindowStats& windowStats() const { return windowStats_; }

    Stage& stage() { return *stage_; }
    const std::shared_ptr<Stage>& stageShared() const { return stage_; }
    DesktopShellDisplay& shellDisplay() { return *display_; }
    const std::shared_ptr<Main>& shell() const { return main_; }
    const Options& options() const { return options_; }
    // Where this run's saves live.
    const std::filesystem::path& dataFolder() const { return dataFolder_.path(); }
    void queueInput(InputEvent e);
    bool quitRequested() const { return quit_; }

    // The 800 × 600 stage at one pixel per unit, overlay included, drawn on the CPU and written as
    // PNG. Nothing on success, the reason otherwise.
    std::optional<std::string> screenshot(const std::filesystem::path& path);

    // Payloads of the bubbling events that reached the stage, by event name.
    std::vector<Value> eventPayloads(const std::string& name) const;
    // From now on, keeps the payloads of the bubbling events of these names (for scripts).
    void watchEvents(const std::vector<std::string>& names);

    // The expectations a recording (and the bot's replay) ends with: the screens and the knight's
    // record, field by field.
    std::vector<std::string> recordingEnding();

    // Start-up assets counted by the loading view.
    std::size_t startupStepsTotal() const { return startupSteps_.size(); }
    std::size_t startupStepsDone() const { return startupDone_; }

private:
    void inputPhase();
    void enterFramePhase();
    void setVisibleArea(int pixelWidth, int pixelHeight);
    void drawWindowFrame(Window& window);

    Options options_;
    DataFolder dataFolder_;
    Loop& loop_;
    std::shared_ptr<Stage> stage_;
    std::shared_ptr<DesktopShellDisplay> display_;
    std::shared_ptr<Main> main_;
    std::shared_ptr<class ArenaDuelRestart> duelRestart_;
    std::shared_ptr<CharacterEventsToScreens> characterEvents_;
    std::shared_ptr<SheetFiguresOfTheGame> sheetFigures_;
    // The browser the save service's doNavURL opens addresses in.
    std::shared_ptr<WebLinks> webLinks_;
    InputQueue input_;
    Window* window_ = nullptr;
    std::vector<std::function<void()>> startupSteps_;
    std::size_t startupDone_ = 0;
    std::map<std::string, std::vector<Value>, std::less<>> events_;
    bool quit_ = false;
    WindowStats windowStats_;
};

}  // namespace gld
