#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "framework/Analytics.h"
#include "framework/FacebookConnection.h"
#include "framework/FacebookFriend.h"
#include "framework/FacebookMobileConnection.h"
#include "framework/FlashVars.h"
#include "framework/FrameworkServices.h"
#include "framework/JSONUtils.h"
#include "framework/MobilityControl.h"
#include "framework/Preload.h"
#include "framework/Profiles.h"
#include "framework/SKAsset.h"
#include "framework/SKSettings.h"
#include "framework/SKValue.h"
#include "framework/Skellow.h"
#include "framework/SmoothImageLoad.h"
#include "game/btween/BTween.h"
#include "platform/display/Stage.h"
#include "platform/loop/Loop.h"
#include "platform/services/DeviceInfo.h"
#include "support/TraceCapture.h"

// Puts every piece of the framework's process-wide state back before and after each test, and
// keeps local records in a folder of the test's own. The platform loop runs the test's frames as
// it runs an application's: each frame is one tick whose enter-frame phase sends the display
// frame to `stage`. While no framework root lives, the fixture ticks the tween queue itself once
// a frame, as the application that owns the queue would.
class FrameworkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetAll();
        stage = gld::Stage::create();
        gld::Loop::main().setEnterFramePhase([s = stage.get()] {
            s->advanceFrame();
            if (!gld::Skellow::instance()) gld::BTween::processCue();
        });
        records =
            std::filesystem::temp_directory_path() / ("gld-fw-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(records);
        gld::FrameworkServices::setRecordsDirectory(records);
    }
    void TearDown() override {
        if (HasFailure())
            for (const std::string& l : traces.lines) std::fprintf(stderr, "trace: %s\n", l.c_str());
        resetAll();
        if (stage) stage->dispose();
        std::filesystem::remove_all(records);
    }
    static void resetAll() {
        gld::Preload::reset();
        gld::JSONUtils::reset();
        gld::SmoothImageLoad::reset();
        gld::Analytics::reset();
        gld::FacebookConnection::reset();
        gld::FacebookMobileConnection::reset();
        gld::FacebookFriend::clear();
        gld::MobilityControl::reset();
        gld::SKAsset::clearRegistry();
        gld::SKValue::clear();
        gld::SKSettings::reset();
        gld::FlashVars::reset();
        gld::Profiles::reset();
        gld::DeviceInfo::restoreDefault();
        gld::FrameworkServices::reset();
        gld::BTween::killCue();
        gld::Loop::main().reset();
    }
    // Runs frames until `done` holds (true) or `maxFrames` have run (false), sleeping a little
    // between frames so the loopback server can answer.
    static bool pumpUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            gld::Loop::main().step();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) gld::Loop::main().step();
    }

    std::shared_ptr<gld::Stage> stage;
    std::filesystem::path records;
    TraceCapture traces;
};
