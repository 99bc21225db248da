/*
 * Gives the clip tests their shared fixtures, a temporary folder and measurements on pictures and
 * text. The measurements reduce a bitmap to its inked rectangle or its number of inked row bands,
 * and a string to a count of matches, so tests can judge a drawing without comparing it pixel by
 * pixel.
 */
#pragma once
#include "support/TraceCapture.h"
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Trace.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/render/Bitmap.h"

namespace gld::testing {

inline std::filesystem::path fixtures() { return std::filesystem::path(GLD_CLIP_FIXTURES); }
inline ClipLibrary& goodClips() {
    // Built at the first call and then shared by the whole test process.
    static ClipLibrary library(fixtures() / "clips");
    return library;
}

using TraceCapture = ::TraceCapture;

// A folder of its own below the system's temporary folder, removed again.
class TempFolder {
public:
    explicit TempFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / ("gld-clips-" + name + "-" + std::to_string(::getpid()))) {
        // Clears what an earlier process with the same id may have left behind.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder a second time, perhaps while the other object still uses
    // it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& relative, std::string_view text) const {
        const auto p = path_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

private:
    std::filesystem::path path_;
};

inline std::uint32_t alphaOf(std::uint32_t p) { return p >> 24; }
inline std::uint32_t rgbOf(std::uint32_t p) { return p & 0xFFFFFF; }

// Where a picture has ink (alpha at least half), as a pixel rectangle; count 0 when none.
struct Ink {
    int minX = 0, minY = 0, maxX = -1, maxY = -1, count = 0;
};
inline Ink inkOf(const Bitmap& b, std::uint32_t minAlpha = 128) {
    // The minimums start past the far edges and the maximums at -1, so the first inked pixel sets
    // all four.
    Ink ink{b.width, b.height, -1, -1, 0};
    for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) {
            if (alphaOf(b.at(x, y)) < minAlpha) continue;
            ++ink.count;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxY = std::max(ink.maxY, y);
        }
    }
    return ink.count ? ink : Ink{};
}

// Separate bands of inked rows inside the rectangle: the number of text lines a picture shows.
inline int inkedRowBands(const Bitmap& b, int x0, int y0, int x1, int y1) {
    int bands = 0;
    bool inBand = false;
    for (int y = y0; y < y1; ++y) {
        bool inked = false;
        for (int x = x0; x < x1 && !inked; ++x) inked = alphaOf(b.at(x, y)) >= 128;
        if (inked && !inBand) ++bands;
        // Remembering the previous row counts a band once: inked, inked, blank, inked gives 2.
        inBand = inked;
    }
    return bands;
}

inline std::size_t occurrences(std::string_view text, std::string_view what) {
    std::size_t n = 0;
    // Matches do not overlap, and the searched text must not be empty, or the search would never
    // advance.
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

}  // namespace gld::testing
