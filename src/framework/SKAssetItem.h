#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/clips/Clip.h"
#include "platform/render/Bitmap.h"
#include "platform/values/Value.h"

namespace gld {

class ClipSymbols;
class KitbagExtra;

// What a look-up of an asset, or of one item of it, gives: nothing, an asset's own content (a
// zip store, an XML document, a JSON value, a clip library, the loaded marker of a zip asset), or
// one item (a copy of an image, a new sound decoded from the entry's bytes for the open mixer, a new
// clip instance).
struct SKAssetItem {
    enum class Kind { None, Store, Xml, Json, Library, Marker, Image, Sound, Clip };

    Kind kind = Kind::None;
    std::shared_ptr<KitbagExtra> store;
    std::shared_ptr<const pugi::xml_document> xml;
    Value json;
    std::shared_ptr<const ClipSymbols> library;
    std::optional<Bitmap> image;
    // Plays on the mixer device that was open when it was taken (MixerAudioDevice::play).
    std::shared_ptr<const AudioClip> sound;
    std::optional<gld::Clip> clip;

    explicit operator bool() const { return kind != Kind::None; }
};

}  // namespace gld
