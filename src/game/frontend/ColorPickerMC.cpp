/*
 * Shows one of two palette bitmaps and reports the colour under a finished touch. askForColor()
 * notes the body part, chooses the palette and opens the panel. The touch listener then passes the
 * release point to selectColor(), which reads the pixel, closes the panel and calls the editor
 * back. The panel starts closed and closes again after each choice, so each colour needs its own
 * askForColor().
 */
#include "game/frontend/ColorPickerMC.h"

#include "game/toolkit/AssetManifest.h"
#include "platform/base/Trace.h"
#include "platform/clips/Clip.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/clips/ClipRaster.h"
#include "platform/display/Touch.h"
#include "platform/display/TouchEvent.h"

namespace gld {
namespace {

std::shared_ptr<BitmapImage> paletteImage(std::string_view clipName, const char* name) {
    const Clip clip = ClipLibrary::shared().instantiate(AssetManifest::shared().clip(clipName));
    Bitmap bmp = ClipRaster::overWhiteAtOwnSize(clip);
    // An empty raster is only traced. The image is still made, so both palette members are set
    // after build() and askForColor() can use them without a check.
    if (bmp.empty()) Trace::line("colour picker: palette " + std::string(clipName) + " not drawn");
    auto image = std::make_shared<BitmapImage>(std::move(bmp));
    image->setName(name);
    image->setPosition(0, 0);
    return image;
}

}  // namespace

// Construction takes two steps because build() sets up a listener through self(), which needs a
// shared_ptr that already owns the object; the constructor is too early for that.
std::shared_ptr<ColorPickerMC> ColorPickerMC::create(Answer parentMC, bool barber) {
    auto p = std::make_shared<ColorPickerMC>(std::move(parentMC), barber);
    p->build(barber);
    return p;
}

ColorPickerMC::ColorPickerMC(Answer parentMC, bool) : parentMC_(std::move(parentMC)) {}

void ColorPickerMC::build(bool barber) {
    colorPickerBMP1 = paletteImage(barber ? kBarberPalette : kHairPalette, "colorPickerBMP1");
    colorPickerBMP2 = paletteImage(kSkinPalette, "colorPickerBMP2");
    addChild(colorPickerBMP1);
    addChild(colorPickerBMP2);
    setVisible(false);
    setTouchable(false);
    activateButtons();
}

void ColorPickerMC::askForColor(const std::string& part, bool skin) {
    bodyPart = part;
    skinPalette = skin;
    colorPickerBMP1->setVisible(!skin);
    colorPickerBMP2->setVisible(skin);
    setVisible(true);
    setTouchable(true);
}

std::optional<std::uint32_t> ColorPickerMC::colorAt(double x, double y) const {
    const auto& shown = skinPalette ? colorPickerBMP2 : colorPickerBMP1;
    if (!shown) return std::nullopt;
    // Moves the point from the picker's space into the bitmap's own by taking off the bitmap's
    // position.
    return shown->colorAt(Point{x - shown->x(), y - shown->y()});
}

void ColorPickerMC::activateButtons() {
    // Drops an earlier listener first, so calling this twice does not report one touch twice.
    deactivateButtons();
    // The picker holds its own listener, so a strong pointer captured there would keep the picker
    // alive for good.
    std::weak_ptr<ColorPickerMC> weak = std::static_pointer_cast<ColorPickerMC>(self());
    touchListener_ = addEventListener(
        TouchEvent::TOUCH,
        [weak](Event& e) {
            auto p = weak.lock();
            TouchEvent* te = e.asTouchEvent();
            if (!p || !te || !p->visible()) return;
            for (const Touch* t : te->getTouches(p.get())) {
                // Only the release counts, so a finger may slide over the palette before settling.
                // The first finished touch ends the loop, because one choice closes the panel.
                if (t->phase() != TouchPhase::Ended) continue;
                const Point at = t->getLocation(p.get());
                p->selectColor(at.x, at.y);
                return;
            }
        },
        weak);
}

void ColorPickerMC::deactivateButtons() {
    if (touchListener_ != 0) removeEventListener(TouchEvent::TOUCH, touchListener_);
    touchListener_ = 0;
}

void ColorPickerMC::selectColor(double x, double y) {
    // A touch that ends beside the palette chooses nothing: the picker waits on.
    const auto colour = colorAt(x, y);
    if (!colour) return;
    // Keeps the low 24 bits and drops the alpha: 0xFFC08040 becomes 0xC08040.
    selectedColor = *colour & 0xFFFFFFu;
    setVisible(false);
    setTouchable(false);
    // Called after the panel is hidden, so that an editor which asks for another colour from
    // inside this call finds the panel open afterwards. Hiding it later would undo that request.
    if (parentMC_) parentMC_(bodyPart, selectedColor);
}

void ColorPickerMC::killMe() {
    if (killed_) return;
    killed_ = true;
    // Leaving the parent may release the last outside reference; this one keeps the object alive
    // until the method returns.
    auto hold = self();
    deactivateButtons();
    removeEventListeners();
    removeChildren(0, -1, true);
    colorPickerBMP1.reset();
    colorPickerBMP2.reset();
    removeFromParent(true);
}

std::vector<std::string> ColorPickerMC::fieldNames() const {
    std::vector<std::string> names = Sprite::fieldNames();
    names.insert(names.end(), {"bodyPart", "skinPalette", "selectedColor", "choosing"});
    return names;
}

std::optional<Value> ColorPickerMC::getField(std::string_view name) const {
    if (name == "bodyPart") return Value(bodyPart);
    if (name == "skinPalette") return Value(skinPalette);
    if (name == "selectedColor") return Value(static_cast<std::int64_t>(selectedColor));
    if (name == "choosing") return Value(visible() && touchable());
    return Sprite::getField(name);
}

}  // namespace gld
