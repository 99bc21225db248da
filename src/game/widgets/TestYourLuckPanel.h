#pragma once
#include "platform/display/Sprite.h"

namespace gld {

class TestYourLuckPanel : public Sprite {
public:
    // Points the screens' widget maker at this widget.
    static void install();

    std::string className() const override { return "TestYourLuckPanel"; }
};

}  // namespace gld
