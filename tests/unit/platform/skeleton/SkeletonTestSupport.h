#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/skeleton/SkeletonLibrary.h"

// The small fixture set: a figure (body, an arm, a head holding a sub-armature with a hat, and a
// bone that shows nothing) with a looping "wave" and a once-only "bow".
inline std::filesystem::path fixtureSet() { return std::filesystem::path(GLD_SKELETON_FIXTURES) / "basic"; }

inline std::string fixtureText() {
    std::ifstream in(fixtureSet() / "skeleton.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A one-armature file around the given bones and movements (JSON fragments).
inline std::string oneArmature(const std::string& bones, const std::string& movements = "[]",
                               const std::string& textures = "[\"t\"]") {
    return "{\"format\":\"gld-skeleton\",\"version\":1,\"textures\":" + textures +
           ",\"armatures\":[{\"name\":\"a\",\"bones\":" + bones + ",\"movements\":" + movements + "}]}";
}
