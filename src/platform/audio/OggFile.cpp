#include "platform/audio/OggFile.h"

#include "platform/values/DataFile.h"

namespace gld {
namespace {

constexpr std::size_t kPageHeader = 27;
constexpr std::size_t kIdHeader = 30;
constexpr std::uint64_t kNoGranule = ~std::uint64_t{0};
// A day of sound at the highest rate the reader takes: a longer stream is damaged or hostile.
constexpr std::uint64_t kMaxFrames = 384000ull * 60 * 60 * 24;

std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint64_t le64(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint64_t>(le32(b, at)) | static_cast<std::uint64_t>(le32(b, at + 4)) << 32;
}

std::optional<OggFile> fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

// One page: where its body starts, how long it is, its stream and granule position.
struct Page {
    std::size_t body = 0;
    std::size_t bodySize = 0;
    std::size_t firstPacketSize = 0;  // the first packet's bytes on this page (it may go on after it)
    std::uint32_t serial = 0;
    std::uint64_t granule = 0;
};

// The page at `at`, or nothing when the bytes there are not a whole page.
std::optional<Page> pageAt(std::span<const std::uint8_t> b, std::size_t at) {
    if (at > b.size() || b.size() - at < kPageHeader) return std::nullopt;
    if (b[at] != 'O' || b[at + 1] != 'g' || b[at + 2] != 'g' || b[at + 3] != 'S' || b[at + 4] != 0) return std::nullopt;
    const std::size_t segments = b[at + 26];
    if (b.size() - at - kPageHeader < segments) return std::nullopt;
    Page p;
    p.granule = le64(b, at + 6);
    p.serial = le32(b, at + 14);
    bool firstDone = false;
    for (std::size_t i = 0; i < segments; ++i) {
        const std::size_t lace = b[at + kPageHeader + i];
        p.bodySize += lace;
        if (!firstDone) p.firstPacketSize += lace;
        if (lace < 255) firstDone = true;
    }
    p.body = at + kPageHeader + segments;
    if (b.size() - p.body < p.bodySize) return std::nullopt;
    return p;
}

}  // namespace

std::optional<OggFile> OggFile::parse(std::span<const std::uint8_t> b, std::string* error) {
    const auto first = pageAt(b, 0);
    if (!first) return fail(error, "not an Ogg file");
    // The identification header: packet type 1, "vorbis", version 0, channels, rate.
    if (first->firstPacketSize < kIdHeader) return fail(error, "no Vorbis identification header");
    const auto id = b.subspan(first->body, kIdHeader);
    static constexpr std::uint8_t kVorbis[] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    for (std::size_t i = 0; i < sizeof kVorbis; ++i)
        if (id[i] != kVorbis[i]) return fail(error, "not an Ogg Vorbis stream");
    if (le32(id, 7) != 0) return fail(error, "unsupported Vorbis version");
    const int channels = id[11];
    const std::uint32_t rate = le32(id, 12);
    if (channels < 1 || channels > 8) return fail(error, "unsupported channel count");
    if (rate < 1000 || rate > 384000) return fail(error, "unsupported sample rate");

    // The length: the granule position of the stream's last page that ends a packet.
    std::uint64_t frames = 0;
    bool haveGranule = false;
    std::size_t at = 0;
    while (at < b.size()) {
        const auto page = pageAt(b, at);
        if (!page) return fail(error, "a page is cut short or damaged");
        if (page->serial == first->serial && page->granule != kNoGranule) {
            if (page->granule > kMaxFrames) return fail(error, "an impossible length");
            frames = page->granule;
            haveGranule = true;
        }
        at = page->body + page->bodySize;
    }
    if (!haveGranule || frames == 0) return fail(error, "no sound in the stream");

    OggFile f;
    f.channels_ = channels;
    f.sampleRate_ = static_cast<int>(rate);
    f.frames_ = frames;
    return f;
}

std::optional<OggFile> OggFile::readFormat(const std::filesystem::path& file, std::string* error) {
    const DataFile::Read read = DataFile::readBytes(file, kMaxFileBytes);
    if (read.problem == DataFile::Problem::TooLarge) return fail(error, "is too large");
    if (!read) return fail(error, "cannot be read");
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(read.text->data()),
                                              read.text->size());
    return parse(bytes, error);
}

}  // namespace gld
