// Every caption a player can see stays whole on the visible screen. Each registered screen is
// opened as the monkey opens it, in a fresh game, at 800 x 600 and in a 16:9 window; for eight
// seconds the stage is looked at every quarter of a second, and every visible button that has come
// to rest (it stood in the same place at the last look) must keep its caption, up and pressed,
// inside the part of the stage the window shows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/ScreenNames.h"
#include "game/menu/MenuName.h"
#include "game/root/GameApplication.h"
#include "game/root/GameScriptHost.h"
#include "game/toolkit/DuzarButton.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/script/ScriptRunner.h"
#include "support/GameLoopTest.h"
#include "support/ScreenOpening.h"

namespace gld {
namespace {

constexpr int kLevel = 5;  // the monkey's knight
constexpr int kLooks = 32;
constexpr int kLookEveryMs = 250;
constexpr double kSlack = 0.5;  // antialiasing at the rim of a letter

// Buttons the screens place, on purpose, with their circle partly off the visible screen: their
// captions go with them. None so far.
struct Exception {
    std::string_view screen;
    std::string_view button;  // the button's current name
    std::string_view why;
};
constexpr std::array<Exception, 0> kExceptions{};

bool excepted(std::string_view screen, std::string_view button) {
    return std::any_of(kExceptions.begin(), kExceptions.end(),
                       [&](const Exception& e) { return e.screen == screen && e.button == button; });
}

// A rectangle of a display object's space in the stage's.
Rectangle onStage(const DisplayObject& o, const Rectangle& r, const Stage& stage) {
    const Matrix m = o.getTransformationMatrix(&stage);
    Rectangle out;
    bool first = true;
    for (const Point& p : {Point{r.left(), r.top()}, Point{r.right(), r.top()}, Point{r.left(), r.bottom()},
                           Point{r.right(), r.bottom()}}) {
        const Point q = m.transformPoint(p);
        out = first ? Rectangle{q.x, q.y, 0, 0} : Rectangle::covering(out, Rectangle{q.x, q.y, 0, 0});
        first = false;
    }
    return out;
}

// The buttons a player sees: every ancestor shown and none fully transparent.
void visibleButtons(const DisplayObject& o, std::vector<const DuzarButton*>& out) {
    if (!o.visible() || !(o.alpha() > 0)) return;
    if (const auto* b = dynamic_cast<const DuzarButton*>(&o); b && !b->isDisposed()) {
        out.push_back(b);
        return;
    }
    const DisplayObjectContainer* c = o.asContainer();
    if (!c) return;
    for (int i = 0; i < c->numChildren(); ++i) {
        if (auto child = c->getChildAt(i)) visibleButtons(*child, out);
    }
}

std::string describe(const Rectangle& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return s.str();
}

class CaptionsOnScreen : public testsupport::GameLoopTest {
protected:
    // Opens the screen in a fresh game in a window of w x h pixels and adds a line to `faults` for
    // every caption that leaves the visible screen, once per button and caption.
    void walk(std::string_view screen, int w, int h, std::vector<std::string>& faults) {
        resetProcess();
        GameApplication::Options o;
        o.headless = true;
        o.dataDir = dataDir_;
        o.windowWidth = w;
        o.windowHeight = h;
        GameApplication app(o);
        app.start();
        GameScriptHost host(app);
        std::ostringstream out, err;
        const auto run = [&](const std::string& line) {
            return ScriptRunner::runText("captions", line + "\n", host, out, err, ScriptRunner::Options{}) ==
                   ScriptRunner::kDone;
        };
        for (const std::string& line : testsupport::openingScript(screen, kLevel)) {
            ASSERT_TRUE(run(line)) << screen << ": \"" << line << "\" " << err.str();
        }
        const std::string window = std::to_string(w) + "x" + std::to_string(h);
        std::map<std::string, Rectangle> lastPlace;  // by the button's name and caption
        std::vector<std::string> seen;
        for (int look = 0; look < kLooks; ++look) {
            ASSERT_TRUE(run("wait " + std::to_string(kLookEveryMs))) << screen << ": " << err.str();
            const Stage& stage = app.stage();
            const Rectangle shown = stage.visibleArea();
            std::vector<const DuzarButton*> buttons;
            visibleButtons(stage, buttons);
            std::map<std::string, Rectangle> place;
            for (const DuzarButton* b : buttons) {
                const std::string key = b->name() + "|" + b->buttonText();
                const Rectangle body = onStage(*b, b->getBounds(b), stage);
                place[key] = body;
                const auto before = lastPlace.find(key);
                const bool resting = before != lastPlace.end() && before->second.x == body.x &&
                                     before->second.y == body.y && before->second.width == body.width;
                if (!resting || !body.intersects(shown)) continue;
                const Rectangle local = b->captionBounds();
                if (local.isEmpty()) continue;
                const Rectangle caption = onStage(*b, local, stage);
                const bool inside =
                    caption.left() >= shown.left() - kSlack && caption.right() <= shown.right() + kSlack &&
                    caption.top() >= shown.top() - kSlack && caption.bottom() <= shown.bottom() + kSlack;
                const std::string current = host.currentMenuName();
                if (inside || excepted(current, b->name())) continue;
                const std::string fault = window + " " + current + ": \"" + b->buttonText() + "\" (" + b->name() +
                                          ") at " + describe(caption) + ", the window shows " + describe(shown);
                if (std::find(seen.begin(), seen.end(), key) == seen.end()) {
                    seen.push_back(key);
                    faults.push_back(fault);
                }
            }
            lastPlace = std::move(place);
        }
    }

    std::filesystem::path dataDir_ =
        std::filesystem::temp_directory_path() / ("gld-captions-" + std::to_string(::getpid()));
};

TEST_F(CaptionsOnScreen, EveryRestingCaptionStaysInsideTheVisibleScreen) {
    std::vector<std::string> faults;
    for (const auto& [w, h] : {std::pair{800, 600}, std::pair{1280, 720}}) {
        for (std::string_view screen : ScreenNames::kAll) {
            if (!MenuName::isRegistered(screen)) continue;
            walk(screen, w, h, faults);
            if (HasFatalFailure()) return;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " captions leave the visible screen:" << all;
}

}  // namespace
}  // namespace gld
