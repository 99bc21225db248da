#pragma once
// The benchmarks' headless game: started and stepped past the title's start-up, then put away
// with the process-wide state it set, so the next measurement begins clean.
#include <memory>

#include "game/core/GlobalVars.h"
#include "game/root/GameApplication.h"
#include "platform/base/Trace.h"
#include "platform/loop/Loop.h"

namespace gld::benchsupport {

inline std::unique_ptr<GameApplication> startedApp(int ticks) {
    Trace::setQuiet(true);
    GameApplication::Options o;
    o.headless = true;
    auto app = std::make_unique<GameApplication>(o);
    app->start();
    for (int i = 0; i < ticks; ++i) app->step();
    return app;
}

inline void finish(std::unique_ptr<GameApplication>& app) {
    app.reset();
    GlobalVars::reset();
    Loop::main().reset();
}

}  // namespace gld::benchsupport
