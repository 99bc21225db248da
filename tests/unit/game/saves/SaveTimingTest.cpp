// Saving and loading the largest knight stays within 2 ms each, the disk flushes aside: the data
// folder is on a memory file system, where a flush costs next to nothing.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "SavesFixture.h"

namespace gld::saves_test {
namespace {

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr bool kOptimisedBuild = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOptimisedBuild = false;
#else
constexpr bool kOptimisedBuild = true;
#endif
#else
constexpr bool kOptimisedBuild = true;
#endif

class SaveTimingTest : public SavesFixture {};

template <class F>
double medianMs(int runs, F&& f) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

TEST_F(SaveTimingTest, AFullyEquippedKnightSavesAndLoadsWithinTwoMilliseconds) {
    if (!kOptimisedBuild) GTEST_SKIP() << "timings mean something only in an optimised build without sanitizers";
    std::error_code ec;
    if (!std::filesystem::is_directory("/dev/shm", ec)) GTEST_SKIP() << "no memory file system";
    for (const char* profile : {"web", "android"}) {
        SCOPED_TRACE(profile);
        char pattern[] = "/dev/shm/gld-saves-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        const std::filesystem::path shm = pattern;
        amf->setDataDirectory(shm);
        useProfile(profile);
        GlobalVars::mySavedCharacters = Value::array();
        // A few other knights in the index and the folder, as in a played game.
        for (int i = 0; i < 5; ++i) {
            newKnight("Other " + std::to_string(i));
            amf->saveCharacter();
        }
        auto knight = fullyEquippedKnight("Percival");
        const std::int64_t id = knight->characterID;
        amf->saveCharacter();

        const double save = medianMs(25, [&] {
            GlobalVars::myCharacterObject = knight;
            amf->saveCharacter();
        });
        const double load = medianMs(25, [&] { amf->loadCharacter(id); });
        std::printf("[ timing   ] %s: save %.3f ms, load %.3f ms (%zu bytes encoded)\n", profile, save, load,
                    amf->characterByteArray().size());
        EXPECT_LT(save, 2.0);
        EXPECT_LT(load, 2.0);
        std::filesystem::remove_all(shm, ec);
    }
}

}  // namespace
}  // namespace gld::saves_test
