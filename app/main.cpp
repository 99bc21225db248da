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
#include "platform/storage/DataFolder.h"
#include "platform/services/LinkOpener.h"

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

    const gld::DataFolder dataFolder = gld::DataFolder::resolve(cl.dataDir, cl.headless);
    gld::GameApplication::Options options;
    options.headless = cl.headless;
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
