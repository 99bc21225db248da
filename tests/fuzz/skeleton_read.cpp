// Any text reads as a skeleton set or as nothing; every armature read builds, plays each of its
// movements and poses without a fault, in bounded time.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/base/Trace.h"
#include "platform/skeleton/Armature.h"
#include "platform/skeleton/SkeletonReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (gld::Trace::setQuiet(true), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto set = gld::SkeletonReader::read(text, "fuzz", "/nonexistent");
    if (!set) return 0;
    auto lookup = [&](std::string_view name) -> std::shared_ptr<const gld::ArmatureData> {
        for (const auto& a : set->armatures)
            if (a->name == name) return a;
        return nullptr;
    };
    for (const auto& data : set->armatures) {
        auto arm = gld::Armature::build(data, nullptr, lookup);
        // Every armature the reader kept holds sub-armatures that exist and nest within the limit.
        if (!arm) std::abort();
        for (const auto& m : data->movements) {
            arm->play(m.name);
            for (double dt : {0.0, 0.016, 0.5, 1e6}) arm->advanceTime(dt);
            (void)arm->bounds(nullptr);
        }
    }
    return 0;
}
