#pragma once

namespace gld {

// What the luck test asks of the duel screen: whether its fight is over (its battleOver). The
// duel screen implements it (tracker issue 15); BaseMenu::testYourLuck asks it of the current
// screen while the current screen name is the duel's, and a luck test asked for then shows
// nothing. Until the duel is built no screen implements it and no luck test is refused.
class BattleOverTest {
public:
    virtual ~BattleOverTest() = default;
    virtual bool battleOver() const = 0;
};

}  // namespace gld
