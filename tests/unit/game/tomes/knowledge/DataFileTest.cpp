/*
 * Checks that the tome can still be set up when its data files are absent, malformed or too large.
 * Each test writes files into a scratch asset folder, runs setupTome again, and then looks at the
 * captured trace and at what the tome now holds. Because the asset root and the tome are shared by
 * the whole process, the fixture has to restore both after every test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TraceCapture.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/base/AssetPath.h"

using gld::tomeOfKnowledge;

namespace {

// Points the asset root at a scratch folder holding the given knowledge files, and puts the real
// assets back (and the tome with them) afterwards.
class DataFileTest : public ::testing::Test {
protected:
    // The old root is remembered before it is replaced. The folder carries the test's name, so
    // different tests do not share one, and it is emptied first in case an earlier run was cut
    // short.
    void SetUp() override {
        original_ = gld::assetRoot();
        dir_ = std::filesystem::temp_directory_path() /
               ("gld_knowledge_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "data" / "knowledge");
        gld::setAssetRoot(dir_);
    }
    void TearDown() override {
        // The root must be restored before setupTome, which would otherwise read the scratch
        // folder again.
        gld::setAssetRoot(original_);
        tomeOfKnowledge::setupTome();
        std::filesystem::remove_all(dir_);
    }
    void write(const char* name, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before setupTome reads it.
        std::ofstream(dir_ / "data" / "knowledge" / name, std::ios::binary) << text;
    }

    std::filesystem::path original_;
    std::filesystem::path dir_;
};

TEST_F(DataFileTest, BrokenDishFilesTraceTheFileAndKeepEveryIndexADish) {
    const std::pair<const char*, const char*> cases[] = {
        {"missing", nullptr},
        {"not JSON", "[\"mutton stew\", "},
        {"too few dishes", "[\"gruel\", \"more gruel\"]"},
        {"not a list", "{\"dishes\": 52}"},
        {"a number among the dishes", nullptr},
        {"binary noise", "\x89PNG\r\n\x1a\n\xff\xfe"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        // Without this, the file of the previous case would still be there for a row whose text is
        // null.
        std::filesystem::remove(dir_ / "data" / "knowledge" / "foods.json");
        if (text) write("foods.json", text);
        if (std::string(what) == "a number among the dishes") {
            std::string list = "[";
            // Builds 52 entries, the right count, with a number at index 20, so only the type of
            // that entry can be at fault.
            for (int i = 0; i < 52; ++i) list += (i ? "," : "") + (i == 20 ? std::string("7") : "\"stew\"");
            write("foods.json", list + "]");
        }
        TraceCapture trace;
        tomeOfKnowledge::setupTome();
        EXPECT_TRUE(trace.any("foods.json"));
        ASSERT_EQ(tomeOfKnowledge::foodsArray.size(), 52u);
        EXPECT_EQ(tomeOfKnowledge::foodsArray[0], tomeOfKnowledge::dishOfTheHouse);
        EXPECT_EQ(tomeOfKnowledge::foodsArray[32], "four and twenty blackbirds, baked in a pie");
        for (const auto& dish : tomeOfKnowledge::foodsArray) EXPECT_FALSE(dish.empty());
    }
}

TEST_F(DataFileTest, OversizedFileIsRefused) {
    // Two mebibytes of spaces between brackets are still valid JSON, so it is the size that gets
    // the file refused.
    write("foods.json", "[" + std::string(2u << 20, ' ') + "]");
    TraceCapture trace;
    tomeOfKnowledge::setupTome();
    EXPECT_TRUE(trace.any("too large"));
    EXPECT_EQ(tomeOfKnowledge::foodsArray.size(), 52u);
}

TEST_F(DataFileTest, MissingFlavourFallsBackPerEntry) {
    // Entry 2 is present but is a number, and entry 3 is absent; both are reported as lacking. The
    // entourage part is a list where an object is needed.
    write("flavour.json", R"({"battle": {"1": "Tastes of ketchup.", "2": 5}, "entourage": []})");
    TraceCapture trace;
    tomeOfKnowledge::setupTome();
    EXPECT_TRUE(trace.any("flavour.json lacks battle flavour for 2, 3"));
    EXPECT_TRUE(trace.any("no \"entourage\" object"));
    EXPECT_EQ(tomeOfKnowledge::getBattleItemInfo(1).get("flavourText").asString(), "Tastes of ketchup.");
    EXPECT_EQ(tomeOfKnowledge::getBattleItemInfo(2).get("flavourText").asString(), "None.");
    // The fallback for followers has no full stop, unlike the one for battle items.
    EXPECT_EQ(tomeOfKnowledge::getEntourageItemInfo(1).get("flavourText").asString(), "None");
    // The rules of the record do not depend on the prose.
    EXPECT_EQ(tomeOfKnowledge::getBattleItemInfo(2).get("itemName").asString(), "Medium Healing Potion");
}

TEST_F(DataFileTest, FlavourFileThatIsNoObject) {
    write("flavour.json", "[1, 2, 3]");
    TraceCapture trace;
    tomeOfKnowledge::setupTome();
    EXPECT_TRUE(trace.any("flavour.json must hold one object"));
    EXPECT_EQ(tomeOfKnowledge::getEntourageItemInfo(11).get("itemName").asString(), "The Kitten");
}

}  // namespace
