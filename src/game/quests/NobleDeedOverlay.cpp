/*
 * Runs one visit to the noble-deed cards, from the knight's stored deck to the payout of the card
 * turned. Being added to the stage starts init, which checks or deals the deck, lays the cards and
 * sets a timer for the heading. A tap goes through clickHandler to doFlipCard, which marks the
 * card played and sets a second timer for revealCard, where the outcome is applied and the end
 * callback runs. A card's position indexes the deck, activityCards_ and cardPictures_ alike, so
 * the three must keep the same order.
 */
#include "game/quests/NobleDeedOverlay.h"

#include <cmath>
#include <exception>
#include <numbers>

#include "game/characters/CharacterObject.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/menu/BaseMenu.h"
#include "game/quests/NobleDeedRules.h"
#include "game/menu/TakeOff.h"
#include "game/saves/amfPHP.h"
#include "game/tomes/tomeOfNobleDeeds.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite3D.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tweener.h"

namespace gld {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

void play(std::string_view sound) {
    if (auto s = GlobalVars::gameSounds) s->playSound(std::string(sound));
}

// A picture of a drawn clip at one frame, centred on (x, y); null (traced) when it cannot be drawn.
std::shared_ptr<Image> panelImage(std::string_view clipName, std::string_view sequence, int frame,
                                  const std::vector<std::pair<std::string, std::string>>& texts, double x, double y) {
    try {
        DrawnClip clip = DrawnClip::make(clipName);
        for (const auto& [child, text] : texts) clip.child(child).setText(text);
        // The heading and the result panel are drawn again under the same sequence name with other
        // texts, so the earlier pack goes first.
        TexturePack::deleteTexturePack(NobleDeedOverlay::kPool, sequence);
        auto img = Assets::convertToImage(clip, NobleDeedOverlay::kPool, sequence, frame, frame);
        img->setPosition(x, y);
        img->setName(std::string(sequence));
        return img;
    } catch (const std::exception& e) {
        Trace::line("NobleDeedOverlay: no " + std::string(clipName) + " (" + e.what() + ")");
        return nullptr;
    }
}

}  // namespace

NobleDeedOverlay::NobleDeedOverlay(EndFunction endFunction) : endFunction_(std::move(endFunction)) {
    setName("NobleDeedOverlay");
    // The work waits for the stage because createActivityCard needs its juggler.
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { init(); });
}

NobleDeedOverlay::~NobleDeedOverlay() = default;

// Callbacks take this rather than a shared pointer: a button inside the overlay that owned the
// overlay would keep both alive, and a late timer finds nothing to lock once the overlay is gone.
std::weak_ptr<NobleDeedOverlay> NobleDeedOverlay::weakSelf() {
    return std::static_pointer_cast<NobleDeedOverlay>(self());
}

void NobleDeedOverlay::init() {
    if (started_ || closed()) return;
    started_ = true;
    removeEventListeners(Event::ADDED_TO_STAGE);
    activityCards_.clear();
    auto knight = GlobalVars::myCharacterObject;
    if (!knight) {
        Trace::line("NobleDeedOverlay: no knight to do deeds; no cards are laid");
        return;
    }
    const Value& deck = knight->nobleDeedsArray;
    // A knight without a deck is an ordinary case and gets one silently; a deck that is there but
    // fails the check is traced. Either way the whole deck is replaced, so its played flags start
    // at false.
    const bool empty = !deck.isArray() || deck.length() == 0;
    if (empty) {
        setupCards();
    } else if (!NobleDeedRules::deckIsSound(deck)) {
        Trace::line("NobleDeedOverlay: the knight's deck of deeds is damaged; a new one is dealt");
        setupCards();
    }
    createActivityCards();
    std::weak_ptr<NobleDeedOverlay> weak = weakSelf();
    // The delay equals kDealSeconds, so the heading comes as the cards reach their places. By then
    // createActivityCards has set allCardsWerePlayed_, which chooses the text.
    timers_.setTimeout(kHeaderDelayMs, [weak] {
        if (auto o = weak.lock()) o->setupNobleDeedsHeader();
    });
}

void NobleDeedOverlay::setupCards() {
    if (auto knight = GlobalVars::myCharacterObject) knight->nobleDeedsArray = NobleDeedRules::dealDeck();
}

