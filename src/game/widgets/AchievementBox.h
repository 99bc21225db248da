#pragma once
#include "platform/display/Sprite.h"

namespace gld {

class AchievementBox : public Sprite {
public:
    // Points the screens' widget maker at this widget.
    static void install();

    std::string className() const override { return "AchievementBox"; }
};

}  // namespace gld
