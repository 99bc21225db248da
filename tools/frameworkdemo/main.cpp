// framework_demo: boots the application framework on a sample configuration, so that a person can
// watch the loading bar fill and the preload complete.
//   framework_demo [--sample DIR] [--steps N]              in a window (close it to quit)
//   framework_demo --headless [--shot FILE] [--sample DIR] [--steps N]
// The assets are read from the sample folder and handed out in N slices each, one a frame (60 by
// default: a second an asset), so that each bar has time to fill. Headless, the stage is drawn in
// software and written to FILE (framework-bar-50.png by default) in the frame in which the bar
// first reads "50%"; the program then runs on until the preload is complete. It prints what was
// loaded and exits 0 once the boot has completed (and, headless, the picture has been written).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "TrickleFetcher.h"
#include "framework/FileFetcher.h"
#include "framework/FrameworkServices.h"
#include "framework/GenericPreloader.h"
#include "framework/Preload.h"
#include "framework/SKAsset.h"
#include "framework/SKSettings.h"
#include "framework/ShadowedTextField.h"
#include "framework/Skellow.h"
#include "platform/display/Stage.h"
#include "platform/loop/Loop.h"
#include "platform/render/FramePacer.h"
#include "platform/render/Png.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/render/Window.h"

namespace {

struct Options {
    bool headless = false;
    std::filesystem::path sample = std::filesystem::path(GLD_SOURCE_DIR) / "tools" / "frameworkdemo" / "sample";
    std::filesystem::path shot = "framework-bar-50.png";
    int steps = 60;
};

constexpr int kMaxFrames = 60 * 120;  // a boot that has not completed in two minutes of frames has failed

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--sample" || a == "--shot" || a == "--steps") {
            const char* v = next();
            if (!v) return false;
            if (a == "--sample") o.sample = v;
            if (a == "--shot") o.shot = v;
            if (a == "--steps") {
                char* end = nullptr;
                const long n = std::strtol(v, &end, 10);
                if (!end || *end || n < 1 || n > 6000) return false;
                o.steps = static_cast<int>(n);
            }
        } else {
            return false;
        }
    }
    return true;
}

// The bar's percentage as it reads now, or empty while no default bar is shown.
std::string barText() {
    auto* bar = dynamic_cast<gld::GenericPreloader*>(gld::Preload::bar().get());
    return bar && bar->copy() ? bar->copy()->text() : std::string();
}

void printReport() {
    const gld::Preload::Report& r = gld::Preload::report();
    std::cout << "framework_demo: preload complete for " << gld::SKSettings::APP_NAME << " "
              << gld::SKSettings::APP_VERSION << " (configuration " << (r.configurationRead ? "read" : "not read")
              << ")\n";
    for (const auto& a : gld::SKAsset::getAllAssets()) {
        std::cout << "  " << a->id << " [" << a->type() << "] "
                  << (a->loaded()   ? "loaded"
                      : a->postload ? "left for later"
                                    : "failed");
        if (auto items = a->listLibraryItems(); items && !items->empty()) {
            std::cout << ":";
            for (const std::string& n : *items) std::cout << " " << n;
        }
        std::cout << "\n";
    }
}

// The line under the stage's centre once the boot has completed.
std::shared_ptr<gld::ShadowedTextField> completionLine() {
    const gld::Preload::Report& r = gld::Preload::report();
    const std::string text = r.failedAssets.empty()
                                 ? "PRELOAD COMPLETE"
                                 : "PRELOAD COMPLETE, " + std::to_string(r.failedAssets.size()) + " FAILED";
    auto line = std::make_shared<gld::ShadowedTextField>(600, 40, text, gld::GenericPreloader::kFaceName, 22, 0xFFFFFF,
                                                         0x000000, 1.41, 1.41, 0.25);
    line->setHAlign(gld::TextAlign::Center);
    line->setPosition(100, 280);
    return line;
}

int runHeadless(const std::shared_ptr<gld::Stage>& stage, const bool& done, const Options& o) {
    auto renderer =
        gld::SoftwareRenderer::create(static_cast<int>(stage->stageWidth()), static_cast<int>(stage->stageHeight()));
    bool shot = false;
    for (int frame = 0; frame < kMaxFrames && !done; ++frame) {
        gld::Loop::main().step();
        if (!shot && barText() == "50%") {
            renderer->beginFrame(0xff000000u | stage->color());
            stage->render(*renderer);
            renderer->endFrame();
            shot = gld::savePng(renderer->snapshot(), o.shot);
            if (shot) std::cout << "framework_demo: the bar at 50% is in " << o.shot.string() << "\n";
        }
        // Give the fetcher's reads a moment, as a display's frames would.
        if (gld::FrameworkServices::fetcher().inFlight() > 0) std::this_thread::yield();
    }
    if (!done) {
        std::cerr << "framework_demo: the preload did not complete within " << kMaxFrames << " frames\n";
        return 1;
    }
    printReport();
    if (!shot) {
        std::cerr << "framework_demo: the bar never read 50%, so no picture was written\n";
        return 1;
    }
    return 0;
}

int runWindowed(const std::shared_ptr<gld::Stage>& stage, const bool& done) {
    gld::Window::Options wo;
    wo.title = "Galdimere: framework boot";
    auto window = gld::Window::open(wo);
    if (!window) {
        std::cerr << "framework_demo: no window could be opened; try --headless\n";
        return 1;
    }
    gld::FramePacer pacer;
    gld::InputQueue events;
    bool reported = false, quit = false;
    while (!quit) {
        window->pumpEvents(events);
        while (!events.empty())
            if (events.pop().kind == gld::InputEvent::Kind::Quit) quit = true;
        const int ticks = pacer.advance(gld::FramePacer::steadyNowMs(), window->minimised());
        for (int i = 0; i < ticks; ++i) gld::Loop::main().step();
        if (done && !reported) {
            reported = true;
            printReport();
            stage->addChild(completionLine());
        }
        gld::Renderer& r = window->renderer();
        r.beginFrame(0xff000000u | stage->color());
        r.setView(window->mapping().view());
        stage->render(r);
        r.endFrame();
    }
    return done ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::cerr << "usage: framework_demo [--headless] [--shot FILE] [--sample DIR] [--steps N]\n";
        return 2;
    }
    if (!std::filesystem::is_regular_file(o.sample / "lib" / "xml" / "config.xml")) {
        std::cerr << "framework_demo: " << (o.sample / "lib" / "xml" / "config.xml").string() << " is missing\n";
        return 1;
    }
    std::string why;
    if (!o.headless && !gld::Window::displayAvailable(&why)) {
        std::cerr << "framework_demo: no display (" << why << "); try --headless\n";
        return 1;
    }
    gld::FrameworkServices::setFetcher(
        std::make_shared<gld::TrickleFetcher>(std::make_shared<gld::FileFetcher>(o.sample), o.steps));
    auto stage = gld::Stage::create();
    stage->setColor(0x000000);
    // The platform loop runs the application: its ticks poll the fetcher, its display frames reach
    // the stage, whose frames the framework's root listens to.
    gld::Loop::main().setEnterFramePhase([s = stage.get()] { s->advanceFrame(); });
    bool done = false;
    auto root = std::make_shared<gld::Skellow>();
    root->init(stage, [&done] { done = true; });
    const int rc = o.headless ? runHeadless(stage, done, o) : runWindowed(stage, done);
    root.reset();
    gld::Preload::reset();
    gld::FrameworkServices::reset();
    gld::Loop::main().setEnterFramePhase(nullptr);
    return rc;
}
