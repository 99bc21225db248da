/*
 * Stands in for the display in shell tests. Requests are written to a log in call order or kept in
 * a field, and the queries answer from fields a test may change beforehand. Root creation takes
 * two steps: the shell hands over a callback, which waits here until the test runs it.
 */
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/GlobalVars.h"
#include "game/core/ShellDisplay.h"
#include "platform/loop/Loop.h"

namespace gld {

// Records what the shell asks of the display. The display root is constructed when the test says
// so (constructRoot), the way the framework would: the root sets the logical width to 800 first.
class FakeShellDisplay : public ShellDisplay {
public:
    struct Splash {
        bool highRes = false;
        double x = 0, y = 0, width = 0;
    };

    void showLoadingText(std::string_view text) override { loadingTexts.emplace_back(text); }
    void hideLoadingShield() override { log.push_back("hide shield"); }
    void createDisplayFramework(int w, int h, std::function<void()> onRootCreated) override {
        log.push_back("create " + std::to_string(w) + "x" + std::to_string(h));
        createdAtTick = Loop::main().clock().tick();
        // Only stored, not run, so a test can look at the state between the request and the root's
        // construction.
        onRoot = std::move(onRootCreated);
    }
    void startFramework() override { log.push_back("start"); }
    void stopFramework() override { log.push_back("stop"); }
    Rect visibleScreen() const override { return visible; }
    Offsets stageOffsets() const override { return offsets; }
    Size nativeScreenSize() const override { return native; }
    void addSplashBitmap(bool highRes, double x, double y, double width) override {
        log.push_back("splash");
        splashes.push_back({highRes, x, y, width});
    }
    void removeSplashBitmap() override { log.push_back("remove splash"); }
    void setKeyListener(KeyListener l) override { keys = std::move(l); }
    void setMultitouchEnabled(bool on) override { multitouch = on; }
    void setHandleLostContext(bool on) override { lostContext = on; }
    void setRunInBackground(bool on) override { runInBackground = on; }

    // Without a stored callback only the width changes. The callback is not cleared, so a second
    // call runs it again.
    void constructRoot() {
        GlobalVars::stageW = 800;
        if (onRoot) onRoot();
    }
    // Matches whole entries, so counting "splash" leaves out "remove splash".
    int count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : log) n += e == entry;
        return n;
    }

    // The defaults agree with each other: an 800 wide stage centred on a 1024 wide screen leaves
    // (1024 - 800) / 2 = 112 on each side, so the visible area starts at -112.
    Rect visible{-112, 0, 1024, 600};
    Offsets offsets{112, 0};
    Size native{1024, 600};

    std::vector<std::string> loadingTexts;
    std::vector<std::string> log;
    std::vector<Splash> splashes;
    std::optional<std::int64_t> createdAtTick;
    std::function<void()> onRoot;
    KeyListener keys;
    // Empty until the setter is called, which tells a setting never made from one set to false.
    std::optional<bool> multitouch, lostContext, runInBackground;
};

}  // namespace gld
