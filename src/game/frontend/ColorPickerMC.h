#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/BitmapImage.h"
#include "platform/display/Sprite.h"

namespace gld {

// The appearance editor's colour panel: two palettes, each drawn into a bitmap of its clip's own
// size that starts opaque white, shown one at a time. A touch on the shown palette reads the
// colour of the point under it (0xRRGGBB; a gap of the art reads white), keeps it as
// selectedColor, hands it to the editor with the body part asked for and hides the panel. It
// has no cancel: the editor has no buttons until a colour is chosen.
//
// It lies in stage units over the editor (not on the overlay layer, which is never touched), so
// it lines up with the stage at any window size and reads no screen pixel.
class ColorPickerMC : public Sprite {
public:
    using Answer = std::function<void(const std::string& bodyPart, std::uint32_t colour)>;
    static constexpr std::string_view kHairPalette = "ColorPickerSprite1";
    static constexpr std::string_view kSkinPalette = "ColorPickerSprite2";
    static constexpr std::string_view kBarberPalette = "ColorPickerSprite3";

    // barber picks the barber's hair palette instead of a new knight's.
    static std::shared_ptr<ColorPickerMC> create(Answer parentMC, bool barber);
    ColorPickerMC(Answer parentMC, bool barber);

    void askForColor(const std::string& bodyPart, bool skinPalette);
    // The colour at a point of the picker's own space, from the palette shown; none off it.
    std::optional<std::uint32_t> colorAt(double x, double y) const;
    void activateButtons();
    void deactivateButtons();
    void killMe();

    std::string bodyPart;
    bool skinPalette = false;
    std::uint32_t selectedColor = 0;
    std::shared_ptr<BitmapImage> colorPickerBMP1, colorPickerBMP2;

    std::string className() const override { return "ColorPickerMC"; }
    // Adds bodyPart, skinPalette, selectedColor and choosing (the picker waits for a touch).
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

private:
    void build(bool barber);
    void selectColor(double stageX, double stageY);
    Answer parentMC_;
    ListenerId touchListener_ = 0;
    bool killed_ = false;
};

}  // namespace gld
