/*
 * Keeps two equal tiles end to end and moves them left for as long as moveBackgrounds() is called.
 * Joining the stage triggers build(), which creates the tiles and lines them up from the visible
 * left edge; scrolling before that does nothing.
 */
#include "game/toolkit/GameBackground.h"

#include "platform/display/Event.h"
#include "platform/display/Stage.h"

namespace gld {

GameBackground::GameBackground(bool isBackground, std::string texPack)
    : isBackground_(isBackground), texPack_(std::move(texPack)) {
    setName(isBackground_ ? "bgLayer" : "fgLayer");
}

std::shared_ptr<GameBackground> GameBackground::create(bool isBackground, std::string texPack) {
    auto strip = std::shared_ptr<GameBackground>(new GameBackground(isBackground, std::move(texPack)));
    std::weak_ptr<GameBackground> weak = strip;
    strip->addEventListener(
        Event::ADDED_TO_STAGE,
        [weak](Event&) {
            if (auto s = weak.lock()) s->build();
        },
        weak);
    return strip;
}

double GameBackground::visibleLeft() const {
    const Stage* st = stage();
    return st ? st->visibleLeft() : 0.0;
}

void GameBackground::build() {
    // Joining the stage again keeps the existing tiles and their positions.
    if (a_) return;
    const std::string kind = isBackground_ ? "green" : "fence";
    const std::string prefix = isBackground_ ? "bgLayer" : "fgLayer";
    a_ = BgLayer::create(kind, texPack_);
    b_ = BgLayer::create(kind, texPack_);
    a_->setName(prefix + "1");
    b_->setName(prefix + "2");
    a_->setParallax(kScrollSpeed);
    b_->setParallax(kScrollSpeed);
    addChild(a_);  // on the stage this draws the tile, so its width is known below
    addChild(b_);
    a_->build();
    b_->build();
    lineUpFrom(visibleLeft());
}

void GameBackground::lineUpFrom(double left) {
    if (!a_ || !b_) return;
    a_->setX(left);
    b_->setX(a_->x() + a_->layerWidth());
}

void GameBackground::moveBackgrounds() {
    if (!a_ || !b_) return;
    a_->setX(a_->x() - a_->parallax());
    b_->setX(b_->x() - b_->parallax());
    const double left = visibleLeft();
    // With tiles 1000 wide, a step of 10 and the left edge at 0, the first tile's right end is at
    // -10 after 101 steps. The second then stands at -10, so the first jumps to 990 and no gap
    // opens.
    if (a_->x() + a_->layerWidth() < left) a_->setX(b_->x() + b_->layerWidth());
    else if (b_->x() + b_->layerWidth() < left) b_->setX(a_->x() + a_->layerWidth());
}

}  // namespace gld
