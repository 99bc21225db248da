/*
 * Shared helpers for the flavour tests: small text checks, control over the rules' random numbers,
 * and a scratch asset folder. A test learns the expected result by drawing from Dice, then reseeds
 * with the same seed and makes the real call, which should meet the same draws.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/snippets.h"
#include "platform/base/AssetPath.h"
#include "platform/base/Random.h"

namespace flavourtest {

inline std::size_t distinct(const std::vector<std::string>& list) {
    return std::set<std::string>(list.begin(), list.end()).size();
}

// Splits at every single blank, so "a  b" gives "a", an empty word and "b". Empty text gives one
// empty word, and a blank at the end gives an empty last word.
inline std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t to = text.find(' ', from);
        out.emplace_back(text.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from));
        if (to == std::string_view::npos) break;
        from = to + 1;
    }
    return out;
}

// Plain ASCII ranges, so bytes of accented letters count as neither upper nor lower case, whatever
// the locale.
inline bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
inline bool isLower(char c) { return c >= 'a' && c <= 'z'; }

// An ASCII word: a capital, then small letters.
inline bool capitalisedWord(std::string_view w) {
    if (w.empty() || !isUpper(w[0])) return false;
    for (char c : w.substr(1))
        if (!isLower(c)) return false;
    return true;
}

inline bool allOf(std::string_view s, bool (*pred)(char)) {
    for (char c : s)
        if (!pred(c)) return false;
    // Empty text fails, so a check cannot pass for want of characters.
    return !s.empty();
}

// The rules' dice from a given seed: tests replay the draws a call should make, in their order.
class Dice {
public:
    // Reseeds the shared generator and keeps no state of its own, so a second Dice or any other
    // draw from the rules' generator moves this one on too.
    explicit Dice(std::uint64_t seed) { gld::Random::rules().reseed(seed); }
    int operator()(int lo, int hi) const { return gld::snippets::randomBetween(lo, hi); }
};

inline void reseed(std::uint64_t seed) { gld::Random::rules().reseed(seed); }

// Points the asset root at a scratch folder with a data/flavour/ folder, and puts the real root
// back afterwards. The caller reloads whatever it changed.
class ScratchAssets {
public:
    ScratchAssets() : original_(gld::assetRoot()) {
        // Needs a running test, whose suite and name make the folder name; outside one the info
        // pointer is null.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("gld_flavour_" + std::string(info->test_suite_name()) + "_" + std::string(info->name()));
        // Clears what an interrupted earlier run may have left behind.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "data" / "flavour");
        gld::setAssetRoot(dir_);
    }
    ~ScratchAssets() {
        gld::setAssetRoot(original_);
        std::error_code ec;
        // The error code form keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchAssets(const ScratchAssets&) = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;

    void write(std::string_view name, std::string_view text) const {
        // Binary mode writes the bytes unchanged, and the temporary stream closes at the end of
        // the statement, so the file is complete before anything loads it.
        std::ofstream(dir_ / "data" / "flavour" / std::string(name), std::ios::binary) << text;
    }
    void remove(std::string_view name) const {
        std::error_code ec;
        std::filesystem::remove(dir_ / "data" / "flavour" / std::string(name), ec);
    }
    std::filesystem::path path(std::string_view name) const { return dir_ / "data" / "flavour" / std::string(name); }

private:
    std::filesystem::path original_;
    std::filesystem::path dir_;
};

}  // namespace flavourtest
