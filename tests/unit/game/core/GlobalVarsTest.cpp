/*
 * Checks the table that describes the static fields of GlobalVars: unique names, look-up, and what
 * may be saved or set by scripts. The reset test relies on two helpers that walk the same table,
 * one changing the plain values and one copying them out, so a plain field added to the table is
 * covered without new test code.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "FakeShellDisplay.h"
#include "game/core/GlobalVars.h"
#include "game/core/Main.h"
#include "platform/base/ErrorBoundary.h"
#include "platform/values/ValueCompare.h"

namespace gld {
namespace {

using G = GlobalVars;

TEST(GlobalVarsTable, ListsEachFieldOnceAndFindsItByName) {
    std::set<std::string_view> names;
    for (const G::Field& f : G::fields()) {
        EXPECT_TRUE(names.insert(f.name).second) << f.name << " is listed twice";
        // Compares addresses, so the look-up must return the table's own entry, not a copy or
        // another field.
        ASSERT_EQ(G::field(f.name), &f) << f.name;
    }
    EXPECT_EQ(names.size(), 63u);
    EXPECT_EQ(G::field("noSuchField"), nullptr);
    EXPECT_EQ(G::field("stageW")->slot, G::Slot(&G::stageW));

    // Only plain values are kept in the settings record; services and records are never saved.
    for (const G::Field& f : G::fields()) {
        // The slot is a variant of pointers to the fields; the visitor strips the pointer to judge
        // the field's own type.
        const bool plain = std::visit(
            [](auto* slot) {
                using T = std::remove_pointer_t<decltype(slot)>;
                return std::is_same_v<T, int> || std::is_same_v<T, double> || std::is_same_v<T, bool> ||
                       std::is_same_v<T, std::string> || std::is_same_v<T, Value>;
            },
            f.slot);
        // Of the references, only a knight's record may be set by scripts (to hand a duel its
        // opponent).
        const bool record = std::holds_alternative<std::shared_ptr<CharacterObject>*>(f.slot);
        if (!plain) {
            EXPECT_EQ(f.kept, G::Kept::No) << f.name;
            // A knight's record is excused from the script rule only, not from the rule against
            // saving.
            if (!record) {
                EXPECT_NE(f.script, G::Script::ReadWrite) << f.name;
            }
        }
    }
}

// Every plain field changed through the table.
void scribbleOnEveryField() {
    // References match no branch and stay as they are. Numbers, flags and strings change relative
    // to their old value, so they differ from it whatever it was.
    for (const G::Field& f : G::fields()) {
        std::visit(
            [](auto* slot) {
                using T = std::remove_pointer_t<decltype(slot)>;
                if constexpr (std::is_same_v<T, bool>) *slot = !*slot;
                else if constexpr (std::is_same_v<T, int>) *slot += 17;
                else if constexpr (std::is_same_v<T, double>) *slot += 0.5;
                else if constexpr (std::is_same_v<T, std::string>) *slot += "-changed";
                else if constexpr (std::is_same_v<T, Value>) *slot = Value("changed");
            },
            f.slot);
    }
}

// Copies come out in table order, so two results can be compared index by index.
std::vector<Value> plainValues() {
    std::vector<Value> out;
    for (const G::Field& f : G::fields()) {
        std::visit(
            [&](auto* slot) {
                using T = std::remove_pointer_t<decltype(slot)>;
                if constexpr (std::is_constructible_v<Value, T> && !std::is_pointer_v<T>) out.emplace_back(*slot);
            },
            f.slot);
    }
    return out;
}

TEST(GlobalVarsTable, ResetPutsEveryFieldBackAsDeclaredAndLetsTheServicesGo) {
    G::mySavedCharacters.push(Value(2));  // the list the program started with
    G::reset();
    const std::vector<Value> declared = plainValues();
    scribbleOnEveryField();
    const std::vector<Value> scribbled = plainValues();
    ASSERT_EQ(scribbled.size(), declared.size());
    // Proves that each collected value was really changed; otherwise the comparison after the
    // reset could pass on a field never touched.
    for (std::size_t i = 0; i < declared.size(); ++i) EXPECT_FALSE(deepEquals(scribbled[i], declared[i])) << i;

    auto display = std::make_shared<FakeShellDisplay>();
    // The local pointer keeps the shell alive past the reset, so the null ROOT below means that
    // the field itself was cleared.
    auto shell = Main::create(display);
    ASSERT_EQ(G::ROOT, shell);

    G::reset();
    G::mySavedCharacters.push(Value(1));  // the list the reset gave, not the declared one
    G::reset();
    const std::vector<Value> after = plainValues();
    for (std::size_t i = 0; i < declared.size(); ++i) EXPECT_TRUE(deepEquals(after[i], declared[i])) << i;
    EXPECT_EQ(G::ROOT, nullptr);
    // The declared values themselves, as the header gives them.
    EXPECT_EQ(G::stageW, 1024);
    EXPECT_EQ(G::particlesMax, 200);
    EXPECT_EQ(G::characterIDCounter, 1);
    EXPECT_EQ(G::gameVersion_web, "1.1.0.0");
    EXPECT_TRUE(G::soundOn);
    EXPECT_FALSE(G::fantasyStableOn);
    ASSERT_TRUE(G::mySavedCharacters.isArray());
    // Had the last two resets shared one list, the value pushed between them would still be in it
    // and the length would be 1.
    EXPECT_EQ(G::mySavedCharacters.length(), 0u) << "each reset gives a list of its own";
    // The error handler is static state of another class, so it is cleared by hand before later
    // tests run.
    ErrorBoundary::setHandler(nullptr);
}

}  // namespace
}  // namespace gld
