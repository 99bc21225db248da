// Any text decodes to something, and what it decodes to encodes and decodes back to itself.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/storage/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::uint8_t> bytes = gld::Base64::decode(text);
    if (bytes.size() > size) std::abort();
    const std::string again = gld::Base64::encode(bytes);
    if (gld::Base64::decode(again) != bytes) std::abort();
    return 0;
}
