#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/MovieClip.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"
#include "platform/display/Touch.h"
#include "platform/loop/Loop.h"

namespace gld {

class DrawnClip;

// The game's one button: a two-frame picture (frame 0 up, frame 1 pressed) rasterised from one of
// five drawn button clips, carrying a name that is its click key. A release on the button plays
// "buttonClick1", locks the button for 100 ms and hands the touch to onRelease; the touch's target
// is the picture, whose name is the button's current name and whose parent is the button.
//
// Whether a button is enabled is not its business: screens dim the picture (opacity below 1) and
// their handlers ignore such taps. The button clicks and reports all the same. Its opacity does not
// decide whether it takes taps: a button at opacity 0 is tapped like any other (a button fading in
// from 0 takes taps from the start); one that must not be tapped is made untouchable as well.
//
// A button is used once: when it leaves the stage (with its screen or alone) and is not being
// dragged it cancels its unlock, drops its listeners, disposes itself and releases its picture.
// Buttons of the same name, text and style share one picture, freed when the last of them goes.
class DuzarButton : public Sprite {
    struct Key {
        explicit Key() = default;
    };

public:
    using Handler = std::function<void(const Touch&)>;

    enum Style { ROUND = 1, RECTANGLE = 2, INVISIBLE = 3, INVENTORY = 4, SQUARE = 5 };
    static constexpr std::string_view kPool = "buttonsPack";
    static constexpr std::string_view kClickSound = "buttonClick1";
    static constexpr double kLockMs = 100;

    // A style outside 1 to 5 is a caller error: it is traced and drawn as a round button.
    static std::shared_ptr<DuzarButton> create(std::string name, std::string buttonText, Handler onRelease,
                                               int type = ROUND, int qty = 0);
    DuzarButton(Key, std::string name, std::string buttonText, Handler onRelease, int type, int qty);
    ~DuzarButton() override;

    // Fills the style's clip and takes the two-frame picture (the constructor's drawing step).
    void populateButton(const std::string& label, const std::string& buttonText, const std::string& bType, int qty = 0);

    void lock();
    void unlock();
    void disable();
    void enable();

    // Name of the picture key's parts.
    const std::string& button_name() const { return button_name_; }
    const std::string& buttonText() const { return buttonText_; }
    int type() const { return type_; }
    bool disabled() const { return disabled_; }
    bool isLocked() const { return isLocked_; }
    // The picture key: pool "buttonsPack", sequence name + "_" + text + "_button" + style.
    std::string pictureKey() const;
    const std::shared_ptr<MovieClip>& buttonMovieClip() const { return buttonMovieClip_; }
    // How many live buttons show the picture of a key (tests).
    static int holdersOf(const std::string& sequence);
    // Where the caption's letters are drawn, up or pressed, in the button's own coordinates; empty
    // for a button that shows no caption. Measured when asked (layout checks): nothing keeps it.
    Rectangle captionBounds() const;

    // The touched button is dimmed: its face (the touch's target) or the button itself is below
    // full opacity.
    static bool isDimmed(const Touch& touch);
    // The touched button's face alone is below full opacity; a fade of the whole button does not
    // count.
    static bool isFaceDimmed(const Touch& touch);

    Handler onRelease;
    // Set by an inventory screen while the player drags the button: leaving the stage then keeps it.
    bool dragging = false;
    // The row layout of round buttons places only sortable ones.
    bool sortable = true;
    // Inventory attachment, set by the inventory pages (unset on every other button).
    std::optional<std::string> invType;
    int itemNum = 0;
    int itemPos = 0;
    double startX = 0;
    double startY = 0;

    // Scripted play taps a button by its current name.
    std::string tapName() const override { return isDisposed() ? std::string() : name(); }
    std::string className() const override { return "DuzarButton"; }
    // Scripts also read buttonText, type, isLocked (a tap reached it in the last 100 ms) and
    // disabled.
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

private:
    void listen();
    void onTouch(Event& e);
    void cleanUp();
    void releasePicture();
    static std::string upper(std::string_view s);
    void fillClip(DrawnClip& clip, const std::string& label, const std::string& buttonText, int qty) const;

    std::string button_name_;
    std::string buttonText_;
    int type_ = ROUND;
    int qty_ = 0;
    bool disabled_ = false;
    bool isLocked_ = false;
    bool holdsKey_ = false;
    bool pressed_ = false;  // the picture shows its pressed frame
    std::shared_ptr<MovieClip> buttonMovieClip_;
    TimerOwner timers_;
    TimerId unlockTimer_ = 0;
};

}  // namespace gld
