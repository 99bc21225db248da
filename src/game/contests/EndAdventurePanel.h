#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "game/toolkit/OverlayWidget.h"

namespace gld {

class BTween;
class DisplayObject;

// The panel that shows how a contest ended: the joust's result after its tilts, the archery duel's,
// the lake's and the cups'. A heading, a subheading of one or more paragraphs ("\n\n" between them)
// and an icon with a happy or a sad face, with gold or without.
//
// The contest screen makes it with its texts and adds it on top of its own children; the panel
// draws itself once it is on the stage (init) and zooms in from scale 2 to 1 over 60 ticks at
// (400, 500). It has no buttons: the screen lays its own "DONE" beside it, and disposes the panel
// (killMe) from its removeAssets. Its picture lives in the pool "endAdventurePanel", which it
// deletes before drawing (a later panel never shows an earlier one's picture) and when it goes.
//
//     auto panel = std::make_shared<EndAdventurePanel>(true, "You won!", "Well ridden.", true);
//     addChild(panel);          // draws and zooms in once on the stage
//     ...
//     panel->killMe();          // from the screen's removeAssets
class EndAdventurePanel : public OverlayWidget {
public:
    static constexpr std::string_view kPool = "endAdventurePanel";
    static constexpr std::string_view kSequence = "endAdventureImage";
    static constexpr std::string_view kClip = "EndAdventureMC";
    static constexpr double kX = 400;
    static constexpr double kY = 500;
    static constexpr double kZoomFromScale = 2;
    static constexpr double kZoomTicks = 60;

    // The icon frame of EndAdventureMC's iconHappySad: good 3 / bad 4 with gold, good 1 / bad 2
    // without.
    static int iconFrame(bool goodResult, bool gold);

    // Keeps the four values; builds nothing until the panel is added to the stage.
    EndAdventurePanel(bool goodResult, std::string headingString, std::string subheadingString, bool gold);
    ~EndAdventurePanel() override;

    // Runs once, when the panel reaches the stage (also when called by hand before then: a
    // second call does nothing). Draws the clip and starts the zoom.
    void init();
    // Deletes the pool "endAdventurePanel".
    void removeAssets();

    bool goodResult() const { return goodResult_; }
    bool gold() const { return gold_; }
    const std::string& headingString() const { return headingString_; }
    const std::string& subheadingString() const { return subheadingString_; }
    // The rendered panel, null until init ran.
    const std::shared_ptr<DisplayObject>& endAdventureImage() const { return endAdventureImage_; }
    bool initialised() const { return initialised_; }

    std::string className() const override { return "EndAdventurePanel"; }

private:
    void teardown() override;

    bool goodResult_ = false;
    bool gold_ = false;
    std::string headingString_;
    std::string subheadingString_;
    std::shared_ptr<DisplayObject> endAdventureImage_;
    std::shared_ptr<BTween> zoomTween_;
    bool initialised_ = false;
};

}  // namespace gld
