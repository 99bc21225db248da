/*
 * Builds a button from a library clip, answers touches on its picture and shares that picture's
 * textures with other buttons of the same key. create() draws the picture first and then attaches
 * the listeners, since the touch listener sits on the picture. A touch runs through onTouch, which
 * locks the button around the handler call, and leaving the stage runs cleanUp. The count in
 * holders() links the buttons of one key: populateButton raises it, releasePicture lowers it and
 * frees the textures at zero.
 */
#include "game/toolkit/DuzarButton.h"

#include <cstdlib>
#include <exception>
#include <map>

#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/toolkit/Assets.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/TouchEvent.h"

namespace gld {
namespace {

// Live buttons per picture key; the pool keeps a key's picture until its last holder lets go.
std::map<std::string, int, std::less<>>& holders() {
    static std::map<std::string, int, std::less<>> h;
    return h;
}

// Indexed by style minus one, so the order must follow the Style enum: INVENTORY is 4 and takes
// entry 3.
constexpr std::string_view kClipOfStyle[] = {"buttonRound", "buttonRectangle", "buttonInvis", "buttonInventory",
                                             "buttonSquare"};

}  // namespace

std::shared_ptr<DuzarButton> DuzarButton::create(std::string name, std::string buttonText, Handler onRelease, int type,
                                                 int qty) {
    auto b =
        std::make_shared<DuzarButton>(Key{}, std::move(name), std::move(buttonText), std::move(onRelease), type, qty);
    // This and listen() run after construction because both need the button to be owned by a
    // shared_ptr already.
    b->populateButton(b->button_name_, b->buttonText_, "button" + std::to_string(b->type_), qty);
    b->listen();
    return b;
}

DuzarButton::DuzarButton(Key, std::string name, std::string buttonText, Handler release, int type, int qty)
    : onRelease(std::move(release)), button_name_(name), buttonText_(std::move(buttonText)), type_(type), qty_(qty) {
    // An index outside kClipOfStyle would follow from a wrong style, so it is replaced before
    // anything is drawn or keyed.
    if (type_ < ROUND || type_ > SQUARE) {
        Trace::line("DuzarButton \"" + name + "\": no button style " + std::to_string(type) + ", drawn round");
        type_ = ROUND;
    }
    setName(std::move(name));
}

DuzarButton::~DuzarButton() { releasePicture(); }

// Name "play", text "Go" and style 1 give "play_Go_button1". The key uses button_name_, not
// name(), so a later setName does not change it and the release finds the entry that was counted.
std::string DuzarButton::pictureKey() const {
    return button_name_ + "_" + buttonText_ + "_button" + std::to_string(type_);
}

int DuzarButton::holdersOf(const std::string& sequence) {
    auto it = holders().find(sequence);
    return it == holders().end() ? 0 : it->second;
}

std::string DuzarButton::upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        // Only ASCII letters change; bytes of longer UTF-8 sequences stay as they are.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// For an inventory button the text names the icon set and the label picks the picture within it; a
// quantity of 3 shows "x3", while 1 or less shows nothing. The other styles use the text as their
// caption, and only a round one reads the label, as its icon's frame.
void DuzarButton::fillClip(DrawnClip& clip, const std::string& label, const std::string& text, int qty) const {
    if (type_ == INVENTORY) {
        ClipChild q = clip.child("qty");
        q.setText(qty > 1 ? "x" + std::to_string(qty) : std::string());
        ClipChild icons = clip.child("itemIcons");
        icons.gotoAndStop(text);
        ClipChild set = icons.child(text);
        if (text == "roundIcons") {
            set.gotoAndStop(label);
        } else {
            // The item number names the frame of the set's own clip.
            char* end = nullptr;
            const long n = std::strtol(label.c_str(), &end, 10);
            // A leading number is enough, so "12" and "12b" both go to frame 12. The end pointer
            // tells a label without digits from a real number, and the upper limit keeps the cast
            // to int in range.
            if (end != label.c_str() && n > 0 && n < 100000) set.gotoAndStop(static_cast<int>(n));
            else Trace::line("DuzarButton: no item number in \"" + label + "\"");
        }
        return;
    }
    ClipChild txt = clip.child("txt");
    if (text.empty()) {
        txt.setVisible(false);
    } else {
        txt.setVisible(true);
        txt.setText(type_ == SQUARE ? text : upper(text));
    }
    if (type_ == ROUND) clip.child("icon").gotoAndStop(label);
}

void DuzarButton::populateButton(const std::string& label, const std::string& text, const std::string& bType, int qty) {
    (void)bType;
    DrawnClip clip = DrawnClip::make(kClipOfStyle[type_ - 1]);
    fillClip(clip, label, text, qty);
    const std::string key = pictureKey();
    // The quantity shown is the current one: an inventory button always draws anew. A live
    // button that shows the old picture keeps its textures.
    if (type_ == INVENTORY) TexturePack::deleteTexturePack(kPool, key);
    try {
        const int last = clip.totalFrames() >= 2 ? 2 : 1;
        buttonMovieClip_ = Assets::convertToMovieClip(clip, kPool, key, 1, last);
    } catch (const std::exception& e) {
        Trace::line("DuzarButton \"" + label + "\": no picture (" + e.what() + ")");
        // A picture without frames still gives the button a child to name, add and listen on, so a
        // failed drawing does not stop its creation.
        buttonMovieClip_ = std::make_shared<MovieClip>(std::vector<std::shared_ptr<Texture>>{});
    }
    // One button counts once however often it is populated; a second count would never be given
    // back, as releasePicture lowers it once.
    if (!holdsKey_) {
        holdsKey_ = true;
        ++holders()[key];
    }
    buttonMovieClip_->setTouchable(true);
    // The picture does not play by itself: its frame is the pressed state, which onTouch sets.
    buttonMovieClip_->pause();
    if (buttonMovieClip_->numFrames() > 0) buttonMovieClip_->setCurrentFrame(0);
    buttonMovieClip_->setName(name());
    addChild(buttonMovieClip_);
}

Rectangle DuzarButton::captionBounds() const {
    // An invisible hit area draws nothing; an inventory slot has no caption.
    if (type_ == INVENTORY || type_ == INVISIBLE || buttonText_.empty()) return {};
    DrawnClip clip = DrawnClip::make(kClipOfStyle[type_ - 1]);
    fillClip(clip, button_name_, buttonText_, qty_);
    // Up and pressed: the pressed frame sits a little lower. The picture keeps the clip's
    // coordinates, so its origin is the button's.
    ClipRect r = clip.child("txt").bounds();
    if (clip.totalFrames() >= 2) {
        clip.gotoAndStop(2);
        r = r.united(clip.child("txt").bounds());
    }
    if (r.empty()) return {};
    return Rectangle{r.x, r.y, r.width, r.height};
}

void DuzarButton::listen() {
    // The button owns the picture and the picture owns its listener, so a shared pointer captured
    // here would form a cycle and keep both alive.
    std::weak_ptr<DuzarButton> weak = std::static_pointer_cast<DuzarButton>(self());
    buttonMovieClip_->addEventListener(
        TouchEvent::TOUCH,
        [weak](Event& e) {
            if (auto b = weak.lock()) b->onTouch(e);
        },
        weak);
    addEventListener(
        Event::REMOVED_FROM_STAGE,
        [weak](Event&) {
            if (auto b = weak.lock()) {
                if (!b->dragging) b->cleanUp();
            }
        },
        weak);
}

// Began presses, Moved presses or lifts as the finger enters or leaves, and Ended counts as a
// click only if the finger was last inside. Sliding off and back on before letting go therefore
// still clicks.
void DuzarButton::onTouch(Event& e) {
    if (disabled_ || isLocked_ || !buttonMovieClip_ || isDisposed()) return;
    TouchEvent* te = e.asTouchEvent();
    if (!te) return;
    // Hold the button and its picture for the length of the handling: the handler may remove both.
    auto hold = self();
    auto pic = buttonMovieClip_;
    const bool twoFrames = pic->numFrames() >= 2;
    auto show = [&](int f) {
        if (twoFrames) pic->setCurrentFrame(f);
    };
    for (const Touch* t : te->getTouches(this)) {
        switch (t->phase()) {
            case TouchPhase::Began:
                pic->setName(name());
                show(1);
                pressed_ = true;
                break;
            case TouchPhase::Moved: {
                const DisplayObject* space = parent();
                // The point is taken in the parent's space because bounds() is compared in that
                // space.
                const Point p = t->getLocation(space);
                pressed_ = bounds().contains(p.x, p.y);
                show(pressed_ ? 1 : 0);
                break;
            }
            case TouchPhase::Ended: {
                if (!pressed_) break;
                pressed_ = false;
                show(0);
                if (!onRelease) break;
                if (auto s = GlobalVars::gameSounds) s->playSound(std::string(kClickSound));
                // The lock and its timer are set before the handler runs, so a handler that
                // removes the button also cancels the timer through cleanUp. After a click at 0
                // ms, touches are ignored until the timer fires at 100 ms.
                lock();
                std::weak_ptr<DuzarButton> weak = std::static_pointer_cast<DuzarButton>(self());
                unlockTimer_ = timers_.setTimeout(kLockMs, [weak] {
                    if (auto b = weak.lock()) b->unlock();
                });
                setTouchable(false);
                Handler h = onRelease;  // the handler may replace or clear onRelease
                h(*t);
                // No further touch of this event is read once the handler has run, as it may have
                // taken the button down.
                return;
            }
        }
        if (disabled_ || isLocked_ || isDisposed()) return;
    }
}

void DuzarButton::lock() { isLocked_ = true; }

void DuzarButton::unlock() {
    isLocked_ = false;
    if (!isDisposed()) setTouchable(true);
}

void DuzarButton::disable() {
    disabled_ = true;
    // Opacity is scaled, not set, so 0.8 becomes 0.2 and enable() brings it back to 0.8. Neither
    // method checks the flag, so calls must come in pairs to restore the opacity.
    setAlpha(alpha() * 0.25);
}

void DuzarButton::enable() {
    disabled_ = false;
    setAlpha(alpha() * 4);
}

// The listeners go before the button leaves its parent, so that leaving cannot start a second
// clean-up through the stage event. The textures are released only after the disposal, when this
// button no longer shows them.
void DuzarButton::cleanUp() {
    if (isDisposed()) return;
    timers_.cancelAll();
    auto hold = self();
    if (buttonMovieClip_) buttonMovieClip_->removeEventListeners();
    removeEventListeners();
    removeFromParent(false);
    dispose();
    releasePicture();
    buttonMovieClip_.reset();
}

// Runs from both cleanUp and the destructor; holdsKey_ makes the second call do nothing. With two
// buttons on a key the first release leaves a count of 1 and the textures stay, and the second
// deletes them.
void DuzarButton::releasePicture() {
    if (!holdsKey_) return;
    holdsKey_ = false;
    const std::string key = pictureKey();
    auto it = holders().find(key);
    if (it == holders().end()) return;
    if (--it->second <= 0) {
        holders().erase(it);
        TexturePack::deleteTexturePack(kPool, key);
    }
}

std::vector<std::string> DuzarButton::fieldNames() const {
    std::vector<std::string> names = Sprite::fieldNames();
    names.insert(names.end(), {"buttonText", "type", "isLocked", "disabled"});
    return names;
}

// The names answered here must match those added in fieldNames(); others go to Sprite.
std::optional<Value> DuzarButton::getField(std::string_view name) const {
    if (name == "buttonText") return Value(buttonText_);
    if (name == "type") return Value(type_);
    if (name == "isLocked") return Value(isLocked_);
    if (name == "disabled") return Value(disabled_);
    return Sprite::getField(name);
}

bool DuzarButton::isFaceDimmed(const Touch& touch) {
    const DisplayObject* face = touch.target();
    return face && face->alpha() < 1;
}

bool DuzarButton::isDimmed(const Touch& touch) {
    if (isFaceDimmed(touch)) return true;
    const DisplayObject* face = touch.target();
    const DisplayObject* button = face ? face->parent() : nullptr;
    return button && button->alpha() < 1;
}

}  // namespace gld
