#pragma once
#include <string>
#include <string_view>

namespace gld {

// Counts the live widgets that show each pooled picture of the toast and the floating texts, so a
// picture leaves its pool only when the last widget showing it has gone. A widget holds its key
// once when it takes the picture and releases it once when it closes; the release that brings the
// count to 0 deletes the key from the texture-pack registry. Images already made keep their own
// hold on the pixels, so a picture whose pool was deleted under it (the duel's bar panel deletes
// "OverlayPanel" wholesale) is never drawn from freed memory.
class ToastPictureHolds {
public:
    static void hold(std::string_view pool, std::string_view sequence);
    // Does nothing for a key that is not held.
    static void release(std::string_view pool, std::string_view sequence);
    static int holders(std::string_view pool, std::string_view sequence);
    // Forgets every count without touching the registry (tests).
    static void reset();
};

}  // namespace gld
