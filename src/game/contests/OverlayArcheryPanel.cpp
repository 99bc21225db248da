/*
 * Redraws a two-sided score strip as one flattened picture. Each update drops the previous image
 * and its texture, fills the texts of a drawn clip, then converts that clip under a fixed pool and
 * key. The same texts are kept in texts_ so scripts can read them by child name. removeAssets
 * empties the whole pool, and killMe runs the full teardown once.
 */
#include "game/contests/OverlayArcheryPanel.h"

#include <exception>

#include "game/contests/ArcheryRules.h"
#include "game/toolkit/Assets.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"

namespace gld {

OverlayArcheryPanel::OverlayArcheryPanel() {
    setName("overlayArcheryPanel");
    setY(kY);
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { setVisible(false); });
}

OverlayArcheryPanel::~OverlayArcheryPanel() = default;

void OverlayArcheryPanel::updateOverlay(const std::string& hName, int hArrows, double hDist, const std::string& vName,
                                        int vArrows, double vDist) {
    // The new picture reuses this pool and key, so the old texture goes before anything is drawn.
    TexturePack::deleteTexturePack(kPool, kKey);
    if (overlayArcheryPanelImage) {
        overlayArcheryPanelImage->removeFromParent(true);
        overlayArcheryPanelImage.reset();
    }
    ++redraws_;
    // Starting empty means a drawing that fails halfway leaves just the texts written before the
    // throw.
    texts_ = Value::object();
    try {
        DrawnClip mc = DrawnClip::make("OverlayArcheryPanelMC");
        mc.child("heroArrow").gotoAndStop(1);
        mc.child("villainArrow").gotoAndStop(2);
        auto write = [this, &mc](const char* child, const std::string& text) {
            mc.child(child).setText(text);
            texts_.set(child, Value(text));
        };
        write("heroCharacterNameText", hName);
        write("heroClosestArrow", ArcheryRules::heroClosestText(hDist));
        write("heroArrowsLeft", std::to_string(hArrows));
        write("villainCharacterNameText", vName);
        write("villainClosestArrow", ArcheryRules::villainClosestText(vDist));
        write("villainArrowsLeft", std::to_string(vArrows));
        overlayArcheryPanelImage = Assets::convertToImage(mc, kPool, kKey);
    } catch (const std::exception& e) {
        // The old image is already gone here, so the strip stays blank until the next update;
        // returning also keeps the null image away from setX and addChild.
        Trace::line(std::string("OverlayArcheryPanel: no strip (") + e.what() + ")");
        return;
    }
    overlayArcheryPanelImage->setX(0);
    addChild(overlayArcheryPanelImage);
}

void OverlayArcheryPanel::removeAssets() { TexturePack::deleteTexturePack(kPool); }

void OverlayArcheryPanel::killMe() {
    // Makes a second call harmless.
    if (killed_) return;
    killed_ = true;
    removeAssets();
    removeEventListeners();
    removeChildren(0, -1, true);
    overlayArcheryPanelImage.reset();
    removeFromParent(true);
}

std::vector<std::string> OverlayArcheryPanel::fieldNames() const {
    std::vector<std::string> names = Sprite::fieldNames();
    names.insert(names.end(), {"texts", "redraws"});
    return names;
}

std::optional<Value> OverlayArcheryPanel::getField(std::string_view name) const {
    if (name == "texts") return texts_;
    if (name == "redraws") return Value(redraws_);
    return Sprite::getField(name);
}

}  // namespace gld
