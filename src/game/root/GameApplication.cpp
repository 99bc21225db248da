#include "game/root/GameApplication.h"

#include <cmath>

#include "game/root/ArenaDuelRestart.h"
#include "game/root/DesktopShellDisplay.h"
#include "game/root/FiguresScript.h"
#include "game/root/GamePortal.h"
#include "game/root/GameScriptBindings.h"
#include "game/root/WeatherOfTheRun.h"
#include "game/root/GameScriptHost.h"
#include "game/core/GlobalVars.h"
#include "game/core/Main.h"
#include "game/core/SoundManager.h"
#include "game/characters/CharacterObject.h"
#include "game/root/CharacterEventsToScreens.h"
#include "game/root/SheetFiguresOfTheGame.h"
#include "game/charactersheet/CharacterSheetMenu.h"
#include "game/characters/CharacterSeams.h"
#include "game/characters/ScreenPhase.h"
#include "game/toolkit/Assets.h"
#include "game/toolkit/LibrarySkeletonFactory.h"
#include "game/menu/BaseMenu.h"
#include "game/saves/amfPHP.h"
#include "game/root/LinkOpenerWebLinks.h"
#include "game/tomes/tomeOfTime.h"
#include "game/btween/BTween.h"
#include "platform/tween/Tweener.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/base/AssetPath.h"
#include "platform/base/ErrorBoundary.h"
#include "platform/base/Random.h"
#include "platform/base/StopSignal.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/loop/Loop.h"
#include "platform/render/DrawRevision.h"
#include "platform/render/FramePacer.h"
#include "platform/render/Png.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/render/StageMapping.h"
#include "platform/render/Window.h"
#include "platform/script/SessionRecorder.h"
#include "platform/text/FontRegistry.h"
#include "platform/values/Json.h"

