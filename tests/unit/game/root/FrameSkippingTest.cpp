// A window draws a frame only when the stage's drawing revision moved. These tests play scenes of
// the game headless and, after every frame, draw the stage on the CPU: the picture a window would
// show (drawn again only when the revision moved, kept otherwise) must match, pixel for pixel, the
// picture of drawing every frame. A display class whose drawn state changes without a bump fails
// here on the first frame it shows stale.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/GlobalVars.h"
#include "game/root/GameApplication.h"
#include "game/root/GameScriptHost.h"
#include "platform/base/Trace.h"
#include "platform/display/Stage.h"
#include "platform/loop/Loop.h"
#include "platform/render/DrawRevision.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/script/ScriptRunner.h"
#include "support/GameLoopTest.h"

namespace gld {
namespace {

class SkippingHost : public GameScriptHost {
public:
    explicit SkippingHost(GameApplication& app) : GameScriptHost(app), app_(app) {}

    void stepFrame() override {
        GameScriptHost::stepFrame();
        ++frame_;
        const bool changed = !shown_ || DrawRevision::current() != shownRevision_;
        // A stale picture stays until the next change, so every other still frame is enough to see it.
        if (!changed && ++still_ % 2 == 0) {
            ++skipped_;
            return;
        }
        Bitmap always = draw();
        if (changed) {
            shown_ = true;
            shownRevision_ = DrawRevision::current();  // after drawing, as the window loop reads it
            window_ = std::move(always);
            ++drawn_;
            return;
        }
        ++skipped_;
        if (always.pixels != window_.pixels && mismatches_.size() < 5) {
            std::size_t differing = 0;
            for (std::size_t i = 0; i < always.pixels.size(); ++i) differing += always.pixels[i] != window_.pixels[i];
            mismatches_.push_back("frame " + std::to_string(frame_) + ": " + std::to_string(differing) +
                                  " pixels stale");
        }
    }

    int drawn() const { return drawn_; }
    int skipped() const { return skipped_; }
    const std::vector<std::string>& mismatches() const { return mismatches_; }

private:
    Bitmap draw() {
        auto r = SoftwareRenderer::create(static_cast<int>(Stage::kWidth), static_cast<int>(Stage::kHeight));
        r->beginFrame(0xff000000u | app_.stage().color());
        r->setView(ViewTransform{});
        app_.stage().render(*r);
        r->endFrame();
        return r->snapshot();
    }

    GameApplication& app_;
    Bitmap window_;
    bool shown_ = false;
    std::uint64_t shownRevision_ = 0;
    int frame_ = 0, drawn_ = 0, skipped_ = 0, still_ = 0;
    std::vector<std::string> mismatches_;
};

// Each scene on a fresh game loop: what the application sets up goes with the test.
class FrameSkipping : public testsupport::GameLoopTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FrameSkipping, SkippedFramesShowWhatDrawingWouldShow) {
    const std::filesystem::path script = std::filesystem::path(GLD_SOURCE_DIR) / "tests" / "scenarios" / GetParam();
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("gld-skip-" + std::to_string(::getpid()));
    std::filesystem::create_directories(out);
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(out);  // the scenes' shots land here
    {
        GameApplication::Options o;
        o.headless = true;
        o.dataDir = out / "data";
        GameApplication app(o);
        app.start();
        SkippingHost host(app);
        std::ostringstream sout, serr;
        EXPECT_EQ(ScriptRunner::run(script.string(), host, sout, serr), 0) << serr.str();
        EXPECT_TRUE(host.mismatches().empty()) << ::testing::PrintToString(host.mismatches());
        EXPECT_GT(host.skipped(), 0) << "a scene with still frames skips some";
        RecordProperty("frames_drawn", host.drawn());
        RecordProperty("frames_skipped", host.skipped());
    }
    std::filesystem::current_path(here);
    std::filesystem::remove_all(out);
}

// Start-up and the splash screen, the sheet's switches, the overlay widgets, particles.
INSTANTIATE_TEST_SUITE_P(Scenes, FrameSkipping,
                         ::testing::Values("navigation/splash_bitmap_goes_1000ms_after_the_splash_draws.txt",
                                           "navigation/launch_background_shot.txt",
                                           "navigation/settings_without_a_knight_and_back_to_the_title.txt",
                                           "widgets/decision_box_asks_and_answers.txt",
                                           "widgets/floating_text_splats_and_caption.txt",
                                           "widgets/food_sleep_panel_warns_a_tired_hungry_knight.txt",
                                           "widgets/luck_panel_rolls_stops_and_reports.txt",
                                           "widgets/pro_tip_slides_up_glows_and_fades.txt",
                                           "widgets/toast_first_and_stacked_achievements.txt"));

}  // namespace
}  // namespace gld
