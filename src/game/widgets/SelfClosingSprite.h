#pragma once
#include "platform/display/Sprite.h"

namespace gld {

// A widget that closes itself once: by its own killMe or by being disposed, whichever comes first.
// Closing lets go of what the widget shows (removeAssets); killMe also takes it off its parent,
// disposed. A closed widget does nothing more when it is closed or disposed again.
class SelfClosingSprite : public Sprite {
public:
    // Closes the widget once and takes it off its parent.
    void killMe();
    bool closed() const { return closed_; }

    void dispose() override;

protected:
    // Stops what the widget runs and lets go of what it shows; called once, when it closes.
    virtual void removeAssets() = 0;

private:
    bool closed_ = false;
};

}  // namespace gld
