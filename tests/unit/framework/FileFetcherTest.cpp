/*
 * Checks reading from one folder through FileFetcher: which addresses are accepted, when answers
 * arrive, how big files are spread over polls, and what size limits and dropped handles do. SetUp
 * fills a folder, start() ties a request's callbacks to an Outcome, and poll() moves the reading
 * on, so a test starts requests, polls and then looks at the Outcomes. The handle from start()
 * must be kept while the answer is wanted, and the Outcome must outlive the request because the
 * callbacks refer to it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/FileFetcher.h"

namespace gld {
namespace {

namespace fs = std::filesystem;

// A folder of the test's own with a few files, read through one FileFetcher.
class FileFetcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time in separate
        // folders.
        dir = fs::temp_directory_path() / ("gld-files-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left behind.
        fs::remove_all(dir);
        fs::create_directories(dir / "sub");
        write("a.txt", "alpha");
        write("sub/b.txt", "beta");
        write("empty.txt", "");
        ::mkfifo((dir / "pipe").c_str(), 0600);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
    // statement, so the file is complete on return.
    void write(const std::string& name, const std::string& body) {
        std::ofstream(dir / name, std::ios::binary) << body;
    }

    fs::path dir;
};

// An empty result means that no answer has come yet, which differs from an answer that failed.
// Progress keeps each report as a pair of bytes loaded and bytes in total, in order of arrival.
struct Outcome {
    std::optional<FetchResult> result;
    std::vector<std::pair<std::size_t, std::size_t>> progress;
};

std::shared_ptr<FetchRequest> start(FileFetcher& f, const std::string& url, Outcome& out, FetchOptions options = {}) {
    return f.fetch(
        url, options, [&out](std::size_t l, std::size_t t) { out.progress.emplace_back(l, t); },
        [&out](const FetchResult& r) { out.result = r; });
}

TEST_F(FileFetcherTest, ReadsOnlyRegularFilesBelowItsFolderAndNeverInsideTheCall) {
    struct Case {
        std::string url;
        bool ok;
        int status;
        std::string body;
    };
    // A "file:" prefix, a query and a fragment don't stop a file from being found. A missing file
    // gives 404, while an address that is refused outright gives status 0.
    const std::vector<Case> cases = {
        {"a.txt", true, 200, "alpha"},
        {"file:sub/b.txt?token=1#x", true, 200, "beta"},
        {"empty.txt", true, 200, ""},
        {"missing.txt", false, 404, ""},
        {"../a.txt", false, 0, ""},
        {"sub/../../a.txt", false, 0, ""},
        {(dir / "a.txt").string(), false, 0, ""},
        {"", false, 0, ""},
        {"sub", false, 0, ""},   // a folder
        {"pipe", false, 0, ""},  // a pipe nobody writes to: fails at once instead of waiting
    };
    FileFetcher files(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Outcome out;
        auto handle = start(files, c.url, out);
        EXPECT_FALSE(out.result);  // never inside fetch()
        // One poll is enough for files this small, and refusals are delivered by it too.
        files.poll();
        ASSERT_TRUE(out.result);
        EXPECT_EQ(out.result->ok, c.ok);
        EXPECT_EQ(out.result->status, c.status);
        EXPECT_EQ(out.result->body, c.body);
        EXPECT_EQ(out.result->error.find("token"), std::string::npos);  // no query in the words
        EXPECT_EQ(files.inFlight(), 0u);
    }
    // The file exists and was read above, so only the method can make this request fail.
    Outcome post;
    FetchOptions options;
    options.method = "POST";
    auto handle = start(files, "a.txt", post, options);
    files.poll();
    ASSERT_TRUE(post.result);
    EXPECT_FALSE(post.result->ok);
}

TEST_F(FileFetcherTest, LargeFilesArriveInSlicesWithProgressWithinEachPollsBudget) {
    // Three full slices and a remainder, so the last read is a partial one.
    std::string big(3 * FileFetcher::kSliceBytes + 12345, '\0');
    // The second term shifts the pattern by one every 4096 bytes, so neighbouring blocks differ:
    // byte 0 is 0, while byte 4096 is 28672 + 1, which is 1 in the low eight bits.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 4096);
    write("big.bin", big);
    // One byte over a slice, so one slice can't finish any of these files.
    for (int i = 0; i < 5; ++i)
        write("mid" + std::to_string(i) + ".bin", std::string(FileFetcher::kSliceBytes + 1, 'm'));
    FileFetcher files(dir);
    Outcome whole;
    auto h = start(files, "big.bin", whole);
    // Sized up front because the callbacks refer to the elements; growing the vector later would
    // leave them dangling.
    std::vector<Outcome> mids(5);
    std::vector<std::shared_ptr<FetchRequest>> handles;
    for (int i = 0; i < 5; ++i) handles.push_back(start(files, "mid" + std::to_string(i) + ".bin", mids[i]));

    files.poll();
    EXPECT_FALSE(whole.result);
    EXPECT_EQ(whole.progress,
              (std::vector<std::pair<std::size_t, std::size_t>>{{FileFetcher::kSliceBytes, big.size()}}));
    // The budget is shared, so the bytes of all six requests are added up after the single poll.
    std::size_t read = h->bytesLoaded();
    for (const auto& m : handles) read += m->bytesLoaded();
    EXPECT_LE(read, FileFetcher::kPollBytes);

    int polls = 1;
    // Goes on until all six have answered; the cap of 20 polls keeps a stuck request from hanging
    // the test.
    while ((!whole.result || std::any_of(mids.begin(), mids.end(), [](const Outcome& o) { return !o.result; })) &&
           polls < 20) {
        files.poll();
        ++polls;
    }
    ASSERT_TRUE(whole.result);
    EXPECT_TRUE(whole.result->ok);
    EXPECT_EQ(whole.result->body, big);
    EXPECT_EQ(whole.progress.back(), std::make_pair(big.size(), big.size()));
    for (std::size_t i = 1; i < whole.progress.size(); ++i)
        EXPECT_GT(whole.progress[i].first, whole.progress[i - 1].first);
    for (const Outcome& m : mids)
        EXPECT_TRUE(m.result && m.result->ok && m.result->body.size() == FileFetcher::kSliceBytes + 1);
    // The six files hold 8 slices and 12350 bytes together, and this bounds how many polls that
    // may take.
    EXPECT_LE(polls, 6);
}

TEST_F(FileFetcherTest, LimitsAndDroppedHandles) {
    write("ten.txt", "0123456789");
    FileFetcher files(dir);
    Outcome tooBig, fits, dropped;
    FetchOptions nine;
    // The limit is inclusive: ten bytes fail with a limit of 9 and pass with a limit of 10.
    nine.maxBytes = 9;
    FetchOptions ten;
    ten.maxBytes = 10;
    auto a = start(files, "ten.txt", tooBig, nine);
    auto b = start(files, "ten.txt", fits, ten);
    // The returned pointer is a temporary and dies with this statement, which cancels the request:
    // neither callback runs, and it no longer counts as in flight.
    start(files, "ten.txt", dropped);  // the handle is let go at once
    files.poll();
    ASSERT_TRUE(tooBig.result && fits.result);
    EXPECT_FALSE(tooBig.result->ok);
    EXPECT_EQ(fits.result->body, "0123456789");
    EXPECT_FALSE(dropped.result);
    EXPECT_TRUE(dropped.progress.empty());
    EXPECT_EQ(files.inFlight(), 0u);
}

}  // namespace
}  // namespace gld
