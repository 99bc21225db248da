#pragma once

namespace gld {

// Registers the front end's reach for scripted play: the intro's page turn (IntroMenu's
// endCurrentIntro and doNextIntro) and the appearance editor's legend viewer (CreateCharacterMenu's
// drawScreen, activateButtons and createBoss(number)).
void registerFrontendScript();

}  // namespace gld
