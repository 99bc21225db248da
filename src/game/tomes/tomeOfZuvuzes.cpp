/*
 * Supplies the tournament records and turns a given character record into one of sixteen legends.
 * Names and stories come from two JSON files, read on first need into one shared store that starts
 * out with plain stand-by texts, so a missing or bad file costs words but no play. Numbers are
 * brought into 1 to 16 before they index anything. Filling a legend runs in a fixed order: texts,
 * looks and base stats, scaling by level, current stats, kit, and at last the record's own
 * recalculation. The scaling factor of the last fill stays behind in a static that scripts can
 * read.
 */
#include "game/tomes/tomeOfZuvuzes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "game/tomes/Knights.h"
#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"
#include "platform/values/DataFile.h"

namespace gld {

namespace {

// The legend without a row in the table of fifteen. Everything that indexes that table must rule
// this number out first.
constexpr int kTheSelf = 16;
constexpr std::uintmax_t kMaxDataFileBytes = 4 * 1024 * 1024;
constexpr const char* kLegendsFile = "data/zuvuzes/legends.json";
constexpr const char* kTournamentsFile = "data/zuvuzes/tournaments.json";

struct TournamentTexts {
    std::string tournamentName;
    std::string tournamentDesc;
};

// Legend or tournament k sits at [k - 1]. The flag says that a load was tried, not that it went
// well.
struct Texts {
    bool loaded = false;
    std::array<tomeOfZuvuzes::LegendTexts, 16> legends;
    std::array<TournamentTexts, 16> tournaments;
};

// Created at the first call, so it is ready however early in the run that call comes.
Texts& texts() {
    static Texts t;
    return t;
}

// One index fills both arrays, which therefore must stay equally long. Index 0 gives "Zuvuze of
// Legend 1" and "Tournament 1".
void fallbackTexts(Texts& t) {
    for (std::size_t i = 0; i < t.legends.size(); ++i) {
        t.legends[i] = {"Zuvuze of Legend " + std::to_string(i + 1), "", "", ""};
        t.tournaments[i] = {"Tournament " + std::to_string(i + 1), ""};
    }
}

// Reads one JSON data file; nothing when it is missing, too large or not JSON (traced).
std::optional<Value> readDataFile(const char* relative) {
    return DataFile::readJson("tomeOfZuvuzes", assetPath(relative), kMaxDataFileBytes);
}

// The list named `member` of the file's top object, when it has `count` entries.
std::optional<Value> listOf(const std::optional<Value>& doc, const char* file, const char* member, std::size_t count) {
    if (!doc) return std::nullopt;
    const Value list = doc->get(member);
    // The count must match exactly, because the callers index every entry up to it. A list of 15
    // where 16 are wanted is dropped whole and all its stand-by texts remain.
    if (!list.isArray() || list.length() != count) {
        Trace::line(std::string("tomeOfZuvuzes: ") + file + " needs a list \"" + member + "\" of " +
                    std::to_string(count) + " entries");
        return std::nullopt;
    }
    return list;
}

// A text member of an entry; traced and left as it was when it is missing or not a text.
bool readText(const Value& entry, const char* file, std::size_t index, const char* member, std::string& out) {
    const Value v = entry.get(member);
    if (v.isString()) {
        out = v.asString();
        return true;
    }
    Trace::line(std::string("tomeOfZuvuzes: ") + file + " entry " + std::to_string(index + 1) + " has no text \"" +
                member + "\"");
    return false;
}

// The search goes on behind the inserted text, so a replacement that itself contains the token is
// not replaced again and the loop ends. The token must not be empty.
void replaceAll(std::string& s, std::string_view token, std::string_view with) {
    for (std::size_t at = s.find(token); at != std::string::npos; at = s.find(token, at + with.size()))
        s.replace(at, token.size(), with);
}

// Numbers in range pass silently; 0 becomes 1 and 20 becomes 16, each with a trace.
int clampNumber(int n, const char* what) {
    if (n >= 1 && n <= tomeOfZuvuzes::totalTournaments) return n;
    const int near = std::clamp(n, 1, tomeOfZuvuzes::totalTournaments);
    Trace::line(std::string("tomeOfZuvuzes: ") + what + " " + std::to_string(n) + " does not exist; using " +
                std::to_string(near));
    return near;
}

// A refused field is traced and the filling goes on, so one unknown field does not leave the rest
// of the legend undone.
void write(KnightRecord& record, std::string_view name, const Value& v) {
    if (!record.writeField(name, v)) Trace::line("tomeOfZuvuzes: the legend's record refused " + std::string(name));
}

std::optional<Value> read(const KnightRecord& record, std::string_view name) { return record.readField(name); }

// The player's looks, stats and kit that the Zuvuze Of The Self takes.
constexpr std::array<const char*, 25> kSelfCopies = {
    "characterLevel", "hair",          "hairColor",    "facehair",    "faceHairColor", "skinColor", "features",
    "currentHonour",  "baseStrength",  "baseVitality", "baseAgility", "baseWits",      "weapon",    "axe",
    "club",           "sword",         "bow",          "lance",       "breastplate",   "boot",      "gauntlet",
    "helmet",         "shoulderguard", "shield",       "cape",
};

}  // namespace

// Rows are filled by position, so two swapped numbers still compile. Note the order of the last
// four: strength, vitality, agility, wits.
const std::array<tomeOfZuvuzes::Legend, 15> tomeOfZuvuzes::legends = {{
    {6, -30, 46, 22, 2, 0x2D1D01, 0x2D1D01, 0xFFDFC6, 3, 3, 4, 6},
    {9, -60, 41, 20, 1, 0xDD5214, 0xDD5214, 0xF5BFAC, 10, 5, 6, 3},
    {12, 90, 27, 16, 1, 0x000200, 0x000200, 0xEEA487, 7, 7, 7, 6},
    {15, -120, 13, 4, 1, 0xFDFDFD, 0xFDFDFD, 0xFFDFC6, 15, 10, 2, 10},
    {18, 150, 32, 21, 1, 0x311302, 0x3562AC, 0x3562AC, 9, 14, 8, 10},  // blue face paint
    {21, 180, 5, 16, 1, 0x64460B, 0x64460B, 0xFFC0A1, 6, 6, 8, 12},
    {24, 210, 42, 14, 1, 0xCD3B2B, 0xCD3B2B, 0xFFCBBF, 20, 2, 20, 15},
    {27, 240, 32, 0, 1, 0xFFF436, 0xFFF436, 0xFED8C8, 2, 10, 25, 20},
    {30, -270, 6, 23, 1, 0x000200, 0x000200, 0xFFCBBF, 14, 14, 14, 14},
    {33, -300, 7, 7, 1, 0xF3C7F5, 0xF3C7F5, 0xFED8C8, 16, 6, 10, 18},
    {36, -330, 7, 7, 1, 0xF3C7F5, 0xF3C7F5, 0xFED8C8, 30, 22, 6, 12},
    {39, 360, 46, 3, 1, 0xEEBA2D, 0xEEBA2D, 0xE4966D, 40, 26, 6, 14},
    {42, -390, 17, 20, 3, 0xEE8F28, 0xEE8F28, 0xFFCBBF, 25, 20, 15, 25},
    {45, 420, 23, 6, 14, 0x030300, 0x030300, 0x5F3921, 15, 20, 40, 30},
    {48, 420, 9, 9, 1, 0xFEFFFC, 0xFEFFFC, 0xF6AD7C, 30, 30, 30, 30},
}};

bool tomeOfZuvuzes::loadTexts() {
    Texts& t = texts();
    // The stand-by texts go in first and the files then overwrite what they can, so an entry
    // lacking one text keeps the stand-by for just that one.
    fallbackTexts(t);
    // Set before reading and whatever the outcome, so setupTome does not try a bad file again on
    // every request. Calling loadTexts directly does read again.
    t.loaded = true;
    bool ok = true;

    if (const auto list = listOf(readDataFile(kLegendsFile), kLegendsFile, "legends", t.legends.size())) {
        for (std::size_t i = 0; i < t.legends.size(); ++i) {
            const Value e = list->at(i);
            LegendTexts& l = t.legends[i];
            // The &= evaluates its right side even after a failure, so every text is still read
            // and every gap traced; && would stop at the first.
            ok &= readText(e, kLegendsFile, i, "characterName", l.characterName);
            ok &= readText(e, kLegendsFile, i, "charDesc", l.charDesc);
            ok &= readText(e, kLegendsFile, i, "charAftermath", l.charAftermath);
            ok &= readText(e, kLegendsFile, i, "greetingsText", l.greetingsText);
        }
    } else {
        ok = false;
    }

    // Stands apart from the legends' block, so a bad legends file does not keep the tournaments
    // from loading.
    if (const auto list =
            listOf(readDataFile(kTournamentsFile), kTournamentsFile, "tournaments", t.tournaments.size())) {
        for (std::size_t i = 0; i < t.tournaments.size(); ++i) {
            const Value e = list->at(i);
            ok &= readText(e, kTournamentsFile, i, "tournamentName", t.tournaments[i].tournamentName);
            ok &= readText(e, kTournamentsFile, i, "tournamentDesc", t.tournaments[i].tournamentDesc);
        }
    } else {
        ok = false;
    }

    // The second tournament is named after its legend's first name.
    const std::string& second = t.legends[1].characterName;
    // Has to come after both files, as it joins a text of each. A name without a space is used
    // whole, because substr up to npos takes everything. The stand-by name "Tournament 2" holds no
    // token and stays unchanged.
    replaceAll(t.tournaments[1].tournamentName, "{legendFirstName}", second.substr(0, second.find(' ')));
    return ok;
}

void tomeOfZuvuzes::setupTome() {
    if (!texts().loaded) loadTexts();
}

// The reference points into the shared store; a later loadTexts changes the texts behind it.
const tomeOfZuvuzes::LegendTexts& tomeOfZuvuzes::legendTexts(int kNum) {
    setupTome();
    return texts().legends[static_cast<std::size_t>(clampNumber(kNum, "Zuvuze of Legend") - 1)];
}

Value tomeOfZuvuzes::getTournament(int tNum) {
    setupTome();
    const int t = clampNumber(tNum, "tournament");
    const TournamentTexts& words = texts().tournaments[static_cast<std::size_t>(t - 1)];
    // The first tournament costs 3 instead of the 5 the rule would give; the second costs 10, the
    // sixteenth 80.
    const int cost = t == 1 ? 3 : 5 * t;
    // The field grows from 3 in the first tournament to 10 in the eighth and stays at 10 up to the
    // fifteenth. The last has size 1: the player alone, with the legend next.
    const int size = t == totalTournaments ? 1 : std::min(t + 2, 10);

    Value r = Value::object();
    r.set("tournamentStarsPrize", Value(10 * t));
    r.set("tournamentStarsCost", Value(cost));
    r.set("maxZuvuzes", Value(size));
    r.set("tournamentName", Value(words.tournamentName));
    r.set("tournamentDesc", Value(words.tournamentDesc));
    return r;
}

void tomeOfZuvuzes::traceMissingRecord(int kNum) {
    Trace::line("tomeOfZuvuzes.getZuvuze: no record to fill for legend " + std::to_string(kNum));
}

void tomeOfZuvuzes::fillZuvuze(int kNum, KnightRecord& cObj) {
    // Clamped once here, so legendTexts gets a number in range and does not trace the same mistake
    // again.
    const int k = clampNumber(kNum, "Zuvuze of Legend");
    const LegendTexts& words = legendTexts(k);

    write(cObj, "hideHelmet", Value(false));
    write(cObj, "characterName", Value(words.characterName));
    write(cObj, "charDesc", Value(words.charDesc));
    write(cObj, "charAftermath", Value(words.charAftermath));

    if (k == kTheSelf) {
        const auto player = Knights::currentPlayer();
        std::string nickname;
        if (player) {
            for (const char* field : kSelfCopies) {
                // A field the player's record does not give is skipped, and the legend's record
                // keeps what it had there.
                if (const auto v = read(*player, field)) write(cObj, field, *v);
            }
            if (const auto v = read(*player, "nickname"); v && v->isString()) nickname = v->asString();
        } else {
            Trace::line("tomeOfZuvuzes.getZuvuze: the Zuvuze Of The Self has no knight to copy");
        }
        // Works on a copy: replacing inside the shared text would fix the first nickname for every
        // later request. Without a knight the nickname is empty and the placeholder simply
        // disappears.
        std::string greeting = words.greetingsText;
        replaceAll(greeting, "{nickname}", nickname);
        write(cObj, "greetingsText", Value(greeting));
    } else {
        const Legend& l = legends[static_cast<std::size_t>(k - 1)];
        write(cObj, "greetingsText", Value(words.greetingsText));
        write(cObj, "characterLevel", Value(l.characterLevel));
        write(cObj, "hair", Value(l.hair));
        write(cObj, "facehair", Value(l.facehair));
        write(cObj, "features", Value(l.features));
        write(cObj, "hairColor", Value(l.hairColor));
        write(cObj, "faceHairColor", Value(l.faceHairColor));
        write(cObj, "skinColor", Value(l.skinColor));
        write(cObj, "currentHonour", Value(l.currentHonour));
        write(cObj, "baseStrength", Value(l.baseStrength));
        write(cObj, "baseVitality", Value(l.baseVitality));
        write(cObj, "baseAgility", Value(l.baseAgility));
        write(cObj, "baseWits", Value(l.baseWits));
    }

    write(cObj, "zuvuzeOfLegend", Value(true));

    // Legends grow with their level: 3 % a level, in doubles, rounded up. A product that is
    // whole on paper may land a hair below in doubles and then stays at that whole number.
    double m = 1;
    if (k != kTheSelf) {
        // Read back from the record, so the factor follows the level it really holds. Legend 1 at
        // level 6 gets 1.18: strength 3 becomes 3.54 and then 4, wits 6 become 7.08 and then 8.
        // The player's copy keeps factor 1.
        const auto level = read(cObj, "characterLevel");
        m = 1 + 0.03 * (level ? level->toNumber() : 0);
    }
    difficultyModifier = m;

    if (const auto v = read(cObj, "hairColor")) write(cObj, "baseHairColor", *v);
    if (const auto v = read(cObj, "skinColor")) write(cObj, "baseSkinColor", *v);

    constexpr std::array<std::pair<const char*, const char*>, 4> stats = {{
        {"baseStrength", "strength"},
        {"baseAgility", "agility"},
        {"baseWits", "wits"},
        {"baseVitality", "vitality"},
    }};
    for (const auto& [base, current] : stats) {
        const auto v = read(cObj, base);
        double scaled = std::ceil((v ? v->toNumber() : 0) * m);
        // A NaN would pass through clamp unchanged, and casting it to int is undefined; it and
        // infinity count as 0. The clamp then keeps huge values inside what an int can hold.
        if (!std::isfinite(scaled)) scaled = 0;
        scaled = std::clamp(scaled, static_cast<double>(std::numeric_limits<int>::min()),
                            static_cast<double>(std::numeric_limits<int>::max()));
        write(cObj, base, Value(static_cast<int>(scaled)));
    }
    // Runs after the scaling and reads the stored base back, so current and base stats start out
    // equal.
    for (const auto& [base, current] : stats) {
        if (const auto v = read(cObj, base)) write(cObj, current, *v);
    }

    if (k != kTheSelf) {
        // Legend 1 gets 11 and legend 15 gets 25. Legend 16 skips this block and keeps the kit
        // copied from the player.
        write(cObj, "helmet", Value(k + 10));
        write(cObj, "breastplate", Value(k + 10));
        cObj.randomizeItems(true);
    }
    // Comes last, once stats and kit are written, so that it works on the finished record.
    cObj.getCurrentStats(true);
}

// The texts stay loaded; only the field and the factor go back to their start.
void tomeOfZuvuzes::reset() {
    tournamentZuvuzes.clear();
    difficultyModifier = 1;
}

}  // namespace gld
