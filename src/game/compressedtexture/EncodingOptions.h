#pragma once
#include <string>

namespace gld::atf {

// How the compressed-texture writer encodes.
struct EncodingOptions {
    // Every mip level down to 1 pixel on the shorter side; false: the full-size level only.
    bool mipmap = true;
    // Chroma subsampling for the JPEG-XR encoder: "4:2:0", "4:2:2" or "4:4:4".
    std::string colorSpace = "4:2:0";
    // The JPEG-XR quantisation index (1 is lossless, higher compresses harder; 0..255).
    int quantization = 10;
    // Flex bits the JPEG-XR encoder trims (0..15).
    int flexbits = 0;
    // How a level is reduced to the next: "high" and "best" average every 2 × 2 block, "medium"
    // and "low" take one pixel of each.
    std::string mipQuality = "high";
};

}  // namespace gld::atf
