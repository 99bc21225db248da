/*
 * Runs one load sequence at a time over a single shared State and keeps a loading bar in step with
 * it. load() only puts up the bar and starts the updates; the first frameUpdate() then gets the
 * configuration, and from there loadNext() and assetDone() take turns, one asset at a time, until
 * end() calls back. postLoad() fills a queue instead, which postLoadNext() and assetDone() work
 * through. As assetDone() serves both sequences, the sequence field decides where control goes
 * next.
 */
#include "framework/Preload.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "framework/FrameworkServices.h"
#include "framework/GenericPreloader.h"
#include "framework/SKAsset.h"
#include "framework/SKConfig.h"
#include "framework/SKSettings.h"
#include "framework/Skellow.h"
#include "framework/XMLLoader.h"
#include "platform/base/Trace.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/loop/Loop.h"

namespace gld {
namespace {

enum class Sequence { None, Preload, PostLoad };

// One record serves both sequences. A null focus during a preload tells frameUpdate() that the
// configuration is still to be fetched.
struct State {
    Sequence sequence = Sequence::None;
    std::shared_ptr<DisplayObject> bar;
    std::shared_ptr<XMLLoader> configLoader;
    Preload::Complete onComplete;
    std::shared_ptr<SKAsset> focus;
    std::deque<std::shared_ptr<SKAsset>> queue;
    std::shared_ptr<pugi::xml_document> config;
    // The frame updates: a listener to the root container's display frames, or, without a root,
    // a timer of the loop that fires every tick.
    std::weak_ptr<DisplayObjectContainer> updatesOn;
    // Zero in this field or in updateTimer means not registered; startUpdates() sets only one of
    // the two.
    EventDispatcher::ListenerId updates = 0;
    TimerId updateTimer = 0;
    Preload::Report report;
};

State& st() {
    static State s;
    return s;
}

void trace(const std::string& text) { Trace::line("[Skellow] Preload: " + text); }

// Works byte by byte. The cast to unsigned char is needed because toupper is undefined for the
// negative values a plain char can hold.
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

const Preload::Report& Preload::report() { return st().report; }
std::shared_ptr<DisplayObject> Preload::bar() { return st().bar; }
std::shared_ptr<SKAsset> Preload::focus() { return st().focus; }
bool Preload::running() { return st().sequence != Sequence::None; }

void Preload::updateBar(DisplayObject& bar, double fraction, const std::string* label) {
    DisplayObjectContainer* box = bar.asContainer();
    if (!box) return;
    // NaN would pass through clamp unchanged and make the cast to int below undefined, so a value
    // that is not finite counts as 0.
    if (!std::isfinite(fraction)) fraction = 0;
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (auto b = box->getChildByName("bar")) b->setScaleX(fraction);
    // The percentage is rounded down: 0.427 gives "42%", and 0.999 still gives "99%".
    if (auto c = box->getChildByName("copy")) {
        if (auto* field = dynamic_cast<TextField*>(c.get()))
            field->setText(std::to_string(static_cast<int>(std::floor(fraction * 100))) + "%");
    }
    if (label) {
        if (auto l = box->getChildByName("label"))
            if (auto* field = dynamic_cast<TextField*>(l.get())) field->setText(upper(*label));
    }
    if (auto* p = dynamic_cast<GenericPreloader*>(&bar)) p->layoutCopy();
}

// The bar is recorded before the checks, so one that finds no container to sit in is still updated
// and later dropped like a visible one. A bar already on a stage stays where its owner put it.
void Preload::placeBar(const std::shared_ptr<DisplayObject>& bar, bool centreWhenOffStage) {
    State& s = st();
    s.bar = bar;
    if (!bar || !centreWhenOffStage || bar->stage()) return;
    std::shared_ptr<Skellow> root = Skellow::instance();
    std::shared_ptr<DisplayObjectContainer> target = root ? root->target() : nullptr;
    if (!target) return;
    const Stage* stage = target->stage();
    const double w = stage ? stage->stageWidth() : target->width();
    const double h = stage ? stage->stageHeight() : target->height();
    // On a stage 800 wide, a bar 200 wide gets x = (800 - 200) / 2 = 300.
    bar->setPosition((w - bar->width()) / 2, (h - bar->height()) / 2);
    target->addChild(bar);
}

void Preload::removeBar() {
    State& s = st();
    if (s.bar && s.bar->parent()) s.bar->removeFromParent();
    s.bar.reset();
}

void Preload::startUpdates() {
    State& s = st();
    // loadNext() calls this for each asset; without the guard every call would add another
    // listener or timer.
    if (s.updates || s.updateTimer) return;
    std::shared_ptr<Skellow> root = Skellow::instance();
    if (std::shared_ptr<DisplayObjectContainer> target = root ? root->target() : nullptr) {
        s.updatesOn = target;
        s.updates = target->addEventListener(Event::ENTER_FRAME, [](Event&) { frameUpdate(); });
        return;
    }
    s.updateTimer = Loop::main().setInterval(0, [] { frameUpdate(); });
}

// May be called when nothing is registered. If the container is gone, lock() gives null and only
// the fields are cleared.
void Preload::stopUpdates() {
    State& s = st();
    if (s.updates)
        if (std::shared_ptr<DisplayObjectContainer> target = s.updatesOn.lock())
            target->removeEventListener(Event::ENTER_FRAME, s.updates);
    if (s.updateTimer) Loop::main().cancel(s.updateTimer);
    s.updates = 0;
    s.updateTimer = 0;
    s.updatesOn.reset();
}

void Preload::frameUpdate() {
    State& s = st();
    if (!s.focus) {
        // The application's own file has long arrived on the desktop: the fraction is 1.
        if (s.bar) updateBar(*s.bar, 1.0, nullptr);
        if (s.sequence == Sequence::Preload) {
            // The updates must stop before the import: focus stays null while the configuration
            // loads, so a further tick would import it again. loadNext() starts them anew once it
            // has an asset.
            stopUpdates();
            importConfiguration();
        }
        return;
    }
    if (s.bar) {
        const std::string label = s.focus->label;
        updateBar(*s.bar, s.focus->getLoadProgress(), &label);
    }
}

void Preload::load(std::shared_ptr<DisplayObject> preloader, Complete onComplete,
                   std::shared_ptr<pugi::xml_document> custom_config) {
    State& s = st();
    if (s.sequence != Sequence::None) {
        trace("a load sequence is running already; this preload is refused");
        return;
    }
    s.sequence = Sequence::Preload;
    s.report = Report{};
    if (onComplete) s.onComplete = std::move(onComplete);
    if (custom_config) s.config = std::move(custom_config);
    placeBar(preloader ? preloader : std::make_shared<GenericPreloader>(), true);
    startUpdates();
}

void Preload::importConfiguration() {
    State& s = st();
    if (s.config) {
        // Moving the document out of the state makes a custom configuration serve one preload
        // only; a later one reads the file unless it is given its own.
        std::shared_ptr<pugi::xml_document> doc = std::move(s.config);
        configurationArrived(std::move(doc));
        return;
    }
    s.configLoader = std::make_shared<XMLLoader>();
    s.configLoader->load(SKSettings::LIVE_EXTENSION + "lib/xml/config.xml",
                         [](std::shared_ptr<pugi::xml_document> doc) { configurationArrived(std::move(doc)); });
}

void Preload::configurationArrived(std::shared_ptr<pugi::xml_document> doc) {
    State& s = st();
    s.configLoader.reset();
    if (doc) {
        SKConfig::parse(*doc);
        s.report.configurationRead = true;
    } else {
        trace("the configuration could not be read; it counts as empty and no asset is known");
    }
    // Called with or without a document, so that a failed read still leads to end() and the
    // completion callback.
    loadNext();
}

void Preload::loadNext() {
    State& s = st();
    // The next record that is neither loaded nor marked for later nor failed in this preload.
    std::shared_ptr<SKAsset> next;
    for (const auto& a : SKAsset::getAllAssets()) {
        if (a->loaded() || a->postload) continue;
        // Without this test a failed asset, still not loaded, would be picked again without end.
        // With a loaded, b failed, c marked postload and d untouched, the scan picks d. The match
        // is by id, so another record with the id of a failed one is passed over too.
        if (std::find(s.report.failedAssets.begin(), s.report.failedAssets.end(), a->id) != s.report.failedAssets.end())
            continue;
        next = a;
        break;
    }
    if (!next) {
        s.focus.reset();
        stopUpdates();
        end();
        return;
    }
    s.focus = next;
    startUpdates();
    next->loadToAsset([](bool success) { assetDone(success); });
}

void Preload::assetDone(bool success) {
    State& s = st();
    // A post-load has already noted a failure in the callback of postLoadNext(), so success is not
    // looked at here.
    if (s.sequence == Sequence::PostLoad) {
        postLoadNext();
        return;
    }
    if (!success) {
        trace("Error loading asset.");
        if (s.focus) s.report.failedAssets.push_back(s.focus->id);
    }
    loadNext();
}

void Preload::end() {
    State& s = st();
    removeBar();
    // The state is back to idle and the callback moved out before it is called, so the callback
    // may itself start a new load() or postLoad() without being refused or having its own callback
    // wiped.
    s.sequence = Sequence::None;
    Complete fn = std::move(s.onComplete);
    s.onComplete = nullptr;
    if (fn) fn();
}

void Preload::postLoad(const std::vector<std::string>& ids, Complete onComplete,
                       std::shared_ptr<DisplayObject> preloader) {
    State& s = st();
    if (s.sequence != Sequence::None) {
        trace("a load sequence is running already; this post-load is refused");
        return;
    }
    s.onComplete = std::move(onComplete);
    s.report = Report{};
    s.report.configurationRead = true;
    for (const std::string& id : ids) {
        // An id without a record is traced and skipped, and does not appear in failedAssets. An id
        // given twice is queued twice, and an asset already loaded is loaded again.
        std::shared_ptr<SKAsset> a = SKAsset::getAssetRecord(id);
        if (!a) {
            trace("Postload of asset id '" + id + "' failed as it was not found in Skellow config.xml");
            continue;
        }
        s.queue.push_back(a);
    }
    // With nothing to load the callback runs before postLoad() returns; no bar is shown and the
    // sequence stays None.
    if (s.queue.empty()) {
        Complete fn = std::move(s.onComplete);
        s.onComplete = nullptr;
        if (fn) fn();
        return;
    }
    s.sequence = Sequence::PostLoad;
    if (preloader) {
        // A bar passed in is not centred or added to a container here, yet postLoadNext() takes it
        // off its parent at the end.
        s.bar = std::move(preloader);
    } else {
        placeBar(std::make_shared<GenericPreloader>(), true);
    }
    postLoadNext();
    startUpdates();
}

void Preload::postLoadNext() {
    State& s = st();
    if (s.queue.empty()) {
        if (s.bar && s.bar->parent()) s.bar->removeFromParent();
        s.bar.reset();
        s.focus.reset();
        stopUpdates();
        s.sequence = Sequence::None;
        Complete fn = std::move(s.onComplete);
        s.onComplete = nullptr;
        if (fn) fn();
        return;
    }
    s.focus = s.queue.front();
    s.queue.pop_front();
    std::shared_ptr<SKAsset> a = s.focus;
    // The callback holds the asset itself, so a failure is noted under the right id whatever focus
    // points to by then.
    a->loadToAsset([a](bool success) {
        if (!success) st().report.failedAssets.push_back(a->id);
        assetDone(success);
    });
}

void Preload::reset() {
    State& s = st();
    // Both calls need the listener, timer and bar still in the state, so they come before it is
    // overwritten.
    stopUpdates();
    removeBar();
    s = State{};
}

}  // namespace gld
