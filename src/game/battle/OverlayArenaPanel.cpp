#include "game/battle/OverlayArenaPanel.h"

#include "game/characters/CharacterObject.h"
#include "game/menu/BaseMenu.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace gld {

std::shared_ptr<OverlayArenaPanel> OverlayArenaPanel::create(std::shared_ptr<CharacterObject> hero,
                                                             std::shared_ptr<CharacterObject> villain,
                                                             std::weak_ptr<BaseMenu> parentScreen) {
    return std::make_shared<OverlayArenaPanel>(std::move(hero), std::move(villain), std::move(parentScreen));
}

OverlayArenaPanel::OverlayArenaPanel(std::shared_ptr<CharacterObject> hero, std::shared_ptr<CharacterObject> villain,
                                     std::weak_ptr<BaseMenu> parentScreen)
    : heroCharacterObject(std::move(hero)), villainCharacterObject(std::move(villain)), arenaScreen(std::move(parentScreen)) {
    setY(kY);
}

OverlayArenaPanel::~OverlayArenaPanel() = default;
void OverlayArenaPanel::init() {}
void OverlayArenaPanel::updateOverlay() {}
void OverlayArenaPanel::updateIcons() {}
void OverlayArenaPanel::scaleBar(Bar, int, int) {}
void OverlayArenaPanel::killMe() {}
void OverlayArenaPanel::removeAssets() {}
int OverlayArenaPanel::barFrame(int, int) { return 0; }
std::array<int, 2> OverlayArenaPanel::levelFlagFrames(int, int) { return {2, 2}; }
std::optional<OverlayArenaPanel::SlotShow> OverlayArenaPanel::slotFor(const Value&, int, bool) { return std::nullopt; }
std::string OverlayArenaPanel::textOf(std::string_view) const { return {}; }
int OverlayArenaPanel::barFrameShown(Bar) const { return 0; }
std::vector<std::string> OverlayArenaPanel::fieldNames() const { return Sprite::fieldNames(); }
std::optional<Value> OverlayArenaPanel::getField(std::string_view name) const { return Sprite::getField(name); }

}  // namespace gld
