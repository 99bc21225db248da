#pragma once
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

// A short sound made on the spot: `ms` milliseconds of a sine tone as a RIFF/WAVE file of 16-bit
// mono PCM, the bytes a zip archive carries.
inline std::string wavBytes(int ms, int rate = 22050, double hz = 440) {
    const std::uint32_t frames = static_cast<std::uint32_t>(rate) * static_cast<std::uint32_t>(ms) / 1000u;
    const std::uint32_t data = frames * 2u;
    std::string out;
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
    };
    auto u16 = [&out](std::uint32_t v) {
        for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
    };
    out += "RIFF";
    u32(36u + data);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2u);
    u16(2);
    u16(16);
    out += "data";
    u32(data);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double s = std::sin(2 * std::numbers::pi * hz * i / rate) * 12000;
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
    }
    return out;
}
