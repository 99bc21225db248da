/*
 * Checks how the data folder is picked: from the two base-directory values, from a chosen path, or
 * as a temporary folder for a headless run. The tests work on real folders under the system's
 * temporary directory. They look at the disk both inside and after a DataFolder's scope, because
 * the end of that scope decides whether a temporary folder goes.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "platform/storage/DataFolder.h"

namespace gld {
namespace {

namespace fs = std::filesystem;

TEST(DataFolder, TheStandardFolderFollowsTheBaseDirectoryRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* want;
    };
    // The values are passed in, so these cases do not depend on the environment of the test run.
    const Case cases[] = {
        {"/data/xdg", "/home/ann", "/data/xdg/galdimere"},
        {nullptr, "/home/ann", "/home/ann/.local/share/galdimere"},
        {"", "/home/ann", "/home/ann/.local/share/galdimere"},              // empty: not set
        {"relative/xdg", "/home/ann", "/home/ann/.local/share/galdimere"},  // relative: invalid, ignored
        {nullptr, "", "galdimere-data"},
        {nullptr, nullptr, "galdimere-data"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataFolder::standard({c.xdg, c.home}), fs::path(c.want))
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

TEST(DataFolder, AChosenFolderWinsAndIsMadeAndKept) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path base = fs::temp_directory_path() / ("gld-datafolder-" + std::to_string(::getpid()));
    fs::remove_all(base);
    const fs::path chosen = base / "deep" / "saves";
    // Headless or not, a chosen path must give the same result, so it outranks the temporary
    // folder.
    for (bool headless : {true, false}) {
        {
            const DataFolder f = DataFolder::resolve(chosen, headless);
            EXPECT_EQ(f.path(), chosen);
            EXPECT_FALSE(f.temporary());
            EXPECT_TRUE(fs::is_directory(chosen));
        }
        EXPECT_TRUE(fs::is_directory(chosen)) << "the player's chosen folder is never removed";
    }
    fs::remove_all(base);
}

TEST(DataFolder, AHeadlessRunGetsAFreshTemporaryFolderThatGoesWithIt) {
    fs::path first, second;
    {
        DataFolder a = DataFolder::resolve({}, true);
        const DataFolder b = DataFolder::resolve({}, true);
        first = a.path();
        second = b.path();
        EXPECT_TRUE(a.temporary());
        EXPECT_TRUE(fs::is_directory(first));
        EXPECT_NE(first, second);
        EXPECT_NE(first, DataFolder::standard());

        // Moving hands the folder on: the moved-from object removes nothing.
        DataFolder moved = std::move(a);
        EXPECT_EQ(moved.path(), first);
        { DataFolder gone = std::move(moved); }
        // The folder went with gone, its last owner, although a and moved are still in scope.
        EXPECT_FALSE(fs::exists(first));
        EXPECT_TRUE(fs::is_directory(second));
    }
    EXPECT_FALSE(fs::exists(second));
}

}  // namespace
}  // namespace gld
