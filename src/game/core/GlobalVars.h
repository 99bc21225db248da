#pragma once
#include <memory>
#include <string>

#include "platform/values/Value.h"

namespace gld {

class Main;
class GamePortal;
class amfPHP;
class SoundManager;
class GoogleAnalytics;
class GameCenterInterface;
class PDParticleLayer;
class ArenaMenu;
class BaseMenu;
class CharacterObject;

// The one process-wide registry of the game: build constants, display metrics, the platform
// profile, the long-lived services, navigation state, the player settings (persisted in the
// settings record) and the play state of the run. Fields are read and written directly.
struct GlobalVars {
    // Build constants and developer switches.
    static inline std::string gameVersion_iOS = "1.1.0.0";
    static inline std::string gameVersion_Android = "1.1.0.0";
    static inline std::string gameVersion_web = "1.1.0.0";
    static inline std::string googleAnalyticsTrackingID = "UA-GLDM-1";  // a build setting
    static inline bool debugMode = false;
    static inline bool haxxor = false;

    // Display metrics, in logical stage units.
    static inline int stageW = 1024;
    static inline int stageH = 600;
    static inline int stageWC = 0;
    static inline int stageHC = 0;
    static inline double stageScale = 1;
    static inline int fps = 0;
    static inline double aspectRatio = 0;
    static inline double fullScreenW = 0;
    static inline double fullScreenH = 0;
    static inline double fullScreenWC = 0;
    static inline double fullScreenHC = 0;
    static inline int nativeScreenW = 0;
    static inline int nativeScreenH = 0;
    static inline bool isMobile = false;
    static inline bool internetConnected = false;

    // Platform profile.
    static inline std::string gameProfile;
    static inline std::string gameVersion;

    // Long-lived services, set once at start-up.
    static inline std::shared_ptr<Main> ROOT;
    static inline std::shared_ptr<GamePortal> gamePortal;
    static inline std::shared_ptr<amfPHP> amf;
    static inline std::shared_ptr<SoundManager> gameSounds;
    static inline std::shared_ptr<GoogleAnalytics> googleAnalytics;
    static inline std::shared_ptr<GameCenterInterface> gameCenterInterface;
    static inline std::shared_ptr<PDParticleLayer> TopPDparticleLayer;
    static inline std::shared_ptr<PDParticleLayer> ArenaPDparticleLayer;
    static inline std::shared_ptr<ArenaMenu> arenaMenu;

    // Navigation state.
    static inline std::shared_ptr<BaseMenu> currentMenu;
    static inline std::string currentMenuName;
    static inline std::string lastMenuName;
    static inline std::string lastCharacterSheetMenuVisited;

    // Player settings (members of the settings record under these names).
    static inline int characterIDCounter = 1;
    static inline Value mySavedCharacters = Value::array();
    static inline double soundVolume = 0;
    static inline double musicVolume = 0;
    static inline bool soundOn = true;
    static inline bool musicOn = true;
    static inline bool transitionsOn = true;
    static inline bool particlesOn = true;
    static inline bool scaleStretchOn = true;
    static inline bool parallax = true;
    static inline int particlesAdded = 0;
    static inline int particlesMax = 200;
    static inline bool dynamicBattleMenuOn = true;
    static inline bool weatherFXOn = true;
    static inline bool fantasyStableOn = false;

    // Play state of the run.
    static inline std::shared_ptr<CharacterObject> myCharacterObject;
    static inline std::shared_ptr<CharacterObject> villainCharacterObject;
    static inline int arenaNumber = 0;
    static inline bool gamePaused = false;
    static inline bool viewVillain = false;
    static inline bool returnToBossFight = false;
    static inline bool tournamentCostPaid = false;
    static inline bool gotEntourage = false;

    // Puts every field back to its value before start-up (tests).
    static void reset();
};

}  // namespace gld
