#pragma once
#include "platform/display/Sprite.h"

namespace gld {

// The base of every overlay widget a screen or the display root lays over the screens: the
// toasts, dialogs and panels, the floating texts, the sky. A widget closes once, whichever comes
// first: its own end (a tap, a time-out, its answer), its opener closing it, or its parent going
// (dispose). Closing runs the widget's teardown, which lets go of everything it runs and shows;
// close() also takes it off its parent, disposed. A widget closed before does nothing when it is
// closed or disposed again.
//
// A widget knows nothing of screens: what it reports (an answer, a roll, a tip to show) goes to
// callbacks its opener hands it when it is made.
class OverlayWidget : public Sprite {
public:
    // Closes the widget the way its opener does: once, without reporting anything.
    virtual void close();
    // The widgets' own word for closing themselves: close().
    void killMe() { close(); }
    bool closed() const { return closed_; }

    void dispose() override;

protected:
    // Stops what the widget runs and lets go of what it shows; called once, when it closes.
    virtual void teardown() = 0;
    // Marks the widget closed; false when it already was. For widgets whose own close does more
    // than close() (a report first), before they run teardown.
    bool markClosed();

private:
    bool closed_ = false;
};

}  // namespace gld
