#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/values/Value.h"

namespace gld {

class Main;
class GamePortal;
class amfPHP;
class SoundManager;
class GoogleAnalytics;
class GameCenterInterface;
class PDParticleLayer;
class BaseMenu;
class CharacterObject;

// The one process-wide registry of the game: build constants, display metrics, the platform
// profile, the long-lived services, navigation state, the player settings (persisted in the
// settings record) and the play state of the run. Fields are read and written directly.
//
// Each field is declared once, below, with its value before start-up; fields() lists each once
// more with what scripts may do with it and how the settings record keeps it. reset(), the
// scripts' "GlobalVars" root and the settings record all work from that table, so a new field
// is one declaration and one row.
struct GlobalVars {
    // Build constants and developer switches.
    static inline std::string gameVersion_iOS = "1.1.0.0";
    static inline std::string gameVersion_Android = "1.1.0.0";
    static inline std::string gameVersion_web = "1.1.0.0";
    static inline std::string googleAnalyticsTrackingID = "UA-GLDM-1";  // a build setting
    // The web addresses the front end's links open (build settings): the title screen's two
    // social pages and the credits' two web sites.
    static inline std::string studioSocialPageLink = "https://social.quenfold-studios.example/";
    static inline std::string developerSocialPageLink = "https://chirp.quenfold-studios.example/galdimere";
    static inline std::string studioWebSiteLink = "https://www.quenfold-studios.example/";
    static inline std::string composerWebSiteLink = "https://www.bram-ellingsworth.example/";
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
    // The duel screen while one is kept on stage (the tournament's victory asks it through
    // battle/TournamentFinal).
    static inline std::shared_ptr<BaseMenu> arenaMenu;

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

    // ---- The field table ----

    // What scripted play may do with a field.
    enum class Script {
        None,       // not reachable
        ReadWrite,  // a variable of the "GlobalVars" root
        ReadOnly,   // read through the root; a service or record reads as a reference
    };
    // How the settings record keeps a field (its members follow the table's order).
    enum class Kept {
        No,
        Always,            // on the named records and in the file form, read back from both
        WrittenOnRecords,  // written on both, read back from the file form only
        FileFormOnly,      // only the file form holds it
    };
    using Slot =
        std::variant<int*, double*, bool*, std::string*, Value*, std::shared_ptr<Main>*, std::shared_ptr<GamePortal>*,
                     std::shared_ptr<amfPHP>*, std::shared_ptr<SoundManager>*, std::shared_ptr<GoogleAnalytics>*,
                     std::shared_ptr<GameCenterInterface>*, std::shared_ptr<PDParticleLayer>*,
                     std::shared_ptr<BaseMenu>*, std::shared_ptr<CharacterObject>*>;
    struct Field {
        std::string_view name;
        Slot slot;
        Script script;
        Kept kept;
    };
    // Every field, in declaration order.
    static std::span<const Field> fields();
    // The row of a field; null for a name the registry lacks.
    static const Field* field(std::string_view name);

    // Puts every field back to its value before start-up (tests).
    static void reset();
};

}  // namespace gld
