#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/core/ShellDisplay.h"

namespace gld {

class Stage;
class Quad;
class TextField;
class Image;

// The shell's display on the desktop: the loading view and the splash bitmap in the stage's
// overlay layer, the display root created on the stage, and the visible screen as the window
// (or, headless, the --window size) maps the logical stage.
class DesktopShellDisplay : public ShellDisplay {
public:
    // The data folder is handed on to the display root (see GamePortal::Wiring).
    DesktopShellDisplay(std::shared_ptr<Stage> stage, std::filesystem::path dataDirectory);
    ~DesktopShellDisplay() override;

    // The device stage in pixels (the window's inner size).
    void setNativeSize(int width, int height) { native_ = {width, height}; }

    void showLoadingText(std::string_view text) override;
    void hideLoadingShield() override;
    void createDisplayFramework(int logicalWidth, int logicalHeight, std::function<void()> onRootCreated) override;
    void startFramework() override { running_ = true; }
    void stopFramework() override { running_ = false; }
    Rect visibleScreen() const override;
    Offsets stageOffsets() const override;
    Size nativeScreenSize() const override { return native_; }
    void addSplashBitmap(bool highRes, double x, double y, double width) override;
    void removeSplashBitmap() override;
    void setKeyListener(KeyListener onKeyDown) override { keyListener_ = std::move(onKeyDown); }

    // Key presses from the input phase.
    void keyDown(std::string_view keyName);
    // Rendering and the display root's frames run only while the framework runs.
    bool running() const { return running_; }
    bool frameworkCreated() const { return created_; }
    // The loading view's current text ("" once it is gone).
    std::string loadingText() const;
    bool splashShown() const { return splash_ != nullptr; }

private:
    std::shared_ptr<Stage> stage_;
    std::filesystem::path dataDirectory_;
    std::shared_ptr<Quad> shield_;
    std::shared_ptr<TextField> loading_;
    std::shared_ptr<Image> splash_;
    KeyListener keyListener_;
    Size native_{800, 600};
    bool running_ = false;
    bool created_ = false;
};

}  // namespace gld
