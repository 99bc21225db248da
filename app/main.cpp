// Galdimere: parse the command line, pick a backend, run the loop.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "game/root/GameApplication.h"
#include "game/root/GameScriptHost.h"
#include "platform/base/AssetPath.h"
#include "platform/base/StopSignal.h"
#include "platform/base/Trace.h"
#include "platform/render/Window.h"
#include "platform/script/CommandLine.h"
#include "platform/script/ScriptRunner.h"
#include "platform/storage/DataFolder.h"
#include "platform/services/LinkOpener.h"
#include "platform/script/SessionRecorder.h"

// A script's "# args:" line (recorded sessions carry their seed and window size there) fills in
// what the command line did not say.
void takeScriptArgs(gld::CommandLine::Options& cl) {
    if (cl.script.empty()) return;
    const std::vector<std::string> args = gld::SessionRecorder::argsNamedIn(cl.script);
    if (args.empty()) return;
    std::string error;
    const auto named = gld::CommandLine::parse(args, error);
    if (!named) {
        // A script line that does not parse is reported and dropped whole. The run goes on with
        // the command line's own values.
        gld::Trace::line("galdimere: the script's args line is ignored: " + error);
        return;
    }
    // The command line wins: with seed 5 typed and seed 9 in the script, 5 stays. The script's
    // seed is taken only when none was typed.
    if (!cl.seedGiven && named->seedGiven) cl.seed = named->seed;
    // One flag covers both sizes, so width and height come from the same source and are never
    // mixed.
    if (!cl.windowGiven && named->windowGiven) {
        cl.windowWidth = named->windowWidth;
        cl.windowHeight = named->windowHeight;
    }
}

// Unset, empty and exactly "0" count as off. Any other text counts as on, even "false" or "00".
bool envOn(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && std::string(v) != "0";
}

int main(int argc, char** argv) {
    std::string error;
    auto parsed = gld::CommandLine::parse(argc, argv, error);
    if (!parsed) {
        std::cerr << "galdimere: " << error << "\n"
                  << "Try 'galdimere --help'.\n";
        return gld::CommandLine::kBadCommandLine;
    }
    gld::CommandLine::Options& cl = *parsed;
    // This must run before the seed and window size are copied into the game's options and the
    // window's options below, or the script's values would be lost.
    takeScriptArgs(cl);
    if (cl.help) {
        std::cout << gld::CommandLine::helpText();
        return 0;
    }
    if (cl.version) {
        std::cout << "Galdimere 1.1.0.0\n";
        return 0;
    }
    for (const std::string& arg : cl.ignored) gld::Trace::line("galdimere: ignoring the argument \"" + arg + "\"");

    // Help and version have already returned by here, so both work without the assets being
    // present.
    if (!gld::findAssetRoot()) {
        std::cerr << "galdimere: the game's assets were not found. Folders tried:\n";
        for (const gld::AssetRootCandidate& c : gld::assetRootCandidates())
            std::cerr << "  " << c.folder.string() << " (" << c.source << "): missing, unreadable or incomplete\n";
        std::cerr << "Reinstall the game, or set GLD_ASSET_DIR to its assets folder.\n";
        return 1;
    }
    // SIGINT and SIGTERM end the game as closing its window does.
    gld::StopSignal::install();

    std::string why;
    // The headless test comes first, so a headless run never asks about a display.
    if (!cl.headless && !gld::Window::displayAvailable(&why)) {
        std::cerr << "galdimere: no display to open a window on (" << why
                  << "). Run with --headless (and --script FILE) to play without one.\n";
        return 1;
    }

    if (cl.headless && !cl.record.empty()) gld::Trace::line("galdimere: --record records window sessions; ignored");
    const gld::DataFolder dataFolder = gld::DataFolder::resolve(cl.dataDir, cl.headless);
    gld::GameApplication::Options options;
    options.headless = cl.headless;
    // The test is for presence, not value, so a given seed of 0 is used. Without one, a headless
    // run gets 1 and so starts from the same seed each time, while a window session draws a fresh
    // one.
    options.seed = cl.seed ? *cl.seed : (cl.headless ? 1 : std::random_device{}());
    options.windowWidth = cl.windowWidth;
    options.windowHeight = cl.windowHeight;
    options.fullscreen = cl.fullscreen;
    options.dataDir = dataFolder.path();

    gld::GameApplication app(options);
    app.start();

    if (cl.headless) {
        if (cl.script.empty()) {
            // Nothing to play: start up, run ten seconds of virtual time and stop.
            for (int i = 0; i < 600 && !gld::StopSignal::requested(); ++i) app.step();
            // The signal is asked about again after the loop, so a request that arrives during the
            // last step still gives kStopped instead of 0.
            return gld::StopSignal::requested() ? gld::ScriptRunner::kStopped : 0;
        }
        gld::GameScriptHost host(app);
        gld::ScriptRunner::Options ro;
        ro.timeoutSeconds = cl.timeoutSeconds;
        ro.stopRequested = [] { return gld::StopSignal::requested(); };
        // The runner's result becomes the exit code of the process.
        return gld::ScriptRunner::run(cl.script, host, std::cout, std::cerr, ro);
    }

    gld::Window::Options wo;
    wo.width = cl.windowWidth;
    wo.height = cl.windowHeight;
    wo.fullscreen = cl.fullscreen;
    auto window = gld::Window::open(wo);
    // Opening can still fail after the display check passed, and by now the game has already been
    // started.
    if (!window) {
        std::cerr << "galdimere: the window could not be opened. Run with --headless to play without one.\n";
        return 1;
    }
    // Only a windowed game hands web addresses to the desktop; headless runs record them.
    gld::LinkOpener::shared().setOpensForReal(true);
    gld::GameApplication::WindowRun run;
    run.alwaysRedraw = envOn("GLD_ALWAYS_REDRAW");
    // The recorder is owned here and the run gets only a plain pointer, so this must stay in scope
    // until runWindowed returns.
    std::unique_ptr<gld::SessionRecorder> recorder;
    if (!cl.record.empty()) {
        gld::SessionRecorder::Session session;
        // Taken from the options, not the command line, because a randomly drawn seed exists only
        // there.
        session.seed = options.seed;
        // The session stores the pixel size the open window reports, which may differ from the
        // size asked for.
        session.width = window->mapping().pixelWidth();
        session.height = window->mapping().pixelHeight();
        session.version = "1.1.0.0";
        recorder = gld::SessionRecorder::open(cl.record, session);
        run.recorder = recorder.get();
    }
    // Unset or empty keeps the default limit. "2.5" gives 2.5 seconds, and text that is not a
    // number gives 0.
    if (const char* s = std::getenv("GLD_RUN_SECONDS"); s && *s) run.maxSeconds = std::atof(s);
    const int code = app.runWindowed(*window, run);
    if (envOn("GLD_FRAME_STATS")) {
        const auto& stats = app.windowStats();
        // The counts go to standard error, and only after the run has ended, so they cover all of
        // it.
        std::cerr << "galdimere: " << stats.ticks << " ticks, " << stats.framesDrawn << " frames drawn\n";
    }
    return code;
}
