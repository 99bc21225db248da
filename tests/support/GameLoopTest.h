#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Profiles.h"
#include "game/characters/CharacterFlavour.h"
#include "game/characters/CharacterObject.h"
#include "game/core/GameCenterInterface.h"
#include "game/core/GlobalVars.h"
#include "game/core/GoogleAnalytics.h"
#include "game/core/PhoneTypes.h"
#include "game/core/SoundManager.h"
#include "game/tomes/Knights.h"
#include "game/tomes/tomeOfTime.h"
#include "game/tomes/tomeOfZuvuzes.h"
#include "game/btween/BTween.h"
#include "game/toolkit/TexturePack.h"
#include "game/toolkit/colorUtils.h"
#include "platform/audio/AudioDevice.h"
#include "platform/base/ErrorBoundary.h"
#include "platform/base/Random.h"
#include "platform/base/Trace.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/loop/Loop.h"
#include "platform/services/DeviceInfo.h"
#include "platform/tween/Tweener.h"

namespace gld::testsupport {

// A test that owns the whole game loop: every process-wide piece of the game is put back as a
// fresh process has it before each test and again after it, so no test sees what another left
// behind. Those pieces are the loop and its virtual clock, GlobalVars (through its field table's
// reset), the process-wide BTween queue and the time tweens, the tomes' clock with its device
// clock and weather outlet, the legends, the knights the tomes reach, the records' listener and
// flavour, the dice (seeded with the headless default, nothing queued), the error boundary's
// handler and count, the device, the profiles, the sound manager, the platform services of
// core/, the mixer's master volume, the colour mix, the texture pools (empty, their switches off and no
// drawing context yet) and the clip library.
// Traces are quiet unless the test captures them (captureTraces).
//
// A fixture derives from it and calls GameLoopTest::SetUp first and GameLoopTest::TearDown last
// (after taking its own objects down). Tests step the loop with step / runFor / runUntil.
class GameLoopTest : public ::testing::Test {
protected:
    // The rules' seed of a headless run without --seed.
    static constexpr std::uint64_t kDefaultSeed = 1;

    void SetUp() override {
        Trace::setQuiet(true);
        resetProcess();
    }

    void TearDown() override {
        resetProcess();
        Trace::setSink(nullptr);
        Trace::setQuiet(false);
        traces.clear();
    }

    // Puts every process-wide piece back (see above). Tweens go first, so none fires into an
    // object the rest lets go of.
    static void resetProcess() {
        BTween::killCue();
        Tweener::main().removeAll();
        Loop::main().reset();
        GlobalVars::reset();
        CharacterObject::setEvents({});
        CharacterFlavour::reset();
        Knights::install(nullptr);
        tomeOfTime::reset();
        tomeOfZuvuzes::reset();
        Random::seedAll(kDefaultSeed);
        Random::rules().clearQueuedDraws();
        ErrorBoundary::setHandler(nullptr);
        ErrorBoundary::resetCount();
        DeviceInfo::restoreDefault();
        PhoneTypes::reset();
        Profiles::reset();
        SoundManager::resetInstance();
        GameCenterInterface::setPlatformService(nullptr);
        GoogleAnalytics::setPlatformService(nullptr);
        AudioDevice::setMasterVolume(1);
        colorUtils::reset();
        TexturePack::deleteAllTexturePacks();
        TexturePack::generate_atf = false;
        TexturePack::generate_mipmaps = false;
        TexturePack::setContextReady(false);
        ClipLibrary::shared().clear();
    }

    // The trace lines written from now until the test ends, in `traces`.
    void captureTraces() {
        Trace::setSink([this](std::string_view line) { traces.emplace_back(line); });
    }
    // Whether a captured line contains `part`.
    bool traced(std::string_view part) const {
        for (const std::string& l : traces)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    // The loop's virtual time in ms.
    static double now() { return Loop::main().nowMs(); }
    // `ticks` ticks of the loop (a display frame each at the default rate of 60).
    static void step(int ticks = 1) { Loop::main().run(ticks); }
    // Ticks until the virtual time has reached `ms`.
    static void runUntil(double ms) {
        while (now() < ms) step();
    }
    // Ticks for `ms` of virtual time.
    static void runFor(double ms) { runUntil(now() + ms); }

    std::vector<std::string> traces;
};

}  // namespace gld::testsupport
