// The zip reader and store on hostile archives: bounded, decoded from memory, never written out.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/KitbagExtra.h"
#include "framework/ZipReader.h"
#include "platform/base/Trace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gld::Trace::setQuiet(true);
    gld::ZipLimits limits;
    // Shifting by 20 multiplies by 1,048,576, so one entry may take 4 MiB and the whole archive 16
    // MiB; a tiny input that inflates enormously then cannot use up the fuzzer's memory.
    limits.maxEntryBytes = std::size_t{4} << 20;
    limits.maxTotalBytes = std::size_t{16} << 20;
    auto reader = std::make_shared<gld::ZipReader>(limits);
    // No result is checked here, so the store is also tried with a reader whose archive did not
    // open.
    reader->open(std::string_view(reinterpret_cast<const char*>(data), size));
    auto store = std::make_shared<gld::KitbagExtra>();
    store->formatAsBitmapData(".png");
    store->formatAsDisplayObject(".swf");
    store->addZip(reader);
    for (const auto& name : store->listLibraryItems()) {
        (void)store->getBitmapData(name);
        (void)store->getSoundData(name);
    }
    return 0;
}
