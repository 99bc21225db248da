#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/toolkit/OverlayWidget.h"
#include "platform/display/Touch.h"
#include "platform/loop/Loop.h"
#include "platform/values/Value.h"

namespace gld {

class Image;
class MovieClip;
class Sprite3D;

// The noble-deed cards laid over the competition grounds before an ordinary duel. Added to the
// stage it deals the day's deck of eight (once a day, kept on the knight's record), lays the cards
// out of the middle into two rows of four, and 500 ms later shows the heading "Perform a noble
// deed before battle!". One card a visit: a tap turns it (1 s, half a turn about its vertical
// axis, to the middle at 1.5 times its size, the others fading), its face shows at the half turn,
// the outcome is applied to the knight and the end callback runs once. Played cards show their
// played face and take no taps; with all eight played the heading says so and nothing more
// happens. The record is saved when a card starts to turn and once its outcome is applied.
//
// Its timers, tweens and card pictures are its own: killMe takes off the animation clock only its
// eight card pictures, and nothing it started fires after it has gone.
class NobleDeedOverlay : public OverlayWidget {
public:
    static constexpr std::string_view kPool = "competeMenu";
    static constexpr double kHeaderDelayMs = 500, kRevealDelayMs = 500;
    static constexpr double kLayX0 = 200, kLayStep = 130, kRow1Y = 330, kRow2Y = 510;
    static constexpr double kDealX = 400, kDealY = 400, kTurnX = 400, kTurnY = 360;
    static constexpr double kDealSeconds = 0.5, kTurnSeconds = 1, kFadeOthersSeconds = 0.5;
    static constexpr double kHeadingX = 400, kHeadingY = 86, kResultX = 400, kResultY = 70;
    static constexpr double kButtonX = -55, kButtonY = -75;
    static constexpr int kBackFrame = 1, kPlayedFrame = 22;

    using EndFunction = std::function<void()>;

    explicit NobleDeedOverlay(EndFunction endFunction);
    ~NobleDeedOverlay() override;

    void clickHandler(const Touch& touch);

    bool cardsCanBePressed() const { return cardsCanBePressed_; }
    bool cardChosen() const { return cardChosen_; }
    bool allCardsWerePlayed() const { return allCardsWerePlayed_; }
    const std::vector<std::shared_ptr<Sprite3D>>& activityCards() const { return activityCards_; }
    const std::vector<std::shared_ptr<MovieClip>>& cardPictures() const { return cardPictures_; }
    const Value& deedArray() const { return deedArray_; }
    const std::string& headingSubText() const { return headingSub_; }
    const std::string& resultMainText() const { return resultMain_; }
    const std::string& resultSubText() const { return resultSub_; }
    int resultFrame() const { return resultFrame_; }

    std::string className() const override { return "NobleDeedOverlay"; }
    // Scripts read cardsCanBePressed, cardChosen, allCardsWerePlayed, deedArray, the heading's
    // and the result's texts (headingSubText, resultMainText, resultSubText), resultFrame and
    // cardFrames (the face each card shows).
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

private:
    void init();
    void setupCards();
    void createActivityCards();
    void createActivityCard(int position, double toX, double toY, const Value& entry);
    void setupNobleDeedsHeader();
    void doFlipCard(int position);
    void revealCard(int position);
    void showNobleDeedResult(int position, bool firstLineOnly);
    void saveKnight();
    void teardown() override;
    std::weak_ptr<NobleDeedOverlay> weakSelf();

    EndFunction endFunction_;
    std::vector<std::shared_ptr<Sprite3D>> activityCards_;
    std::vector<std::shared_ptr<MovieClip>> cardPictures_;
    std::shared_ptr<Image> nobleDeedHeader_, nobleDeedResult_;
    Value deedArray_;
    std::string headingSub_, resultMain_, resultSub_;
    int resultFrame_ = 0;
    bool cardsCanBePressed_ = true;
    bool cardChosen_ = false;
    bool allCardsWerePlayed_ = false;
    bool started_ = false;
    TimerOwner timers_;
};

}  // namespace gld
