#pragma once
// The benchmarks' headless game: started and stepped past the title's start-up, then put away
// with the process-wide state it set, so the next measurement begins clean.
#include <memory>
#include <string>

#include "game/core/GlobalVars.h"
#include "game/menu/BaseMenu.h"
#include "game/root/GameApplication.h"
#include "game/root/GamePortal.h"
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

// Opens a screen by name, the one before going at once with its pool (so the next draws from
// nothing), and steps until it is current and set up; returns the ticks it took (at most 120).
inline int open(GameApplication& app, const std::string& name, const std::string& last) {
    if (auto before = GlobalVars::currentMenu) before->killMe();
    GlobalVars::gamePortal->navMenuTo(name, last);
    int ticks = 0;
    while (ticks < 120) {
        app.step();
        ++ticks;
        const auto& m = GlobalVars::currentMenu;
        if (m && m->className() == name && m->setUp()) break;
    }
    return ticks;
}

}  // namespace gld::benchsupport
