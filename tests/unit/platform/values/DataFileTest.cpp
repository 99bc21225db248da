/*
 * Reads files and JSON documents through DataFile under a byte cap, using real files in a
 * temporary folder. The fixture clears and recreates that folder before a test and deletes it
 * afterwards, and its helper writes exact bytes, so a case controls the size that meets the cap.
 * Results are judged by problem code, text and truth value, and JSON failures also by the trace
 * lines they cause.
 */
#include "platform/values/DataFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TraceCapture.h"

namespace gld {
namespace {

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture running at once in
        // separate processes do not delete each other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("gld_datafile_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted run may have left; a leftover pipe would make mkfifo fail.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path write(const char* name, const std::string& text) {
        const auto p = dir_ / name;
        // Binary mode keeps the byte count exact, and the temporary stream closes at the end of
        // the statement, so the file is complete before it is read.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    std::filesystem::path dir_;
};

TEST_F(DataFileTest, ReadsWholeFilesUpToTheCapAndRefusesEverythingElseWithoutReadingIt) {
    using P = DataFile::Problem;
    const auto fifo = dir_ / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::filesystem::path path;
        P problem;
    };
    const Case cases[] = {
        {"exactly at the cap", write("cap", std::string(16, 'x')), P::None},
        {"empty", write("empty", ""), P::None},
        {"one byte past the cap", write("over", std::string(17, 'x')), P::TooLarge},
        {"missing", dir_ / "nothing", P::Missing},
        {"a folder", dir_, P::NotAFile},
        // Opened without blocking and never read: a pipe with no writer must not stall the game.
        {"a pipe", fifo, P::NotAFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DataFile::Read r = DataFile::readBytes(c.path, 16);
        EXPECT_EQ(r.problem, c.problem);
        EXPECT_EQ(static_cast<bool>(r), c.problem == P::None);
    }
    EXPECT_EQ(*DataFile::readBytes(dir_ / "cap", 16).text, std::string(16, 'x'));
    // A refused file still reports its size, which describe() puts in its message.
    EXPECT_EQ(DataFile::readBytes(dir_ / "over", 16).size, 17u);
    EXPECT_EQ(DataFile::readBytes(dir_ / "over", 16).describe(), "is too large (17 bytes)");
}

TEST_F(DataFileTest, KeepStartGivesTheFirstBytesOfALargerFileAndSaysSo) {
    const auto p = write("long", "0123456789");
    const DataFile::Read r = DataFile::readBytes(p, 4, DataFile::Oversize::KeepStart);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r.text, "0123");
    // Truth here means that text was obtained, not that it is whole: 10 bytes under a cap of 4
    // give "0123" together with TooLarge.
    EXPECT_EQ(r.problem, DataFile::Problem::TooLarge);
}

TEST_F(DataFileTest, KernelFilesThatMeasureNothingAreReadOnWithinTheCap) {
    // /proc files report a size of 0 and still hold text.
    const DataFile::Read r = DataFile::readBytes("/proc/self/status", 64, DataFile::Oversize::KeepStart);
    ASSERT_TRUE(r);
    EXPECT_EQ(r.text->size(), 64u);
    EXPECT_EQ(r.text->rfind("Name:", 0), 0u);
}

TEST_F(DataFileTest, JsonFailuresTraceOneLineNamingTheOwnerAndTheFile) {
    // The first text doubles as the expected wording of the trace. The last document is 66 bytes
    // long, against a cap of 32.
    const std::pair<const char*, std::string> cases[] = {
        {"is missing", ""},
        {"is not valid JSON", "{\"a\": "},
        {"is too large", "[" + std::string(64, ' ') + "]"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        const auto p = dir_ / "doc.json";
        std::filesystem::remove(p);
        if (!text.empty()) write("doc.json", text);
        // A new capture per case keeps the count of one line separate from the case before.
        TraceCapture trace;
        EXPECT_FALSE(DataFile::readJson("Owner", p, 32));
        ASSERT_EQ(trace.lines.size(), 1u);
        EXPECT_EQ(trace.lines[0].rfind("Owner: " + p.string() + " " + what, 0), 0u) << trace.lines[0];
    }
    write("doc.json", R"({"a": [1, 2]})");
    TraceCapture quiet;
    const auto doc = DataFile::readJson("Owner", dir_ / "doc.json", 32);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->get("a").length(), 2u);
    EXPECT_TRUE(quiet.lines.empty());
}

}  // namespace
}  // namespace gld
