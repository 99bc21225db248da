#include "game/core/GlobalVars.h"

namespace gld {

void GlobalVars::reset() {
    gameVersion_iOS = gameVersion_Android = gameVersion_web = "1.1.0.0";
    googleAnalyticsTrackingID = "UA-GLDM-1";
    debugMode = false;
    haxxor = false;
    stageW = 1024;
    stageH = 600;
    stageWC = stageHC = 0;
    stageScale = 1;
    fps = 0;
    aspectRatio = fullScreenW = fullScreenH = fullScreenWC = fullScreenHC = 0;
    nativeScreenW = nativeScreenH = 0;
    isMobile = internetConnected = false;
    gameProfile.clear();
    gameVersion.clear();
    ROOT.reset();
    gamePortal.reset();
    amf.reset();
    gameSounds.reset();
    googleAnalytics.reset();
    gameCenterInterface.reset();
    TopPDparticleLayer.reset();
    ArenaPDparticleLayer.reset();
    arenaMenu.reset();
    currentMenu.reset();
    currentMenuName.clear();
    lastMenuName.clear();
    lastCharacterSheetMenuVisited.clear();
    characterIDCounter = 1;
    mySavedCharacters = Value::array();
    soundVolume = musicVolume = 0;
    soundOn = musicOn = transitionsOn = particlesOn = scaleStretchOn = parallax = true;
    particlesAdded = 0;
    particlesMax = 200;
    dynamicBattleMenuOn = weatherFXOn = true;
    fantasyStableOn = false;
    myCharacterObject.reset();
    villainCharacterObject.reset();
    arenaNumber = 0;
    gamePaused = viewVillain = returnToBossFight = tournamentCostPaid = gotEntourage = false;
}

}  // namespace gld
