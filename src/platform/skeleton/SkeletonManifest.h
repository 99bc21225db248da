#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/skeleton/SkeletonLibrary.h"

namespace gld {

// The list of skeleton names the code asks for (assets/manifest/skeletons.txt):
//
//     set characterTexture            a set the game reads: assets/skeletons/<name>/
//       armature anims/characterAnims
//         bone head                   a bone; "head/hair" a bone of the sub-armature "head" holds
//         movement Standing
//       texture hair/hair{1..50}      a texture with a picture that can be drawn; one {a..b}
//                                     range gives one name per number
//
// Blank lines and lines starting with '#' aside. The file is hostile: a bad line is a problem of
// the check, never a crash; ranges above 1000 names are refused.
class SkeletonManifest {
public:
    static constexpr std::string_view kFileName = "manifest/skeletons.txt";
    static constexpr int kMaxRange = 1000;

    struct Armature {
        std::string name;
        std::vector<std::string> bones, movements;
    };
    struct Set {
        std::string name;
        std::vector<Armature> armatures;
        std::vector<std::string> textures;
    };

    static SkeletonManifest parse(std::string_view text);
    static SkeletonManifest load(const std::filesystem::path& file);

    const std::vector<Set>& sets() const { return sets_; }
    // Lines that could not be read ("line 12: ...").
    const std::vector<std::string>& problems() const { return problems_; }

    // Reads every listed set from `skeletonsFolder` and names each listed name that it lacks, each
    // picture that cannot be drawn, and the manifest's own problems. Empty: all is there.
    std::vector<std::string> check(const std::filesystem::path& skeletonsFolder) const;
    // The same against sets already read.
    std::vector<std::string> check(SkeletonLibrary& library) const;

private:
    std::vector<Set> sets_;
    std::vector<std::string> problems_;
};

}  // namespace gld
