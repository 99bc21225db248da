#include "game/widgets/SelfClosingSprite.h"

namespace gld {

void SelfClosingSprite::killMe() {
    if (closed_) return;
    closed_ = true;
    // The parent may hold the last reference: keep the widget alive until it has left.
    auto hold = self();
    removeAssets();
    removeFromParent(true);
}

void SelfClosingSprite::dispose() {
    if (!closed_) {
        closed_ = true;
        removeAssets();
    }
    Sprite::dispose();
}

}  // namespace gld
