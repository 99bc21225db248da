/*
 * Puts the shell's loading shield, splash picture and game root on the desktop stage. The shield
 * and splash live in the stage's overlay and are held here until removed, while the root goes into
 * the stage itself. createDisplayFramework does its work once, and textures must be declared ready
 * before the root is built.
 */
#include "game/root/DesktopShellDisplay.h"

#include "game/root/GamePortal.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/Texture.h"
#include "platform/render/Png.h"

namespace gld {
namespace {
constexpr std::uint32_t kParchment = 0xf3e2b3;
constexpr std::uint32_t kInk = 0x2b1d14;
}  // namespace

DesktopShellDisplay::DesktopShellDisplay(std::shared_ptr<Stage> stage, std::filesystem::path dataDirectory)
    : stage_(std::move(stage)), dataDirectory_(std::move(dataDirectory)) {}

DesktopShellDisplay::~DesktopShellDisplay() = default;

void DesktopShellDisplay::showLoadingText(std::string_view text) {
    // The first call builds the shield and the text, and later calls only change the words.
    if (!loading_) {
        const Rectangle& v = stage_->visibleArea();
        // The loading shield covers the whole window while the game loads.
        shield_ = std::make_shared<Quad>(v.width + 2, v.height + 2, kParchment);
        // One unit beyond each edge: a visible area of 800 by 600 at (0, 0) gets a shield of 802
        // by 602 at (-1, -1).
        shield_->setPosition(v.x - 1, v.y - 1);
        shield_->setName("preloadShield");
        // Added before the text, so the text is drawn on top of it.
        stage_->overlay().addChild(shield_);
        loading_ = std::make_shared<TextField>(400, 40, std::string(text), "Albertus-Medium18", 20, kInk);
        loading_->setHAlign(TextAlign::Center);
        loading_->setVAlign(TextVAlign::Center);
        loading_->setName("loadingText");
        // A field of 400 by 40 placed here has its middle at (400, 300).
        loading_->setPosition(200, 280);
        stage_->overlay().addChild(loading_);
        return;
    }
    loading_->setText(std::string(text));
}

// Clearing both pointers lets a later showLoadingText build the shield anew.
void DesktopShellDisplay::hideLoadingShield() {
    if (shield_) shield_->removeFromParent(true);
    if (loading_) loading_->removeFromParent(true);
    shield_.reset();
    loading_.reset();
}

std::string DesktopShellDisplay::loadingText() const { return loading_ ? loading_->text() : std::string(); }

void DesktopShellDisplay::createDisplayFramework(int logicalWidth, int logicalHeight,
                                                 std::function<void()> onRootCreated) {
    if (created_) {
        Trace::line("display framework: already created");
        return;
    }
    // Set before the root is built, so a call made during creation is turned away too. A refused
    // call does not run its callback.
    created_ = true;
    // The window keeps the logical stage mapped onto the device stage at all times, so the full-
    // screen extension's mapping step only confirms the size.
    GamePortal::Wiring wiring;
    // The wiring goes to the root, which becomes a child of the stage, so a strong pointer to the
    // stage could keep both alive.
    wiring.mapStageToScreen = [stage = std::weak_ptr<Stage>(stage_)](int w, int h) {
        const auto s = stage.lock();
        if (s && (w != static_cast<int>(s->stageWidth()) || h != static_cast<int>(s->stageHeight())))
            Trace::line("display framework: the logical stage is " + std::to_string(w) + " x " + std::to_string(h));
    };
    wiring.dataDirectory = dataDirectory_;
    (void)logicalWidth;
    (void)logicalHeight;
    // Textures can be made from here on.
    TexturePack::setContextReady(true);
    auto root = GamePortal::create(std::move(wiring));
    // Index 0 puts the root beneath the stage's other children. The callback runs afterwards, when
    // the root is already on the stage.
    stage_->addChildAt(root, 0);
    if (onRootCreated) onRootCreated();
}

ShellDisplay::Rect DesktopShellDisplay::visibleScreen() const {
    const Rectangle& v = stage_->visibleArea();
    return {v.x, v.y, v.width, v.height};
}

ShellDisplay::Offsets DesktopShellDisplay::stageOffsets() const {
    return {stage_->stageOffsetX(), stage_->stageOffsetY()};
}

void DesktopShellDisplay::addSplashBitmap(bool highRes, double x, double y, double width) {
    // The old splash goes before the new file is read, so a failed load leaves no splash at all.
    removeSplashBitmap();
    const auto path = assetPath(highRes ? "bitmaps/splash@2x.png" : "bitmaps/splash.png");
    auto bitmap = loadPng(path);
    if (!bitmap || bitmap->empty()) {
        Trace::line("splash bitmap missing or unreadable: " + path.string());
        return;
    }
    // Taken before the bitmap is moved into the texture. The cast avoids whole-number division:
    // 1600 by 1200 gives 0.75, so a width of 800 gets a height of 600.
    const double aspect = static_cast<double>(bitmap->height) / bitmap->width;
    splash_ = std::make_shared<Image>(Texture::fromBitmap(std::move(*bitmap), true));
    splash_->setName("splashBackground");
    splash_->setWidth(width);
    splash_->setHeight(width * aspect);
    splash_->setPosition(x, y);
    stage_->overlay().addChild(splash_);
}

void DesktopShellDisplay::removeSplashBitmap() {
    if (!splash_) return;
    splash_->removeFromParent(true);
    splash_.reset();
}

// Keys pressed while no listener is set are dropped.
void DesktopShellDisplay::keyDown(std::string_view keyName) {
    if (keyListener_) keyListener_(keyName);
}

}  // namespace gld