void NobleDeedOverlay::createActivityCards() {
    const Value deck = GlobalVars::myCharacterObject->nobleDeedsArray;
    // Position 5, for example, falls in column 5 % 4 = 1 of the second row and lands at x = 200 +
    // 130 = 330, y = 510.
    for (int i = 0; i < NobleDeedRules::kCards; ++i)
        createActivityCard(i, kLayX0 + kLayStep * (i % 4), i < 4 ? kRow1Y : kRow2Y,
                           deck.at(static_cast<std::size_t>(i)));
    allCardsWerePlayed_ = NobleDeedRules::allPlayed(deck);
    play("dealCards");
}

void NobleDeedOverlay::createActivityCard(int position, double toX, double toY, const Value& entry) {
    auto card = std::make_shared<Sprite3D>();
    card->setName("card" + std::to_string(position));
    card->setPosition(kDealX, kDealY);
    card->setAlpha(0);
    card->setRotation(30 * kDegree * position);
    const bool played = entry.at(1).toBool();

    std::shared_ptr<MovieClip> picture;
    try {
        DrawnClip clip = DrawnClip::make("ActivityCardMC");
        picture = Assets::convertToMovieClip(clip, kPool, "activityCard", 1, kPlayedFrame);
    } catch (const std::exception& e) {
        Trace::line(std::string("NobleDeedOverlay: no card picture (") + e.what() + ")");
        // An empty clip keeps cardPictures_ in step with activityCards_; the frame-count checks
        // here and in revealCard keep a face from being set on it.
        picture = std::make_shared<MovieClip>(std::vector<std::shared_ptr<Texture>>{});
    }
    const double w = picture->width() > 0 ? picture->width() : 122, h = picture->height() > 0 ? picture->height() : 136;
    std::weak_ptr<NobleDeedOverlay> weak = weakSelf();
    // The button's string ends in the deed index, the card's name in the position. With deed 5 at
    // position 2, reading the button instead of the card would turn the wrong one.
    auto button = DuzarButton::create(
        "card" + std::to_string(entry.at(0).toInt()), "",
        [weak](const Touch& t) {
            if (auto o = weak.lock()) o->clickHandler(t);
        },
        DuzarButton::INVISIBLE);
    button->setWidth(0.9 * w);
    button->setHeight(1.1 * h);
    const Rectangle hit = button->bounds();
    // Puts the top left corner of the button's bounds, not its origin, on (kButtonX, kButtonY). If
    // x is 0 and the bounds start at -10, the new x is 0 - 55 + 10 = -45 and the bounds start at
    // -55.
    button->setPosition(button->x() + kButtonX - hit.x, button->y() + kButtonY - hit.y);
    if (played) button->lock();
    card->addChild(button);

    // The picture is added after the button and lies over it; were it touchable, it would take the
    // taps meant for the button.
    picture->setTouchable(false);
    picture->setName("activityCard");
    // The picture goes on the juggler, so without the pause it would play through the faces.
    picture->pause();
    if (picture->numFrames() >= (played ? kPlayedFrame : kBackFrame))
        picture->setCurrentFrame((played ? kPlayedFrame : kBackFrame) - 1);
    // Centre the picture on the card's origin.
    const Rectangle pb = picture->bounds();
    // The offset of the bounds counts as well as half the size: bounds starting 10 to the left
    // with a width of 122 move the pivot by -10 + 61 = 51.
    picture->setPivotX(picture->pivotX() + (pb.x - picture->x()) + pb.width / 2);
    picture->setPivotY(picture->pivotY() + (pb.y - picture->y()) + pb.height / 2);
    picture->setPosition(0, 0);
    card->addChild(picture);
    if (Stage* s = stage()) s->juggler().add(picture);
    addChild(card);
    activityCards_.push_back(card);
    cardPictures_.push_back(picture);

    Tweener::main()
        .tween(card, kDealSeconds)
        ->to("x", toX)
        .to("y", toY)
        .to("alpha", 1)
        .to("rotation", 0)
        .ease("easeOutSine");
}

void NobleDeedOverlay::setupNobleDeedsHeader() {
    if (closed()) return;
    takeOff(nobleDeedHeader_);
    TexturePack::deleteTexturePack(kPool, "nobleDeedHeader");
    headingSub_ = allCardsWerePlayed_
                      ? "There are no more noble deeds to be done this day."
                      : "A crowd has gathered to watch you do something chivalrous before your fight. Choose a card!";
    nobleDeedHeader_ = panelImage("BigHeadingMC", "nobleDeedHeader", 1,
                                  {{"fancyLetter/firstLetter", "P"},
                                   {"headingText", "erform a noble deed before battle!"},
                                   {"subText", headingSub_}},
                                  kHeadingX, kHeadingY);
    if (!nobleDeedHeader_) return;
    nobleDeedHeader_->setAlpha(0);
    addChild(nobleDeedHeader_);
    auto t = BTween::create(nobleDeedHeader_, 60, BTween::LINEAR, 30);
    t->fadeTo(1);
    t->start();
}

