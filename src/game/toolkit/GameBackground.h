#pragma once
#include <memory>
#include <string>

#include "game/toolkit/BgLayer.h"
#include "platform/display/Sprite.h"

namespace gld {

// An endless strip of two copies of one tile scrolling left (the joust's green behind the riders
// and its fence in front). Each scroll step moves both tiles by their parallax; a tile that has
// wholly left the visible screen jumps to the other's right end.
class GameBackground : public Sprite {
public:
    static constexpr int kScrollSpeed = 10;

    static std::shared_ptr<GameBackground> create(bool isBackground, std::string texPack);

    // Makes and places the two tiles; run when the strip is added to the stage.
    void build();
    // One scroll step.
    void moveBackgrounds();
    // The first tile at `left` (the visible screen's left edge), the second right after it, as
    // building the strip lays them; nothing before the strip is built.
    void lineUpFrom(double left);

    bool isBackground() const { return isBackground_; }
    const std::string& texPack() const { return texPack_; }
    int scrollSpeed() const { return kScrollSpeed; }
    const std::shared_ptr<BgLayer>& first() const { return a_; }
    const std::shared_ptr<BgLayer>& second() const { return b_; }
    // Kept for callers; the scroll does not read them.
    double xSpeed = 0;
    double ySpeed = 0;
    std::string className() const override { return "GameBackground"; }

private:
    GameBackground(bool isBackground, std::string texPack);
    double visibleLeft() const;

    bool isBackground_;
    std::string texPack_;
    std::shared_ptr<BgLayer> a_, b_;
};

}  // namespace gld
