#include "game/compressedtexture/JxrCodec.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/base/Trace.h"
#include "platform/render/PixelConversion.h"

#if defined(GLD_HAVE_JXR)
// jxrlib's header defines min and max as macros and needs its platform switches.
#include <JXRGlue.h>
#undef min
#undef max
#endif

namespace gld::atf {

#if defined(GLD_HAVE_JXR)
namespace {

struct StreamCloser {
    void operator()(WMPStream* s) const {
        if (s) s->Close(&s);
    }
};
using StreamPtr = std::unique_ptr<WMPStream, StreamCloser>;

// The encoder closes its stream when it is released.
struct EncoderReleaser {
    void operator()(PKImageEncode* e) const {
        if (e) e->Release(&e);
    }
};
struct DecoderReleaser {
    void operator()(PKImageDecode* d) const {
        if (d) d->Release(&d);
    }
};

// The encoder writes its container out of order (the image first, the directory that points at it
// afterwards), so the stream's last position is not its length: every write is watched for the
// furthest byte reached. One encoding runs at a time on a thread.
struct WriteWatch {
    ERR (*write)(WMPStream*, const void*, size_t) = nullptr;
    std::size_t furthest = 0;
};
thread_local WriteWatch watch;

ERR watchedWrite(WMPStream* s, const void* data, size_t n) {
    size_t at = 0;
    s->GetPos(s, &at);
    const ERR err = watch.write(s, data, n);
    if (err == WMP_errSuccess && at + n > watch.furthest) watch.furthest = at + n;
    return err;
}

COLORFORMAT colorFormat(const std::string& space) {
    if (space == "4:2:0") return YUV_420;
    if (space == "4:2:2") return YUV_422;
    if (space == "4:4:4") return YUV_444;
    throw std::invalid_argument("unknown colour space for JPEG-XR: \"" + space + "\" (4:2:0, 4:2:2 or 4:4:4)");
}

std::uint8_t clampByte(int v, int lo, int hi) { return static_cast<std::uint8_t>(v < lo ? lo : v > hi ? hi : v); }

// One attempt into a buffer of `capacity` bytes; false when it did not fit.
bool encodeInto(const Bitmap& bitmap, bool withAlpha, const EncodingOptions& opts, std::size_t capacity,
                std::vector<std::uint8_t>& out) {
    const std::size_t w = static_cast<std::size_t>(bitmap.width);
    const std::size_t h = static_cast<std::size_t>(bitmap.height);
    const std::size_t bpp = withAlpha ? 4 : 3;
    std::vector<std::uint8_t> pixels(w * h * bpp);
    for (std::size_t i = 0; i < w * h; ++i) {
        const std::uint32_t p = withAlpha ? unpremultiplyArgb(bitmap.pixels[i]) : bitmap.pixels[i];
        std::uint8_t* q = &pixels[i * bpp];
        q[0] = static_cast<std::uint8_t>(p & 0xff);          // blue
        q[1] = static_cast<std::uint8_t>((p >> 8) & 0xff);   // green
        q[2] = static_cast<std::uint8_t>((p >> 16) & 0xff);  // red
        if (withAlpha) q[3] = static_cast<std::uint8_t>(p >> 24);
    }

    std::vector<std::uint8_t> buffer(capacity);
    WMPStream* rawStream = nullptr;
    if (CreateWS_Memory(&rawStream, buffer.data(), buffer.size()) != WMP_errSuccess || !rawStream) {
        throw std::runtime_error("JPEG-XR: no memory stream");
    }
    StreamPtr stream(rawStream);
    watch.write = stream->Write;
    watch.furthest = 0;
    stream->Write = watchedWrite;
    PKImageEncode* rawEncoder = nullptr;
    if (PKImageEncode_Create_WMP(&rawEncoder) != WMP_errSuccess || !rawEncoder) {
        throw std::runtime_error("JPEG-XR: no encoder");
    }
    std::unique_ptr<PKImageEncode, EncoderReleaser> encoder(rawEncoder);

    CWMIStrCodecParam p{};
    p.bVerbose = FALSE;
    p.cfColorFormat = colorFormat(opts.colorSpace);
    p.bdBitDepth = BD_LONG;
    p.bfBitstreamFormat = SPATIAL;
    p.bProgressiveMode = TRUE;
    p.olOverlap = OL_ONE;
    p.cNumOfSliceMinus1H = 0;
    p.cNumOfSliceMinus1V = 0;
    p.sbSubband = SB_ALL;
    p.uiTrimFlexBits = clampByte(opts.flexbits, 0, 15);
    p.uiDefaultQPIndex = clampByte(opts.quantization, 0, 255);
    p.uiDefaultQPIndexAlpha = p.uiDefaultQPIndex;
    // Alpha goes in a plane of its own, which the file's BGRA pixel format announces.
    p.uAlphaMode = withAlpha ? 2 : 0;

    // From here the encoder owns the stream and closes it when released.
    if (encoder->Initialize(encoder.get(), stream.release(), &p, sizeof p) != WMP_errSuccess) {
        throw std::runtime_error("JPEG-XR: the encoder refused its settings");
    }
    encoder->SetPixelFormat(encoder.get(), withAlpha ? GUID_PKPixelFormat32bppBGRA : GUID_PKPixelFormat24bppBGR);
    encoder->SetSize(encoder.get(), static_cast<I32>(w), static_cast<I32>(h));
    encoder->SetResolution(encoder.get(), 72, 72);
    const ERR err = encoder->WritePixels(encoder.get(), static_cast<U32>(h), pixels.data(), static_cast<U32>(w * bpp));
    if (err == WMP_errBufferOverflow) return false;
    if (err != WMP_errSuccess) throw std::runtime_error("JPEG-XR: encoding failed (error " + std::to_string(err) + ")");
    // Releasing the encoder finishes the file and closes the stream; the bytes stay in `buffer`.
    encoder.reset();
    const std::size_t written = watch.furthest;
    if (written == 0 || written > buffer.size()) return false;
    buffer.resize(written);
    out = std::move(buffer);
    return true;
}

std::string formatName(const PKPixelFormatGUID& g) {
    if (IsEqualGUID(g, GUID_PKPixelFormat24bppBGR)) return "24bppBGR";
    if (IsEqualGUID(g, GUID_PKPixelFormat24bppRGB)) return "24bppRGB";
    if (IsEqualGUID(g, GUID_PKPixelFormat32bppBGR)) return "32bppBGR";
    if (IsEqualGUID(g, GUID_PKPixelFormat32bppBGRA)) return "32bppBGRA";
    if (IsEqualGUID(g, GUID_PKPixelFormat32bppPBGRA)) return "32bppPBGRA";
    return "other";
}

}  // namespace

bool JxrCodec::available() { return true; }

std::vector<std::uint8_t> JxrCodec::encode(const Bitmap& bitmap, bool withAlpha, const EncodingOptions& opts) {
    if (bitmap.empty() ||
        bitmap.pixels.size() < static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height)) {
        throw std::invalid_argument("JPEG-XR: nothing to encode");
    }
    colorFormat(opts.colorSpace);  // refuse an unknown space before any work
    // Lossy payloads are far smaller than the pixels; a lossless one of noise may be a little larger.
    std::size_t capacity = static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height) * 5 + 65536;
    std::vector<std::uint8_t> out;
    for (int attempt = 0; attempt < 4; ++attempt, capacity *= 2) {
        if (encodeInto(bitmap, withAlpha, opts, capacity, out)) return out;
    }
    throw std::runtime_error("JPEG-XR: the payload did not fit its buffer");
}

