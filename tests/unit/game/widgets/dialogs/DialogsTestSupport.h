#pragma once
#include <memory>
#include <string>
#include <vector>

#include "../../menu/MenuTestSupport.h"
#include "game/core/SoundManager.h"
#include "game/widgets/DecisionBox.h"
#include "game/widgets/GotItemBox.h"
#include "game/widgets/ProTipBox.h"
#include "platform/audio/SilentAudioDevice.h"

namespace gld::dialogstest {

// A test screen that also writes down the answers it is given ("decision:yes").
class AskingScreen : public menutest::TestScreen {
public:
    using TestScreen::TestScreen;
    void decisionComplete(bool decidedYes) override {
        menutest::log().push_back(std::string("decision:") + (decidedYes ? "yes" : "no"));
        // The box is still on the stage while the hook runs.
        menutest::log().push_back(decisionBox && decisionBox->parent() ? "box:up" : "box:gone");
        BaseMenu::decisionComplete(decidedYes);
    }
    // The answer callback the screen hands the widgets it opens.
    std::function<void(bool)> answerHook() { return bound(&AskingScreen::decisionComplete); }
};

// The display root on a stage with silent sounds and the traces kept.
class DialogsTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        MenuName::unregisterScreen("CastleMenu");
        MenuName::registerScreen("CastleMenu", [](const ScreenContext& c) { return BaseMenu::make<AskingScreen>(c); });
        auto sounds = std::make_shared<SoundManager>(std::make_shared<SilentAudioDevice>());
        for (const char* id : {"harp", "gotItem"}) sounds->addSound(id);
        GlobalVars::gameSounds = sounds;
        traces_ = std::make_shared<std::vector<std::string>>();
        oldSink_ = Trace::setSink([t = traces_](std::string_view line) { t->emplace_back(line); });
    }
    void TearDown() override {
        Trace::setSink(oldSink_);
        MenuTest::TearDown();
    }

    std::shared_ptr<BaseMenu> openScreen() {
        auto s = openOnly("CastleMenu");
        menutest::log().clear();
        return s;
    }

    bool traced(std::string_view part) const {
        for (const auto& l : *traces_)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    // Taps the middle of an object as it stands on the stage now.
    void tapOn(const DisplayObject& o) {
        const Rectangle b = o.getBounds(nullptr);
        tapAt(b.x + b.width / 2, b.y + b.height / 2);
    }

    static bool pool(std::string_view name, std::string_view sequence) {
        return TexturePack::getTexturePack(name, sequence) != nullptr;
    }

    std::shared_ptr<std::vector<std::string>> traces_;

private:
    Trace::Sink oldSink_;
};

}  // namespace gld::dialogstest
