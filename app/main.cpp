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
#include "platform/base/Trace.h"
#include "platform/render/Window.h"
#include "platform/script/CommandLine.h"
#include "platform/script/ScriptRunner.h"
#include "platform/services/LinkOpener.h"

namespace {

std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "galdimere";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "galdimere";
    return std::filesystem::current_path() / "galdimere-data";
}

// A fresh folder for a headless run's saves, removed when the run ends.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "galdimere-XXXXXX").string();
        if (mkdtemp(tmpl.data())) path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto parsed = gld::CommandLine::parse(argc, argv, error);
    if (!parsed) {
        std::cerr << "galdimere: " << error << "\n" << "Try 'galdimere --help'.\n";
        return gld::CommandLine::kBadCommandLine;
    }
    const gld::CommandLine::Options& cl = *parsed;
    if (cl.help) {
        std::cout << gld::CommandLine::helpText();
        return 0;
    }
    if (cl.version) {
        std::cout << "Galdimere 1.1.0.0\n";
        return 0;
    }

    std::string why;
    if (!cl.headless && !gld::Window::displayAvailable(&why)) {
        std::cerr << "galdimere: no display to open a window on (" << why
                  << "). Run with --headless (and --script FILE) to play without one.\n";
        return 1;
    }

    TempDir temp;
    gld::GameApplication::Options options;
    options.headless = cl.headless;
    options.seed = cl.seed ? *cl.seed : (cl.headless ? 1 : std::random_device{}());
    options.windowWidth = cl.windowWidth;
    options.windowHeight = cl.windowHeight;
    options.fullscreen = cl.fullscreen;
    if (!cl.dataDir.empty()) options.dataDir = cl.dataDir;
    else if (cl.headless) options.dataDir = temp.path;
    else options.dataDir = defaultDataDir();
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);

    gld::GameApplication app(options);
    app.start();

    if (cl.headless) {
        if (cl.script.empty()) {
            // Nothing to play: start up, run ten seconds of virtual time and stop.
            for (int i = 0; i < 600; ++i) app.step();
            return 0;
        }
        gld::GameScriptHost host(app);
        gld::ScriptRunner::Options ro;
        ro.timeoutSeconds = cl.timeoutSeconds;
        return gld::ScriptRunner::run(cl.script, host, std::cout, std::cerr, ro);
    }

    gld::Window::Options wo;
    wo.width = cl.windowWidth;
    wo.height = cl.windowHeight;
    wo.fullscreen = cl.fullscreen;
    auto window = gld::Window::open(wo);
    if (!window) {
        std::cerr << "galdimere: the window could not be opened. Run with --headless to play without one.\n";
        return 1;
    }
    // Only a windowed game hands web addresses to the desktop; headless runs record them.
    gld::LinkOpener::shared().setOpensForReal(true);
    return app.runWindowed(*window);
}
