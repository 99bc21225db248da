#include "platform/render/TextureSource.h"

#include <atomic>

namespace gld {
namespace {
std::atomic<std::int64_t> live{0};
}

std::uint64_t TextureSource::nextSerial() {
    static std::atomic<std::uint64_t> s{1};
    ++live;
    return s++;
}

TextureSource::~TextureSource() { --live; }

std::int64_t TextureSource::liveCount() { return live.load(); }

}  // namespace gld
