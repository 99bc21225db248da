#include "game/toolkit/OverlayWidget.h"

namespace gld {

bool OverlayWidget::markClosed() {
    if (closed_) return false;
    closed_ = true;
    return true;
}

void OverlayWidget::close() {
    if (!markClosed()) return;
    // The parent may hold the last reference: keep the widget alive until it has left.
    auto hold = self();
    teardown();
    removeFromParent(true);
}

void OverlayWidget::dispose() {
    // Disposed without a close (its parent went): the same teardown, without detaching.
    if (markClosed()) teardown();
    Sprite::dispose();
}

}  // namespace gld
