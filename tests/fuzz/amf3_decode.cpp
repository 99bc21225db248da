// Any bytes: the decoder gives a value or an error, and a value it gives encodes and decodes again
// to the same thing.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/storage/Amf3.h"
#include "platform/values/Json.h"
#include "platform/values/ValueCompare.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gld::Amf3::Decoded d = gld::Amf3::decode(std::span(data, size));
    if (!d) {
        if (d.error.empty()) std::abort();
        return 0;
    }
    if (d.consumed == 0 || d.consumed > size) std::abort();
    // Integers outside 29 bits come back as doubles, so compare the second round with the first.
    gld::Amf3::Decoded once = gld::Amf3::decode(gld::Amf3::encode(*d));
    if (!once) std::abort();
    gld::Amf3::Decoded twice = gld::Amf3::decode(gld::Amf3::encode(*once));
    if (!twice || !gld::deepEquals(*once, *twice)) std::abort();
    return 0;
}