std::optional<JxrCodec::Decoded> JxrCodec::decode(std::span<const std::uint8_t> payload) {
    if (payload.empty()) {
        Trace::line("JPEG-XR: an empty payload cannot be decoded");
        return std::nullopt;
    }
    // jxrlib reads through a writable pointer but only reads.
    std::vector<std::uint8_t> copy(payload.begin(), payload.end());
    WMPStream* rawStream = nullptr;
    if (CreateWS_Memory(&rawStream, copy.data(), copy.size()) != WMP_errSuccess || !rawStream) return std::nullopt;
    StreamPtr stream(rawStream);  // the decoder does not close a stream it did not open
    PKImageDecode* rawDecoder = nullptr;
    if (PKImageDecode_Create_WMP(&rawDecoder) != WMP_errSuccess || !rawDecoder) return std::nullopt;
    std::unique_ptr<PKImageDecode, DecoderReleaser> decoder(rawDecoder);
    if (decoder->Initialize(decoder.get(), stream.get()) != WMP_errSuccess) {
        Trace::line("JPEG-XR: the payload is no JPEG-XR image");
        return std::nullopt;
    }
    PKPixelFormatGUID fmt;
    decoder->GetPixelFormat(decoder.get(), &fmt);
    I32 w = 0, h = 0;
    decoder->GetSize(decoder.get(), &w, &h);
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        Trace::line("JPEG-XR: the payload declares a picture of " + std::to_string(w) + " × " + std::to_string(h));
        return std::nullopt;
    }
    Decoded result;
    result.pixelFormat = formatName(fmt);
    std::size_t bpp = 0;
    bool bgr = true;
    if (result.pixelFormat == "24bppBGR") {
        bpp = 3;
    } else if (result.pixelFormat == "24bppRGB") {
        bpp = 3;
        bgr = false;
    } else if (result.pixelFormat == "32bppBGR" || result.pixelFormat == "32bppBGRA" ||
               result.pixelFormat == "32bppPBGRA") {
        bpp = 4;
    } else {
        Trace::line("JPEG-XR: the payload's pixel format is not one the writer makes");
        return std::nullopt;
    }
    result.hasAlpha = result.pixelFormat == "32bppBGRA" || result.pixelFormat == "32bppPBGRA";
    decoder->WMP.wmiSCP.uAlphaMode = result.hasAlpha ? 2 : 0;
    const std::size_t stride = static_cast<std::size_t>(w) * bpp;
    // The decoder may write whole macroblock rows of 16 lines.
    const std::size_t rows = (static_cast<std::size_t>(h) + 15) / 16 * 16;
    std::vector<std::uint8_t> pixels(stride * rows + 64);
    PKRect rect{0, 0, w, h};
    if (decoder->Copy(decoder.get(), &rect, pixels.data(), static_cast<U32>(stride)) != WMP_errSuccess) {
        Trace::line("JPEG-XR: the payload could not be decoded");
        return std::nullopt;
    }
    result.bitmap = Bitmap(w, h);
    for (std::size_t i = 0; i < static_cast<std::size_t>(w) * static_cast<std::size_t>(h); ++i) {
        const std::uint8_t* q = &pixels[i * bpp];
        const std::uint32_t b = bgr ? q[0] : q[2];
        const std::uint32_t g = q[1];
        const std::uint32_t r = bgr ? q[2] : q[0];
        const std::uint32_t a = result.hasAlpha ? q[3] : 0xffu;
        std::uint32_t argb = (a << 24) | (r << 16) | (g << 8) | b;
        if (result.pixelFormat == "32bppBGRA") argb = premultiplyArgb(argb);
        result.bitmap.pixels[i] = argb;
    }
    return result;
}

#else

bool JxrCodec::available() { return false; }

std::vector<std::uint8_t> JxrCodec::encode(const Bitmap&, bool, const EncodingOptions&) {
    throw std::runtime_error("JPEG-XR: this build has no JPEG-XR encoder (install libjxr-dev)");
}

std::optional<JxrCodec::Decoded> JxrCodec::decode(std::span<const std::uint8_t>) {
    Trace::line("JPEG-XR: this build has no JPEG-XR decoder (install libjxr-dev)");
    return std::nullopt;
}

#endif

}  // namespace gld::atf
