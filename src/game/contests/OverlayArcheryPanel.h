#pragma once
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

namespace gld {

// The archery duel's score strip near the bottom of the screen: for each side its name, its
// arrows left and its best distance to the apple, or a prompt while it has not shot. Made hidden
// (it hides itself when it reaches the stage); the duel refreshes it at every turn change, which
// draws it afresh from OverlayArcheryPanelMC into the pool "OverlayArcheryPanel".
class OverlayArcheryPanel : public Sprite {
public:
    static constexpr std::string_view kPool = "OverlayArcheryPanel";
    static constexpr std::string_view kKey = "overlayArcheryImage";
    static constexpr double kY = 500;

    OverlayArcheryPanel();
    ~OverlayArcheryPanel() override;

    // Distances in metres; 10000 or more: no arrow yet. Redraws; the visibility stays.
    void updateOverlay(const std::string& hName, int hArrows, double hDist, const std::string& vName, int vArrows,
                       double vDist);
    void removeAssets();
    void killMe();

    std::shared_ptr<Image> overlayArcheryPanelImage;
    // The texts the strip shows now, by child name (what scripts read as texts.<child>).
    const Value& texts() const { return texts_; }
    int redraws() const { return redraws_; }

    std::string className() const override { return "OverlayArcheryPanel"; }
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

private:
    Value texts_ = Value::object();
    int redraws_ = 0;
    bool killed_ = false;
};

}  // namespace gld
