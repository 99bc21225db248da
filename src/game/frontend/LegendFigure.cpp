/*
 * Builds one legend's record and figure at a time, with show() calling dispose() first so that the
 * earlier figure is gone before the next is made.
 */
#include "game/frontend/LegendFigure.h"

#include "game/characters/CharacterFigure.h"
#include "game/characters/CharacterFigures.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/Eyes.h"
#include "game/characters/Mouth.h"
#include "game/tomes/tomeOfZuvuzes.h"
#include "game/btween/BTween.h"
#include "platform/display/DisplayObject.h"

namespace gld {

std::shared_ptr<DisplayObject> LegendFigure::show(int n, const std::shared_ptr<CharacterObject>& record) {
    dispose();
    record_ = tomeOfZuvuzes::getZuvuze(n, record);
    // dispose() has already emptied figure_, so a missing record leads to a null return.
    if (record_) figure_ = CharacterFigures::make(record_);
    return figure_ ? figure_->displayObject() : nullptr;
}

void LegendFigure::pose(const std::string& movement, bool loop) {
    if (figure_) figure_->animate(movement, loop, Eyes::getRandomEye(), Mouth::getRandomMouth());
}

void LegendFigure::dispose() {
    if (!figure_) return;
    if (auto shown = figure_->displayObject()) {
        // Tweens are stopped while the display object is still at hand, before the figure is
        // killed.
        BTween::removeTargetFromCue(shown);
        shown->removeFromParent();
    }
    figure_->killMe();
    figure_.reset();
}

}  // namespace gld