void NobleDeedOverlay::clickHandler(const Touch& touch) {
    // cardsCanBePressed_ blocks taps while a card turns. revealCard sets it again, and from then
    // on cardChosen_ keeps a second card from being turned in the same visit.
    if (closed() || !cardsCanBePressed_ || cardChosen_ || allCardsWerePlayed_) return;
    const DisplayObject* target = touch.target();
    const DisplayObject* button = target ? target->parent() : nullptr;
    const DisplayObject* card = button ? button->parent() : nullptr;
    const std::string name = card ? card->name() : std::string();
    // The single digit 0 to 7 keeps the position inside the deck and the card lists; a change of
    // kCards needs a change here.
    if (name.size() != 5 || name.rfind("card", 0) != 0 || name[4] < '0' || name[4] > '7') return;
    const int position = name[4] - '0';
    if (GlobalVars::myCharacterObject->nobleDeedsArray.at(static_cast<std::size_t>(position)).at(1).toBool()) return;
    cardsCanBePressed_ = false;
    doFlipCard(position);
}

void NobleDeedOverlay::doFlipCard(int position) {
    auto knight = GlobalVars::myCharacterObject;
    if (nobleDeedHeader_) Tweener::main().tween(nobleDeedHeader_, 1)->to("alpha", 0).ease("linear");
    Value deck = knight->nobleDeedsArray;
    Value entry = deck.at(static_cast<std::size_t>(position));
    // The flag goes into the entry, the entry into the deck and the deck onto the knight before
    // showNobleDeedResult saves below. The card thus counts as played even if the overlay closes
    // before the reveal.
    entry.setAt(1, Value(true));
    deck.setAt(static_cast<std::size_t>(position), entry);
    knight->nobleDeedsArray = deck;
    cardsCanBePressed_ = false;
    // Read later as the deed's main text, the extra text for a bad outcome and the reward kind, in
    // that order.
    deedArray_ = tomeOfNobleDeeds::getDeed(static_cast<int>(entry.at(0).toInt()));
    play("flipCard");
    for (int i = 0; i < static_cast<int>(activityCards_.size()); ++i) {
        const auto& c = activityCards_[static_cast<std::size_t>(i)];
        if (i == position) {
            Tweener::main()
                .tween(c, kTurnSeconds)
                ->to("x", kTurnX)
                .to("y", kTurnY)
                .to("alpha", 1)
                .to("scaleX", 1.5)
                .to("scaleY", 1.5)
                .to("rotationY", std::numbers::pi)
                .ease("easeInOutSine");
        } else {
            Tweener::main().tween(c, kFadeOthersSeconds)->to("alpha", 0).ease("easeInOutSine");
        }
    }
    std::weak_ptr<NobleDeedOverlay> weak = weakSelf();
    // easeInOutSine is half done at half time, so 500 ms into the 1 s turn the card stands
    // edge-on, which hides the change of face. kRevealDelayMs has to stay half of kTurnSeconds.
    timers_.setTimeout(kRevealDelayMs, [weak, position] {
        if (auto o = weak.lock()) o->revealCard(position);
    });
    knight->nobleDeedsTotal += 1;
    const Value award = NobleDeedRules::achievementFor(knight->nobleDeedsTotal);
    if (!award.isUndefined()) {
        if (auto screen = GlobalVars::currentMenu) screen->doAchievement(award);
    }
    showNobleDeedResult(position, true);
}

void NobleDeedOverlay::revealCard(int position) {
    if (closed()) return;
    auto knight = GlobalVars::myCharacterObject;
    const Value entry = knight->nobleDeedsArray.at(static_cast<std::size_t>(position));
    const std::string outcome = entry.at(2).toString();
    const int frame = NobleDeedRules::cardFrame(outcome, static_cast<int>(deedArray_.at(2).toInt()));
    auto& picture = cardPictures_[static_cast<std::size_t>(position)];
    if (frame >= 1 && picture->numFrames() >= frame) {
        picture->setCurrentFrame(frame - 1);
    } else {
        Trace::line("NobleDeedOverlay: no face for \"" + outcome + "\" of deed " + entry.at(0).toString() +
                    "; the card shows none and the deed is the fallback");
        if (picture->numFrames() >= 2) picture->setCurrentFrame(1);
        // The deed is exchanged but not the stored outcome: a good card now pays luck, while a
        // gold card still pays gold.
        deedArray_ = Value::array({Value(NobleDeedRules::kFallbackDeed), Value(""), Value(tomeOfNobleDeeds::LUCK)});
    }
    showNobleDeedResult(position, false);
    cardsCanBePressed_ = true;
    cardChosen_ = true;
    // Moved into a local because the callback may tear the overlay down, and teardown clears
    // endFunction_. It comes last so that the outcome is applied and the flags are set before
    // other code runs.
    if (auto end = std::move(endFunction_)) end();
}

