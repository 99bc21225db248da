#pragma once
#include <memory>

#include "platform/base/Random.h"
#include "platform/loop/Loop.h"

namespace gld {

class MenuRoot;
class QuestDialogues;
class SoundManager;
class Stage;
class amfPHP;

// What a screen is handed when it is made: the display root (as the screens see it), the stage,
// the sound manager, the save service, the loop whose virtual clock times it, the rules' chance,
// and the quest dialogues it may open. The display root makes one for every screen it creates;
// the registry of screen classes passes it to the screen's constructor, and BaseMenu keeps it.
// The services are held weakly: a screen that outlives one (a screen held after the root has
// gone) finds it empty and does without.
struct ScreenContext {
    std::weak_ptr<MenuRoot> root;
    std::weak_ptr<Stage> stage;
    std::weak_ptr<SoundManager> sounds;
    std::weak_ptr<amfPHP> saves;
    std::weak_ptr<QuestDialogues> questDialogues;
    Loop* clock = &Loop::main();
    Random* chance = &Random::rules();
};

}  // namespace gld
