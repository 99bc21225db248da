/*
 * Pairs each configuration constant's own name with its configuration name in one fixed table and
 * passes requests for the configurations themselves to the asset library. The two paths are
 * independent: isKnown answers from the table and loads nothing, while find goes to the library
 * without consulting the table.
 */
#include "game/toolkit/PEXParticles.h"

#include <algorithm>

#include "platform/particles/PexLibrary.h"

namespace gld {

const std::array<PEXParticles::Entry, PEXParticles::kCount>& PEXParticles::entries() {
    // Built on the first call and shared afterwards. A row beyond kCount fails to compile, but a
    // missing one only leaves an empty entry at the end, so kCount has to change with the rows.
    static const std::array<Entry, kCount> table{{
        {"ARABIAN_SANDS", ARABIAN_SANDS},
        {"ARROW_TRAIL", ARROW_TRAIL},
        {"AURORA", AURORA},
        {"AURORA_ROTATION", AURORA_ROTATION},
        {"BIG_EXPLOSION", BIG_EXPLOSION},
        {"BLOOD_SPLAT", BLOOD_SPLAT},
        {"BLUE_PULSE", BLUE_PULSE},
        {"CAMPFIRE_SMOKE", CAMPFIRE_SMOKE},
        {"CANDLE", CANDLE},
        {"CONFETTI", CONFETTI},
        {"DUST_CLOUDS", DUST_CLOUDS},
        {"FIRE", FIRE},
        {"GREEK_FIRE", GREEK_FIRE},
        {"HEALING_BUBBLES", HEALING_BUBBLES},
        {"JELLYFISH", JELLYFISH},
        {"LEAVES", LEAVES},
        {"LUCKY_CLOVERS", LUCKY_CLOVERS},
        {"PYRO_BLAST", PYRO_BLAST},
        {"RAIN", RAIN},
        {"RAINBOW_SPARKS", RAINBOW_SPARKS},
        {"RED_FLAME", RED_FLAME},
        {"RESTING_ZS", RESTING_ZS},
        {"SLEEPY_ZS", SLEEPY_ZS},
        {"SLUDGE_WATERFALL", SLUDGE_WATERFALL},
        {"SNOW_STORM", SNOW_STORM},
        {"SPARKLER", SPARKLER},
        {"SUN", SUN},
        {"TELEPORTER", TELEPORTER},
        {"WIND_GUST_LEFT", WIND_GUST_LEFT},
        {"WIND_GUST_RIGHT", WIND_GUST_RIGHT},
        {"WHITE_SPARKLES", WHITE_SPARKLES},
        {"FLYING_BATS", FLYING_BATS},
    }};
    return table;
}

bool PEXParticles::isKnown(std::string_view name) {
    const auto& t = entries();
    // Compares configuration names, not constants' names: "particleFire" is known, "FIRE" is not.
    return std::any_of(t.begin(), t.end(), [name](const Entry& e) { return e.name == name; });
}

std::shared_ptr<const PexConfig> PEXParticles::find(std::string_view name) { return PexLibrary::assets().find(name); }

}  // namespace gld