// Runs twice for a card: from doFlipCard with the main text on frame 1, then from revealCard with
// the outcome. The second form changes the knight through applyOutcome, so repeating it for the
// same card would pay twice.
void NobleDeedOverlay::showNobleDeedResult(int position, bool firstLineOnly) {
    if (closed()) return;
    takeOff(nobleDeedResult_);
    auto knight = GlobalVars::myCharacterObject;
    resultMain_ = deedArray_.at(0).toString();
    if (firstLineOnly) {
        resultFrame_ = 1;
        resultSub_.clear();
    } else {
        const std::string outcome = knight->nobleDeedsArray.at(static_cast<std::size_t>(position)).at(2).toString();
        const auto o = NobleDeedRules::applyOutcome(outcome, deedArray_, *knight);
        play(o.sound);
        resultFrame_ = o.frame;
        resultSub_ = o.subText;
    }
    nobleDeedResult_ = panelImage("NobleDeedResultMC", "nobleDeedResult", resultFrame_,
                                  {{"mainText", resultMain_}, {"subText", resultSub_}}, kResultX, kResultY);
    if (nobleDeedResult_) {
        addChild(nobleDeedResult_);
        if (firstLineOnly) {
            nobleDeedResult_->setAlpha(0);
            Tweener::main().tween(nobleDeedResult_, 2)->to("alpha", 1).ease("linear");
        }
    }
    // Stands outside the check on the picture, so a panel that cannot be drawn does not hold up
    // the save.
    saveKnight();
}

void NobleDeedOverlay::saveKnight() {
    if (GlobalVars::amf) GlobalVars::amf->saveCharacter();
}

// The callback and the timers go first so that neither can fire during the rest. Pictures and
// tweens come off their clocks while the pointers are still held, since removal goes by target.
void NobleDeedOverlay::teardown() {
    endFunction_ = nullptr;
    timers_.cancelAll();
    // Only the overlay's own pictures leave the animation clock; what else runs there runs on.
    Stage* s = stage();
    for (auto& p : cardPictures_) {
        if (s) s->juggler().remove(p.get());
        p->stop();
    }
    for (auto& c : activityCards_) Tweener::main().removeTweens(c);
    if (nobleDeedHeader_) {
        // The heading can be under two tween engines: BTween fades it in and Tweener fades it out.
        BTween::removeTargetFromCue(nobleDeedHeader_);
        Tweener::main().removeTweens(nobleDeedHeader_);
    }
    if (nobleDeedResult_) Tweener::main().removeTweens(nobleDeedResult_);
    cardPictures_.clear();
    activityCards_.clear();
    nobleDeedHeader_.reset();
    nobleDeedResult_.reset();
    removeEventListeners();
    removeChildren(0, -1, true);
}

std::vector<std::string> NobleDeedOverlay::fieldNames() const {
    std::vector<std::string> names = Sprite::fieldNames();
    names.insert(names.end(), {"cardsCanBePressed", "cardChosen", "allCardsWerePlayed", "deedArray", "headingSubText",
                               "resultMainText", "resultSubText", "resultFrame", "cardFrames"});
    return names;
}

std::optional<Value> NobleDeedOverlay::getField(std::string_view name) const {
    if (name == "cardsCanBePressed") return Value(cardsCanBePressed_);
    if (name == "cardChosen") return Value(cardChosen_);
    if (name == "allCardsWerePlayed") return Value(allCardsWerePlayed_);
    // Before the first card is turned there is no deed, and scripts read null rather than
    // undefined.
    if (name == "deedArray") return deedArray_.isUndefined() ? Value::null() : deedArray_;
    if (name == "headingSubText") return Value(headingSub_);
    if (name == "resultMainText") return Value(resultMain_);
    if (name == "resultSubText") return Value(resultSub_);
    if (name == "resultFrame") return Value(resultFrame_);
    if (name == "cardFrames") {
        Value list = Value::array();
        // Counts from 1 again, as kBackFrame and kPlayedFrame do, so a card lying face down reads
        // 1.
        for (const auto& p : cardPictures_) list.push(Value(p->currentFrame() + 1));
        return list;
    }
    return Sprite::getField(name);
}

}  // namespace gld