namespace gld {
namespace {
constexpr std::uint32_t kLetterboxColour = 0x1c2340;  // night sky, behind everything
}

GameApplication::GameApplication(Options options)
    : options_(std::move(options)),
      dataFolder_(DataFolder::resolve(options_.dataDir, options_.headless)),
      loop_(Loop::main()) {
    stage_ = Stage::create();
    stage_->setColor(kLetterboxColour);
    setVisibleArea(options_.windowWidth, options_.windowHeight);
    display_ = std::make_shared<DesktopShellDisplay>(stage_, dataFolder_.path());
    characterEvents_ = std::make_shared<CharacterEventsToScreens>();
    display_->setNativeSize(options_.windowWidth, options_.windowHeight);
    stage_->setBubbleObserver([this](const Event& e) {
        if (const auto it = events_.find(e.type()); it != events_.end()) it->second.push_back(e.data());
    });

    loop_.setInputPhase([this] { inputPhase(); });
    loop_.setEnterFramePhase([this] { enterFramePhase(); });
    loop_.setAnimationPhase([this](double dt) { stage_->juggler().advanceTime(dt); });
    loop_.setTweenPhase([](double dt) { Tweener::main().advanceTime(dt); });

    // What the loading view counts: the assets the game needs before anything is drawn.
    startupSteps_ = {
        [] { FontRegistry::shared().ensureRegistered(); },
        [] {
            if (!std::filesystem::exists(assetPath("bitmaps/splash.png")))
                Trace::line("start-up: splash bitmap missing: " + assetPath("bitmaps/splash.png").string());
        },
        [] {
            if (!std::filesystem::exists(assetPath("bitmaps/splash@2x.png")))
                Trace::line("start-up: splash bitmap missing: " + assetPath("bitmaps/splash@2x.png").string());
        },
    };
}

GameApplication::~GameApplication() {
    // The loop outlives this object: take our phases out of it first.
    loop_.setInputPhase(nullptr);
    loop_.setEnterFramePhase(nullptr);
    loop_.setAnimationPhase(nullptr);
    loop_.setTweenPhase(nullptr);
    // Queued tweens hold their targets: let them go before the stage does.
    BTween::killCue();
    Tweener::main().removeAll();
    ErrorBoundary::setHandler(nullptr);
    tomeOfTime::useWeatherOutlet(nullptr);
    if (GlobalVars::ROOT == main_) GlobalVars::ROOT.reset();
    GlobalVars::amf.reset();
    SoundManager::resetInstance();
    // Screens, knights and services go while the stage and the loop still stand.
    releaseScriptedFigures();
    GlobalVars::currentMenu.reset();
    GlobalVars::arenaMenu.reset();
    GlobalVars::myCharacterObject.reset();
    GlobalVars::villainCharacterObject.reset();
    GlobalVars::googleAnalytics.reset();
    GlobalVars::gameCenterInterface.reset();
    GlobalVars::TopPDparticleLayer.reset();
    GlobalVars::ArenaPDparticleLayer.reset();
    GlobalVars::gamePortal.reset();
    if (stage_) stage_->dispose();
}

void GameApplication::start() {
    Random::seedAll(options_.seed);
    // The catalogue, the clock and the legends reach the knights' records through this.
    installCharacterSeams();
    // The records' achievements go to the current screen, their floating amounts to the top layer.
    CharacterObject::setEvents(characterEvents_);
    // The character sheet shows the knight's and the horse's skeletal figures.
    sheetFigures_ = std::make_shared<SheetFiguresOfTheGame>();
    CharacterSheetMenu::useFigures(sheetFigures_);
    // The save service writes under the run's data folder.
    GlobalVars::amf = std::make_shared<amfPHP>(dataFolder_.path());
    // doNavURL opens its addresses through the platform's link opener.
    webLinks_ = std::make_shared<LinkOpenerWebLinks>();
    GlobalVars::amf->setWebLinks(webLinks_);
    // Headless runs are silent and never touch a sound card.
    SoundManager::useAudioDevice(options_.headless ? std::shared_ptr<AudioDevice>(std::make_shared<SilentAudioDevice>())
                                                   : AudioDevice::openDefault());
    const std::shared_ptr<SoundManager> sounds = SoundManager::getInstance();
    // The clock's weather sounds go through the sound manager, its snow onto the top particle layer.
    tomeOfTime::useWeatherOutlet(
        std::make_shared<WeatherOfTheRun>(sounds, [] { return GlobalVars::TopPDparticleLayer; }));
    registerCoreScriptBindings(*this);
    // The figures' skeleton factory, and the phase of the current screen the riders follow.
    Assets::setFactoryMaker(&LibrarySkeletonFactory::make);
    ScreenPhase::setSource([] { return GlobalVars::currentMenu ? GlobalVars::currentMenu->gamePhase : std::string(); });
    // The shell's pause and resume silence and restore the sound manager.
    main_ = Main::create(display_, sounds);
    // An error inside a duel starts a new turn of it.
    duelRestart_ = std::make_shared<ArenaDuelRestart>();
    main_->setDuelRestart(duelRestart_);
}

void GameApplication::setVisibleArea(int pixelWidth, int pixelHeight) {
    const StageMapping mapping(pixelWidth, pixelHeight);
    stage_->setVisibleArea(mapping.visibleLeft(), mapping.visibleTop(), mapping.visibleWidth(),
                           mapping.visibleHeight());
}

void GameApplication::queueInput(InputEvent e) { input_.push(std::move(e)); }

void GameApplication::step() { loop_.step(); }

void GameApplication::inputPhase() {
    while (!input_.empty()) {
        InputEvent e = input_.pop();
        switch (e.kind) {
            case InputEvent::Kind::TouchBegan:
            case InputEvent::Kind::TouchMoved:
            case InputEvent::Kind::TouchEnded:
            case InputEvent::Kind::Wheel: stage_->handleInput(e); break;
            case InputEvent::Kind::KeyDown:
                // A focused text field takes its editing keys; the rest go on to the shell.
                if (!stage_->handleInput(e)) display_->keyDown(e.text);
                break;
            case InputEvent::Kind::Text:
            case InputEvent::Kind::TextEditing: stage_->handleInput(e); break;
            case InputEvent::Kind::FocusLost: loop_.dispatchFocus(false); break;
            case InputEvent::Kind::FocusGained: loop_.dispatchFocus(true); break;
            case InputEvent::Kind::Resize:
                display_->setNativeSize(e.width, e.height);
                if (!window_) setVisibleArea(e.width, e.height);
                break;
            case InputEvent::Kind::Quit: quit_ = true; break;
            case InputEvent::Kind::KeyUp: break;
        }
    }
}

void GameApplication::enterFramePhase() {
    // The load watcher: one start-up asset a frame until all are in.
    if (main_ && main_->loading()) {
        if (startupDone_ < startupSteps_.size()) {
            ErrorBoundary::guard("start-up", startupSteps_[startupDone_]);
            ++startupDone_;
        }
        main_->onLoadProgress(startupDone_, startupSteps_.size());
    }
    const double rate = loop_.frameRate();
    stage_->advanceFrame(rate > 0 ? 1.0 / rate : 1.0 / 60.0);
}

std::optional<std::string> GameApplication::screenshot(const std::filesystem::path& path) {
    auto renderer = SoftwareRenderer::create(static_cast<int>(Stage::kWidth), static_cast<int>(Stage::kHeight));
    if (!renderer) return std::string("no software renderer");
    renderer->beginFrame(0xff000000u | stage_->color());
    renderer->setView(ViewTransform{});
    stage_->render(*renderer);
    renderer->endFrame();
    if (!savePng(renderer->snapshot(), path)) return "cannot write " + path.string();
    return std::nullopt;
}

void GameApplication::watchEvents(const std::vector<std::string>& names) {
    for (const std::string& n : names) events_.try_emplace(n);
}

std::vector<Value> GameApplication::eventPayloads(const std::string& name) const {
    auto it = events_.find(name);
    return it == events_.end() ? std::vector<Value>{} : it->second;
}

void GameApplication::drawWindowFrame(Window& window) {
    Renderer& r = window.renderer();
    r.beginFrame(0xff000000u | stage_->color());
    r.setView(window.mapping().view());
    stage_->render(r);
    r.endFrame();
    ++windowStats_.framesDrawn;
}

std::vector<std::string> GameApplication::recordingEnding() {
    std::vector<std::string> lines;
    GameScriptHost host(*this);
    const std::vector<ScriptHost::Screen> screens = host.screens();
    if (!screens.empty() && screens.back().setUp && !screens.back().leaving)
        lines.push_back("expect-screen " + screens.back().className);
    std::string current;
    appendJsonString(current, host.currentMenuName());
    lines.push_back("expect currentMenuName == " + current);
    Value names = Value::array();
    for (const ScriptHost::Screen& s : screens) names.push(Value(s.className));
    lines.push_back("expect gamePortal.menusOnScreen == " + toJson(names));
    const auto& knight = GlobalVars::myCharacterObject;
    if (!knight) {
        lines.push_back("expect myCharacterObject == null");
        return lines;
    }
    for (const std::string& field : knight->fieldNames()) {
        const std::optional<Value> v = knight->getField(field);
        if (!v) continue;
        const std::string json = toJson(*v);
        // NaN and the infinities print as strings, which no comparison would take for them.
        if (v->isNumber() && !std::isfinite(v->toNumber())) {
            lines.push_back("# myCharacterObject." + field + " was " + json);
            continue;
        }
        lines.push_back("expect myCharacterObject." + field + " == " + json);
    }
    return lines;
}

int GameApplication::runWindowed(Window& window, const WindowRun& run) {
    window_ = &window;
    windowStats_ = {};
    FramePacer pacer;
    InputQueue pumped;
    const double startMs = FramePacer::steadyNowMs();
    bool drawnOnce = false;
    std::uint64_t drawnRevision = 0, drawnWindowChanges = 0;
    auto step = [&] {
        if (run.recorder) run.recorder->release(windowStats_.ticks, input_);
        loop_.step();
        ++windowStats_.ticks;
    };
    bool timeUp = false;
    while (!quit_ && !timeUp) {
        window.pumpEvents(pumped);
        while (!pumped.empty()) {
            InputEvent e = pumped.pop();
            if (e.kind == InputEvent::Kind::Quit) quit_ = true;
            if (run.recorder) run.recorder->offer(std::move(e));
            else input_.push(std::move(e));
        }
        if (window.takeAudioDeviceRemoved()) AudioDevice::outputDeviceRemoved();
        if (StopSignal::requested()) {
            Trace::line("galdimere: stopping on signal " + std::to_string(StopSignal::signalNumber()));
            quit_ = true;
        }
        const double now = FramePacer::steadyNowMs();
        timeUp = run.maxSeconds > 0 && now - startMs >= run.maxSeconds * 1000;
        if (quit_ || timeUp) break;
        // The device size first: a new visible area lays the screens out anew and computes the
        // display metrics again, which read it.
        const StageMapping& mapping = window.mapping();
        display_->setNativeSize(mapping.pixelWidth(), mapping.pixelHeight());
        stage_->setVisibleArea(mapping.visibleLeft(), mapping.visibleTop(), mapping.visibleWidth(),
                               mapping.visibleHeight());

        const int ticks = pacer.advance(now, window.minimised());
        for (int i = 0; i < ticks && !quit_; ++i) step();
        // The system's text input runs only while a text field has the focus.
        if (const auto a = stage_->focus().inputArea())
            window.setTextInputArea(Window::StageArea{static_cast<float>(a->x), static_cast<float>(a->y),
                                                      static_cast<float>(a->width), static_cast<float>(a->height)});
        else window.setTextInputArea(std::nullopt);

        const bool showing = !window.minimised() && !(display_->frameworkCreated() && !display_->running());
        const bool windowChanged = window.changes() != drawnWindowChanges;
        const bool stageChanged = DrawRevision::current() != drawnRevision;
        if (showing && (run.alwaysRedraw || !drawnOnce || windowChanged || (ticks > 0 && stageChanged))) {
            drawWindowFrame(window);
            // Read after drawing: what drawing itself fills in (laid-out text, effect pictures) is
            // no change of the stage.
            drawnRevision = DrawRevision::current();
            drawnWindowChanges = window.changes();
            drawnOnce = true;
        }
        if (run.alwaysRedraw) continue;
        const double wait = window.minimised() ? 100.0 : pacer.msUntilNextTick(FramePacer::steadyNowMs());
        window.waitForEvents(static_cast<int>(std::ceil(wait)));
    }
    if (run.recorder) {
        // A key press written last takes its second frame, as the replay will give it.
        while (windowStats_.ticks < run.recorder->busyUntil()) step();
        run.recorder->finish(windowStats_.ticks, recordingEnding());
    }
    window_ = nullptr;
    return 0;
}

}  // namespace gld
