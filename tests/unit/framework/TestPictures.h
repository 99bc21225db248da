/*
 * Supplies picture data for tests: real PNG bytes, made by saving a bitmap to a temporary file and
 * reading it back, and an SVG text.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/render/Bitmap.h"
#include "platform/render/Png.h"

// The bytes of a PNG of w × h pixels of one colour.
inline std::string pngBytes(int w, int h, std::uint32_t argb = 0xff336699u) {
    // The process id keeps test processes that run side by side off each other's file; calls
    // within one process share the path and must not overlap.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("gld-png-" + std::to_string(::getpid()) + ".png");
    gld::savePng(gld::Bitmap(w, h, argb), file);
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    return bytes;
}

// A clip library of two symbols.
inline std::string clipLibrary() {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 20">)"
           R"(<symbol id="Shield" viewBox="0 0 20 20"><rect width="20" height="20" fill="#a33"/></symbol>)"
           R"(<symbol id="Banner" viewBox="0 0 30 10"><rect width="30" height="10" fill="#33a"/></symbol>)"
           R"(<rect width="40" height="20" fill="#3a3"/></svg>)";
}
