#pragma once
#include <memory>
#include <string>

namespace gld {

class CharacterFigure;
class CharacterObject;
class DisplayObject;

// One Zuvuze of Legend shown on a screen at a time: the record the tome fills for him and his
// figure. Showing the next legend disposes of the figure before; where the figure stands, how
// large and how it comes in is the screen's own business.
class LegendFigure {
public:
    LegendFigure() = default;
    LegendFigure(const LegendFigure&) = delete;
    LegendFigure& operator=(const LegendFigure&) = delete;
    // Leaves the figure alone: its screen disposes of it when it tears down (dispose).
    ~LegendFigure() = default;

    // Fills `record` as legend n (the tome reads 1..16; legend 16 copies the player's knight) and
    // makes his figure, which is not yet on any display list. The figure shown before leaves its
    // parent, its tweens stop and it is disposed. Returns the new figure's display object (null
    // without a figure).
    std::shared_ptr<DisplayObject> show(int n, const std::shared_ptr<CharacterObject>& record);
    // Plays a movement with random eyes and mouth.
    void pose(const std::string& movement, bool loop = true);
    // Disposes of the figure (the record stays).
    void dispose();

    const std::shared_ptr<CharacterObject>& record() const { return record_; }
    const std::shared_ptr<CharacterFigure>& figure() const { return figure_; }

private:
    std::shared_ptr<CharacterObject> record_;
    std::shared_ptr<CharacterFigure> figure_;
};

}  // namespace gld
