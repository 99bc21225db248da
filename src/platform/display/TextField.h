#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/Texture.h"
#include "platform/text/TextRasterizer.h"

namespace gld {

// A box of text: laid out and turned into pixels by the text rasteriser, kept as a texture and
// drawn like an image. The pixels are made again only when the text, the style or the box size
// changed since the last time (moving, scaling or fading the field reuses them). Hit anywhere in
// its box. Setting width or height resizes the box (it does not scale the field).
class TextField : public DisplayObject {
public:
    TextField(double width, double height, std::string text = {}, std::string fontName = "Albertus-Medium18",
              double fontSize = 12, std::uint32_t color = 0x000000, bool bold = false);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& fontName() const { return style_.face; }
    void setFontName(std::string face);
    double fontSize() const { return style_.size; }
    void setFontSize(double size);
    std::uint32_t color() const { return style_.color; }
    void setColor(std::uint32_t rgb);
    TextAlign hAlign() const { return style_.align; }
    void setHAlign(TextAlign a);
    TextVAlign vAlign() const { return style_.valign; }
    void setVAlign(TextVAlign a);
    bool bold() const { return style_.bold; }
    void setBold(bool b);
    // Shrinks the font until the text fits the box.
    bool autoScale() const { return autoScale_; }
    void setAutoScale(bool a);
    // The rest of the text style (wrapping, leading, outline).
    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& style);

    double boxWidth() const { return boxW_; }
    double boxHeight() const { return boxH_; }
    void setWidth(double w) override;
    void setHeight(double h) override;

    // The font size the text is laid out at (below fontSize() when autoScale shrank it).
    double renderedFontSize();
    // The current pixels (made now if they are out of date); null for an empty text.
    const std::shared_ptr<Texture>& texture();

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(DisplayRenderer& renderer, const Matrix& world, float alpha, BlendModes::Id blend) override;
    bool setProperty(std::string_view name, double value) override;  // adds "fontSize", "color"
    std::optional<double> getProperty(std::string_view name) const override;
    std::vector<std::string> propertyNames() const override;
    std::vector<std::string> fieldNames() const override;  // adds "text"
    std::optional<Value> getField(std::string_view name) const override;
    bool setField(std::string_view name, const Value& v) override;
    void dispose() override;
    std::string className() const override { return "TextField"; }

protected:
    // The text, the style or the box changed: the pixels are made again before the next drawing.
    virtual void invalidate() { dirty_ = true; }

private:
    void redraw();
    double fittingSize() const;

    double boxW_, boxH_;
    std::string text_;
    TextStyle style_;
    bool autoScale_ = false;
    bool dirty_ = true;
    double renderedSize_ = 0;
    std::shared_ptr<Texture> texture_;
};

}  // namespace gld
