// The framework's configuration reader on hostile documents: nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/SKAsset.h"
#include "framework/SKConfig.h"
#include "framework/SKSettings.h"
#include "framework/SKValue.h"
#include "platform/base/Trace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gld::Trace::setQuiet(true);
    gld::SKConfig::parseText(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& a : gld::SKAsset::getAllAssets()) (void)a->type();
    gld::SKAsset::clearRegistry();
    gld::SKValue::clear();
    gld::SKSettings::reset();
    return 0;
}
