/*
 * Picks the SDL implementation here, so callers of the factory need only the abstract interface.
 */
#include "platform/render/SoftwareRenderer.h"

#include "platform/render/SdlSoftwareRenderer.h"

namespace gld {

std::unique_ptr<SoftwareRenderer> SoftwareRenderer::create(int width, int height) {
    return std::make_unique<SdlSoftwareRenderer>(width, height);
}

}  // namespace gld
