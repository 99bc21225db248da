/*
 * Holds the process-wide fetcher, records folder and mobility platform, each made with its default
 * on first use unless one was set. Both ways of reaching the fetcher also make sure the loop has a
 * timer polling it.
 */
#include "framework/FrameworkServices.h"

#include <cstdlib>

#include "framework/CurlFetcher.h"
#include "framework/FetchRouter.h"
#include "framework/FileFetcher.h"
#include "framework/SdlMobilityPlatform.h"
#include "platform/loop/Loop.h"

namespace gld {
namespace {

struct State {
    std::shared_ptr<Fetcher> fetcher;
    TimerId pollId = 0;
    std::filesystem::path records;
    std::shared_ptr<MobilityPlatform> mobility;
};

State& state() {
    static State s;
    return s;
}

std::filesystem::path defaultRecords() {
    // A variable that is set but empty counts as unset. With XDG_DATA_HOME=/data the result is
    // /data/galdimere/framework; with neither variable the folder is relative to the working
    // folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "galdimere" / "framework";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "galdimere" / "framework";
    return std::filesystem::path("galdimere-framework");
}

}  // namespace

void FrameworkServices::ensurePolling() {
    State& s = state();
    Loop& loop = Loop::main();
    // The loop is asked too, because a stored id says nothing once the loop has dropped the timer;
    // a new one is then started.
    if (s.pollId != 0 && loop.timers().pending(s.pollId)) return;
    // A period of 0 fires once every tick of the loop.
    s.pollId = loop.setInterval(0, [] {
        // Looked up on every tick instead of captured, so a replaced fetcher is picked up and an
        // empty one skipped.
        if (state().fetcher) state().fetcher->poll();
    });
}

Fetcher& FrameworkServices::fetcher() {
    State& s = state();
    // The working folder is read once, here; changing it later does not move the base of the file
    // fetcher.
    if (!s.fetcher)
        s.fetcher = std::make_shared<FetchRouter>(std::make_shared<CurlFetcher>(),
                                                  std::make_shared<FileFetcher>(std::filesystem::current_path()));
    ensurePolling();
    return *s.fetcher;
}

void FrameworkServices::setFetcher(std::shared_ptr<Fetcher> fetcher) {
    // After nullptr the timer finds nothing to poll until fetcher() is next called and makes the
    // default.
    state().fetcher = std::move(fetcher);
    ensurePolling();
}

std::filesystem::path FrameworkServices::recordsDirectory() {
    State& s = state();
    // An empty path means not chosen, so setting an empty folder brings the default back.
    if (s.records.empty()) s.records = defaultRecords();
    return s.records;
}

void FrameworkServices::setRecordsDirectory(std::filesystem::path dir) { state().records = std::move(dir); }

MobilityPlatform& FrameworkServices::mobility() {
    State& s = state();
    if (!s.mobility) s.mobility = std::make_shared<SdlMobilityPlatform>();
    return *s.mobility;
}

void FrameworkServices::setMobility(std::shared_ptr<MobilityPlatform> platform) {
    state().mobility = std::move(platform);
}

void FrameworkServices::reset() {
    State& s = state();
    if (s.pollId) Loop::main().cancel(s.pollId);
    s.pollId = 0;
    s.fetcher.reset();
    s.records.clear();
    s.mobility.reset();
}

}  // namespace gld
