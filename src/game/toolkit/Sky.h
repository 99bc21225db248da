#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/toolkit/OverlayWidget.h"
#include "platform/display/Image.h"
#include "platform/display/Rectangle.h"

namespace gld {

// The backdrop of every outdoor screen: one opaque picture of the sky at the game hour, with the
// weather's clouds and a sun or the moon in its phase, laid behind everything else. Drawing it
// with animation restarts the weather's sounds (and snow) through the game clock.
class Sky : public OverlayWidget {
public:
    // What the sky needs of the knight's record (GlobalVars.myCharacterObject).
    struct Player {
        bool castlePieceEarnt = false;
        bool gladiator = false;   // the gladiator follower is among his usable equipped followers
        bool fairMaiden = false;  // the same for the fair maiden
        int totalDays = 1;
    };
    // Where a sky reads the knight each time it is drawn, handed in by its maker (the screen);
    // empty or answering nothing: no knight.
    using PlayerSource = std::function<std::optional<Player>()>;

    // The frames one drawing of the sky shows.
    struct Frames {
        int hour = 1;         // the clip's frame, 1..24
        int background = 1;   // skyBG: 2 above hour frame 19
        int clouds = 1;       // cloudPattern: the weather number
        int sunAndMoon = 11;  // hour × 10 + 1..10
        int moon = 0;         // the moon's phase 1..22, or 0 when the sun is shown
    };
    static constexpr int kFirstMoonFrame = 167;

    static std::shared_ptr<Sky> create(std::string section, bool animateThis = true, PlayerSource player = {});

    // The frames for the present moment. Reads the clock, the current screen and the knight
    // (none: no knight), and for the fair maiden by day or on the outro sets the clock's weather
    // (rainbow, clear) and silences it.
    static Frames chooseFrames(const std::optional<Player>& player);

    // Draws the sky afresh, replacing the picture shown, and restarts the weather when animated.
    void updateSky();
    // Lays the picture over the visible screen `visible` (stage units): a little wider than it,
    // its origin just left of its left edge. Drawing the sky does this for the stage's visible
    // screen; a screen laid out anew does it again.
    void fitTo(const Rectangle& visible);
    // Deletes the picture's key (section, "sky") from the texture registry.
    void removeAssets();

    const std::string& section() const { return section_; }
    bool animateThis() const { return animateThis_; }
    const std::shared_ptr<Image>& skyImage() const { return skyImage_; }
    const Frames& lastFrames() const { return lastFrames_; }
    std::string className() const override { return "Sky"; }

private:
    Sky(std::string section, bool animateThis, PlayerSource player);
    // removeAssets, then drops listeners and children.
    void teardown() override;

    std::string section_;
    bool animateThis_;
    PlayerSource player_;
    std::shared_ptr<Image> skyImage_;
    Frames lastFrames_;
};

}  // namespace gld
