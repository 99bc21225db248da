#include "game/core/GlobalVars.h"

#include <array>
#include <type_traits>
#include <vector>

namespace gld {
namespace {

using G = GlobalVars;
using S = GlobalVars::Script;
using K = GlobalVars::Kept;

// Each field once: its name, what scripts may do with it, and how the settings record keeps it.
// The order is the declaration order, which is also the settings record's member order.
const std::array<GlobalVars::Field, 63> kFields = {{
    // Build constants and developer switches.
    {"gameVersion_iOS", &G::gameVersion_iOS, S::ReadWrite, K::No},
    {"gameVersion_Android", &G::gameVersion_Android, S::ReadWrite, K::No},
    {"gameVersion_web", &G::gameVersion_web, S::ReadWrite, K::No},
    {"googleAnalyticsTrackingID", &G::googleAnalyticsTrackingID, S::ReadWrite, K::No},
    {"studioSocialPageLink", &G::studioSocialPageLink, S::ReadWrite, K::No},
    {"developerSocialPageLink", &G::developerSocialPageLink, S::ReadWrite, K::No},
    {"studioWebSiteLink", &G::studioWebSiteLink, S::ReadWrite, K::No},
    {"composerWebSiteLink", &G::composerWebSiteLink, S::ReadWrite, K::No},
    {"debugMode", &G::debugMode, S::ReadWrite, K::No},
    {"haxxor", &G::haxxor, S::ReadWrite, K::No},
    // Display metrics.
    {"stageW", &G::stageW, S::ReadWrite, K::No},
    {"stageH", &G::stageH, S::ReadWrite, K::No},
    {"stageWC", &G::stageWC, S::ReadWrite, K::No},
    {"stageHC", &G::stageHC, S::ReadWrite, K::No},
    {"stageScale", &G::stageScale, S::ReadWrite, K::No},
    {"fps", &G::fps, S::ReadWrite, K::No},
    {"aspectRatio", &G::aspectRatio, S::ReadWrite, K::No},
    {"fullScreenW", &G::fullScreenW, S::ReadWrite, K::No},
    {"fullScreenH", &G::fullScreenH, S::ReadWrite, K::No},
    {"fullScreenWC", &G::fullScreenWC, S::ReadWrite, K::No},
    {"fullScreenHC", &G::fullScreenHC, S::ReadWrite, K::No},
    {"nativeScreenW", &G::nativeScreenW, S::ReadWrite, K::No},
    {"nativeScreenH", &G::nativeScreenH, S::ReadWrite, K::No},
    {"isMobile", &G::isMobile, S::ReadWrite, K::No},
    {"internetConnected", &G::internetConnected, S::ReadWrite, K::No},
    // Platform profile.
    {"gameProfile", &G::gameProfile, S::ReadWrite, K::No},
    {"gameVersion", &G::gameVersion, S::ReadWrite, K::No},
    // Long-lived services.
    {"ROOT", &G::ROOT, S::None, K::No},
    {"gamePortal", &G::gamePortal, S::ReadOnly, K::No},
    {"amf", &G::amf, S::None, K::No},
    {"gameSounds", &G::gameSounds, S::None, K::No},
    {"googleAnalytics", &G::googleAnalytics, S::None, K::No},
    {"gameCenterInterface", &G::gameCenterInterface, S::None, K::No},
    {"TopPDparticleLayer", &G::TopPDparticleLayer, S::None, K::No},
    {"ArenaPDparticleLayer", &G::ArenaPDparticleLayer, S::None, K::No},
    {"arenaMenu", &G::arenaMenu, S::ReadOnly, K::No},
    // Navigation state.
    {"currentMenu", &G::currentMenu, S::ReadOnly, K::No},
    {"currentMenuName", &G::currentMenuName, S::ReadWrite, K::No},
    {"lastMenuName", &G::lastMenuName, S::ReadWrite, K::No},
    {"lastCharacterSheetMenuVisited", &G::lastCharacterSheetMenuVisited, S::ReadWrite, K::No},
    // Player settings.
    {"characterIDCounter", &G::characterIDCounter, S::ReadWrite, K::Always},
    {"mySavedCharacters", &G::mySavedCharacters, S::ReadWrite, K::Always},
    {"soundVolume", &G::soundVolume, S::ReadWrite, K::Always},
    {"musicVolume", &G::musicVolume, S::ReadWrite, K::Always},
    {"soundOn", &G::soundOn, S::ReadWrite, K::Always},
    {"musicOn", &G::musicOn, S::ReadWrite, K::Always},
    {"transitionsOn", &G::transitionsOn, S::ReadWrite, K::Always},
    {"particlesOn", &G::particlesOn, S::ReadWrite, K::Always},
    {"scaleStretchOn", &G::scaleStretchOn, S::ReadWrite, K::Always},
    {"parallax", &G::parallax, S::ReadWrite, K::Always},
    {"particlesAdded", &G::particlesAdded, S::ReadWrite, K::Always},
    // The particle limit is written on the named records but never read back from them.
    {"particlesMax", &G::particlesMax, S::ReadWrite, K::WrittenOnRecords},
    {"dynamicBattleMenuOn", &G::dynamicBattleMenuOn, S::ReadWrite, K::Always},
    {"weatherFXOn", &G::weatherFXOn, S::ReadWrite, K::Always},
    {"fantasyStableOn", &G::fantasyStableOn, S::ReadWrite, K::FileFormOnly},
    // Play state of the run.
    {"myCharacterObject", &G::myCharacterObject, S::ReadOnly, K::No},
    // Scripts may hand the coming duel its opponent.
    {"villainCharacterObject", &G::villainCharacterObject, S::ReadWrite, K::No},
    {"arenaNumber", &G::arenaNumber, S::ReadWrite, K::No},
    {"gamePaused", &G::gamePaused, S::ReadWrite, K::No},
    {"viewVillain", &G::viewVillain, S::ReadWrite, K::No},
    {"returnToBossFight", &G::returnToBossFight, S::ReadWrite, K::No},
    {"tournamentCostPaid", &G::tournamentCostPaid, S::ReadWrite, K::No},
    {"gotEntourage", &G::gotEntourage, S::ReadWrite, K::No},
}};

// A field's value before start-up; services and records start empty.
using Default = std::variant<std::monostate, int, double, bool, std::string, Value>;

std::vector<Default> takeDefaults() {
    std::vector<Default> out;
    out.reserve(kFields.size());
    for (const GlobalVars::Field& f : kFields) {
        out.push_back(std::visit(
            [](auto* slot) -> Default {
                using T = std::remove_pointer_t<decltype(slot)>;
                // A list is shared by reference: the default keeps a copy the run cannot change.
                if constexpr (std::is_same_v<T, Value>) return slot->deepCopy();
                else if constexpr (std::is_constructible_v<Default, T>) return *slot;
                else return std::monostate{};
            },
            f.slot));
    }
    return out;
}

// Taken while the program starts, after the declarations' initialisers (the header's inline
// variables are initialised before anything defined later in this file) and before any code
// of the game has run.
const std::vector<Default> kDefaults = takeDefaults();

}  // namespace

std::span<const GlobalVars::Field> GlobalVars::fields() { return kFields; }

const GlobalVars::Field* GlobalVars::field(std::string_view name) {
    for (const Field& f : kFields)
        if (f.name == name) return &f;
    return nullptr;
}

void GlobalVars::reset() {
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        std::visit(
            [&](auto* slot) {
                using T = std::remove_pointer_t<decltype(slot)>;
                if constexpr (std::is_same_v<T, Value>)
                    *slot = std::get<T>(kDefaults[i]).deepCopy();  // a list of its own
                else if constexpr (std::is_constructible_v<Default, T>) *slot = std::get<T>(kDefaults[i]);
                else slot->reset();
            },
            kFields[i].slot);
    }
}

}  // namespace gld
