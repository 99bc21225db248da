#pragma once
#include "support/TraceCapture.h"
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"
#include "platform/display/Image.h"
#include "platform/display/SubTexture.h"
#include "support/GameLoopTest.h"

namespace gld::testing {

using TraceCapture = ::TraceCapture;

// Every test starts with an empty registry and a display that has its GPU context.
class PackTest : public testsupport::GameLoopTest {
protected:
    void SetUp() override {
        GameLoopTest::SetUp();
        TexturePack::setContextReady(true);
    }
};

// The pixel (x, y) of what a texture shows, read from its source bitmap.
inline std::uint32_t shownPixel(const Texture& t, int x, int y) {
    int ox = 0, oy = 0;
    if (auto* sub = dynamic_cast<const SubTexture*>(&t)) {
        ox = static_cast<int>(sub->region().x);
        oy = static_cast<int>(sub->region().y);
    }
    return t.source() ? t.source()->bitmap().at(ox + x, oy + y) : 0;
}

}  // namespace gld::testing
