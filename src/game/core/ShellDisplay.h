#pragma once
#include <functional>
#include <string_view>

namespace gld {

// Everything the application shell needs of the display: the overlay layer drawn above the GPU
// display (the loading view and the splash bitmap), the GPU display framework with its full-screen
// mapping, and the device keys. The shell owns one for the whole run; the game's implementation sits
// on the real display tree, tests use a fake.
class ShellDisplay {
public:
    struct Rect {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
    };
    struct Offsets {
        double left = 0;
        double top = 0;
    };
    struct Size {
        int width = 0;
        int height = 0;
    };
    using KeyListener = std::function<void(std::string_view keyName)>;

    virtual ~ShellDisplay() = default;

    // The loading view: its text, and the shield that covers the window while loading.
    virtual void showLoadingText(std::string_view text) = 0;
    virtual void hideLoadingShield() = 0;

    // Creates the GPU display framework with the display root as its root, on a logical stage of
    // the given size centred on the screen. The root's constructor runs its own start-up; once the
    // root exists the framework calls onRootCreated (at once or later). Called once per run.
    virtual void createDisplayFramework(int logicalWidth, int logicalHeight, std::function<void()> onRootCreated) = 0;
    // Starts rendering and the GPU display's frame events / stops them (the pause).
    virtual void startFramework() = 0;
    virtual void stopFramework() = 0;

    // The visible screen in logical units, as the full-screen mapping reports it.
    virtual Rect visibleScreen() const = 0;
    // The logical stage's offsets on the visible screen, in logical units.
    virtual Offsets stageOffsets() const = 0;
    // The device screen in pixels.
    virtual Size nativeScreenSize() const = 0;

    // Lays the start-up splash bitmap over everything (the high-resolution picture or the standard
    // one), `width` wide with its height in proportion, top-left corner at (x, y); smoothed.
    virtual void addSplashBitmap(bool highRes, double x, double y, double width) = 0;
    virtual void removeSplashBitmap() = 0;

    // Hardware key presses (SDL key names, "Back" and "Home" for the phone keys). The listener
    // replaces any earlier one; the key's own handling goes on afterwards.
    virtual void setKeyListener(KeyListener onKeyDown) = 0;

    // Platform switches that mean nothing on the desktop: multi-touch input, rebuilding GPU
    // resources after a lost GPU context, keeping the application running in the background.
    virtual void setMultitouchEnabled(bool) {}
    virtual void setHandleLostContext(bool) {}
    virtual void setRunInBackground(bool) {}
};

}  // namespace gld
