#include "game/toolkit/BounceSprite.h"

#include <numbers>

#include "platform/base/Random.h"
#include "platform/display/Event.h"

namespace gld {

std::shared_ptr<BounceSprite> BounceSprite::create(std::shared_ptr<Texture> tex) {
    auto s = std::shared_ptr<BounceSprite>(new BounceSprite());
    s->init(std::move(tex));
    return s;
}

void BounceSprite::init(std::shared_ptr<Texture> tex) {
    bounceImg_ = std::make_shared<Image>(std::move(tex));
    bounceImg_->setPivotX(bounceImg_->width() / 2);
    bounceImg_->setPivotY(bounceImg_->height() / 2);
    addChild(bounceImg_);
    std::weak_ptr<BounceSprite> weak = std::static_pointer_cast<BounceSprite>(self());
    addEventListener(
        Event::ADDED_TO_STAGE,
        [weak](Event&) {
            if (auto s = weak.lock()) s->startBounce();
        },
        weak);
}

void BounceSprite::startBounce() {
    if (flying_ || ended_) return;
    flying_ = true;
    bounceCounter = 0;
    // The throw is the view's own chance: it never moves the rules' stream or takes their
    // scripted draws.
    Random& chance = Random::stream(kThrowSalt);
    velocityX = static_cast<double>(chance.between(-8, 8));
    velocityY = static_cast<double>(chance.between(-24, 2));
    bRotation = static_cast<int>(chance.between(-5, 5));
    scaleRate = 0.98 + 0.05 * chance.nextDouble();
    std::weak_ptr<BounceSprite> weak = std::static_pointer_cast<BounceSprite>(self());
    addEventListener(
        Event::ENTER_FRAME,
        [weak](Event&) {
            if (auto s = weak.lock()) s->step();
        },
        weak);
}

void BounceSprite::step() {
    if (!flying_ || ended_) return;
    velocityX *= friction;
    velocityY += gravity;
    setX(x() + velocityX);
    setY(y() + velocityY);
    setRotation(rotation() + bRotation * std::numbers::pi / 180.0);
    // The size changes only while the piece is between nothing and three times its size; a
    // mirrored piece keeps its sign.
    if (scaleY() > 0 && scaleY() < 3) {
        setScaleX(scaleX() * scaleRate);
        setScaleY(scaleY() * scaleRate);
    }
    if (++bounceCounter > kLifeFrames) endBounce();
}

void BounceSprite::endBounce() {
    if (ended_) return;
    ended_ = true;
    flying_ = false;
    auto keep = self();  // the parent may hold the last share
    if (bounceImg_) {
        bounceImg_->removeFromParent(true);
        bounceImg_.reset();
    }
    removeEventListeners();
    removeFromParent(false);
    dispose();
}

}  // namespace gld
