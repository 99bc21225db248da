/*
 * Reads an emitter document into a PexConfig, starting either from text in memory or from a file.
 * The XML is parsed, its top-level elements are indexed by lower-case name, and each parameter is
 * then read through that index with a fallback and a range, so one bad value is traced and
 * replaced instead of failing the document. Only an oversized, malformed or wrongly rooted
 * document, or a file that cannot be read, gives no configuration. An embedded picture is decoded
 * while parsing; the file route then looks for a picture beside the document if there is still
 * none.
 */
#include "platform/particles/PexConfig.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "platform/base/Trace.h"
#include "platform/particles/PexBlendMode.h"
#include "platform/particles/PexPicture.h"
#include "platform/render/Png.h"
#include "platform/values/DataFile.h"

namespace gld {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 are where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The result is a view into the caller's text, so it lasts only as long as that text does.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Accepts a whole decimal number or nothing: " +1.5 " gives 1.5, while "12px", an empty text,
// "inf" and "nan" give nothing. from_chars ignores the locale, so the decimal separator is a point
// on every machine.
std::optional<double> number(std::string_view text) {
    text = trim(text);
    // from_chars does not accept a leading plus sign, so it is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The document's keys by lower-case name; the first element of a name counts.
class Keys {
public:
    // The index holds pugixml node handles, which point into the document; the document must
    // outlive this object.
    Keys(const pugi::xml_node& root, std::string source) : source_(std::move(source)) {
        for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
            // Comments and text between the elements are nodes too and carry no parameter.
            if (n.type() != pugi::node_element) continue;
            nodes_.emplace(lower(n.name()), n);  // keeps the first of a name
        }
    }

    // Names are tried in the order given, not in document order, so when a document holds two
    // alternative spellings the one listed first wins. An empty node comes back when none is
    // present.
    pugi::xml_node find(std::initializer_list<std::string_view> names) const {
        for (std::string_view name : names)
            if (auto it = nodes_.find(lower(name)); it != nodes_.end()) return it->second;
        return {};
    }

    // An attribute of a key as a number within [lo, hi]; `fallback` when the key or the
    // attribute is missing. A value that is no number is traced and gives the fallback; one out of
    // range is traced and pinned.
    double read(std::initializer_list<std::string_view> names, const char* attribute, double fallback, double lo,
                double hi) const {
        // The fallback is returned as it is, without being pinned to the range, so callers may
        // pass one outside it.
        const pugi::xml_node n = find(names);
        if (!n) return fallback;
        const pugi::xml_attribute a = n.attribute(attribute);
        if (!a) return fallback;
        const auto v = number(a.value());
        if (!v) {
            Trace::line("particles " + source_ + ": " + n.name() + " " + attribute + "=\"" + clip(a.value()) +
                        "\" is not a number, using " + format(fallback));
            return fallback;
        }
        if (*v < lo || *v > hi) {
            const double pinned = std::clamp(*v, lo, hi);
            Trace::line("particles " + source_ + ": " + n.name() + " " + attribute + " " + format(*v) +
                        " is pinned to " + format(pinned));
            return pinned;
        }
        return *v;
    }
    double value(std::initializer_list<std::string_view> names, double fallback, double lo, double hi) const {
        return read(names, "value", fallback, lo, hi);
    }
    // A spread: its sign does not matter.
    double spread(std::initializer_list<std::string_view> names, double hi) const {
        // The range is symmetric so that a negative spread is not pinned to 0 before its sign is
        // dropped: -5 gives 5, and with a limit of 1000, -2000 gives 1000.
        return std::fabs(value(names, 0, -hi, hi));
    }
    // Each channel falls back by itself, so an element with only "red" keeps the other three from
    // the fallback. Spreads are read from -1 to 1 and then made positive; plain colours are pinned
    // to 0 to 1.
    PexColor color(std::initializer_list<std::string_view> names, PexColor fallback, bool isSpread) const {
        const double lo = isSpread ? -1 : 0;
        PexColor c;
        c.r = read(names, "red", fallback.r, lo, 1);
        c.g = read(names, "green", fallback.g, lo, 1);
        c.b = read(names, "blue", fallback.b, lo, 1);
        c.a = read(names, "alpha", fallback.a, lo, 1);
        if (isSpread) c = {std::fabs(c.r), std::fabs(c.g), std::fabs(c.b), std::fabs(c.a)};
        return c;
    }

    const std::string& source() const { return source_; }

private:
    static std::string format(double v) {
        char buf[32];
        // The shortest form that reads back as the same double takes at most 24 characters, so the
        // buffer cannot run out.
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, r.ptr);
    }
    // Keeps a trace line short when an attribute holds a very long text.
    static std::string clip(std::string_view s) { return std::string(s.substr(0, 40)); }

    std::string source_;
    std::map<std::string, pugi::xml_node, std::less<>> nodes_;
};

// Besides bounding the parameters, this limit keeps blend factors well inside the range of int
// before they are cast.
constexpr double kBig = 1e6;

int blendFactor(const Keys& keys, std::initializer_list<std::string_view> names, int fallback) {
    const double v = keys.value(names, fallback, -kBig, kBig);
    const int gl = static_cast<int>(v);
    // The comparison catches fractions: 770.5 is cut to 770, no longer equals the value read, and
    // gives the fallback.
    if (static_cast<double>(gl) != v || !PexBlendMode::isValid(gl)) {
        Trace::line("particles " + keys.source() + ": blend factor " + std::to_string(v) +
                    " is not a GL blend factor, using " + std::to_string(fallback));
        return fallback;
    }
    return gl;
}

}  // namespace

double PexConfig::effectiveEmissionRate() const {
    // A given rate wins even when it is 0, which means no emission rather than a derived rate.
    if (emissionRate) return *emissionRate;
    // Written as a negation so that NaN is caught along with zero and negative lifespans, before
    // the division.
    if (!(lifespan > 0)) return 0;
    // Spreads the full count over one lifespan: 100 particles living 2 seconds give 50 per second.
    return std::min(kMaxEmissionRate, static_cast<double>(maxParticles) / lifespan);
}

PexConfig PexConfig::inert(std::string name) {
    PexConfig c;
    c.name = std::move(name);
    c.maxParticles = 0;
    // Setting the rate outright keeps it at 0 even if the count is raised later, since no rate is
    // derived then.
    c.emissionRate = 0;
    return c;
}

std::optional<PexConfig> PexConfig::parse(std::string_view xml, std::string_view sourceName) {
    const std::string source(sourceName);
    // Checked before parsing, so an oversized text costs no parser memory.
    if (xml.size() > kMaxDocumentBytes) {
        Trace::line("particles " + source + ": refused, " + std::to_string(xml.size()) + " bytes is too large");
        return std::nullopt;
    }
    pugi::xml_document doc;
    // No entity or doctype expansion: pugixml never fetches or expands external entities.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        Trace::line("particles " + source + ": not a well-formed document (" + parsed.description() + " at byte " +
                    std::to_string(parsed.offset) + ")");
        return std::nullopt;
    }
    const pugi::xml_node root = doc.document_element();
    if (!root || lower(root.name()) != "particleemitterconfig") {
        Trace::line("particles " + source + ": not a particle emitter configuration (root <" +
                    std::string(root ? root.name() : "") + ">)");
        return std::nullopt;
    }
    // Declared after the document it points into, and used only while that document is alive.
    const Keys k(root, source);
    PexConfig c;
    c.name = source;

    const double type = k.value({"emitterType"}, 0, 0, 1);
    // Any number is accepted and split at the middle: 0.4 is gravity, 0.5 is radial.
    c.emitterType = type >= 0.5 ? EmitterType::Radial : EmitterType::Gravity;
    // The cast drops a fraction, so 10.9 gives 10; the range check has already made the value fit
    // an int.
    c.maxParticles = static_cast<int>(k.value({"maxParticles"}, c.maxParticles, 0, kMaxParticlesLimit));
    // The lower limit stays above 0 because the derived emission rate divides by the lifespan.
    c.lifespan = k.value({"particleLifeSpan", "particleLifespan"}, c.lifespan, 0.001, 1000);
    c.lifespanVariance = k.spread({"particleLifespanVariance", "particleLifeSpanVariance"}, 1000);
    c.angle = k.value({"angle"}, 0, -kBig, kBig);
    c.angleVariance = k.spread({"angleVariance"}, kBig);
    c.speed = k.value({"speed"}, 0, -1e5, 1e5);
    c.speedVariance = k.spread({"speedVariance"}, 1e5);
    c.sourceX = k.read({"sourcePosition"}, "x", 0, -kBig, kBig);
    c.sourceY = k.read({"sourcePosition"}, "y", 0, -kBig, kBig);
    // The spread reader looks only at "value", so the x and y attributes have their sign dropped
    // here.
    c.sourceVarianceX = std::fabs(k.read({"sourcePositionVariance"}, "x", 0, -kBig, kBig));
    c.sourceVarianceY = std::fabs(k.read({"sourcePositionVariance"}, "y", 0, -kBig, kBig));
    c.gravityX = k.read({"gravity"}, "x", 0, -kBig, kBig);
    c.gravityY = k.read({"gravity"}, "y", 0, -kBig, kBig);
    c.radialAcceleration = k.value({"radialAcceleration"}, 0, -kBig, kBig);
    // The short and the long spelling are different keys even in lower case; the short one wins if
    // both are present.
    c.radialAccelerationVariance = k.spread({"radialAccelVariance", "radialAccelerationVariance"}, kBig);
    c.tangentialAcceleration = k.value({"tangentialAcceleration"}, 0, -kBig, kBig);
    c.tangentialAccelerationVariance = k.spread({"tangentialAccelVariance", "tangentialAccelerationVariance"}, kBig);
    c.startSize = k.value({"startParticleSize"}, c.startSize, 0, 4096);
    c.startSizeVariance = k.spread({"startParticleSizeVariance"}, 4096);
    // -1 is the other tools' word for "the same as the start size".
    const double finish = k.value({"finishParticleSize"}, c.startSize, -1, 4096);
    // Needs the start size to be read already. With a start size of 32, a finish size of -1 or a
    // missing one gives 32, while 0 is kept and lets the particle shrink to nothing.
    c.finishSize = finish < 0 ? c.startSize : finish;
    c.finishSizeVariance = k.spread({"finishParticleSizeVariance"}, 4096);
    c.rotationStart = k.value({"rotationStart"}, 0, -kBig, kBig);
    c.rotationStartVariance = k.spread({"rotationStartVariance"}, kBig);
    c.rotationEnd = k.value({"rotationEnd"}, 0, -kBig, kBig);
    c.rotationEndVariance = k.spread({"rotationEndVariance"}, kBig);
    c.startColor = k.color({"startColor"}, c.startColor, false);
    c.startColorVariance = k.color({"startColorVariance"}, c.startColorVariance, true);
    c.finishColor = k.color({"finishColor"}, c.finishColor, false);
    c.finishColorVariance = k.color({"finishColorVariance"}, c.finishColorVariance, true);
    c.maxRadius = k.value({"maxRadius"}, 0, 0, 1e5);
    c.maxRadiusVariance = k.spread({"maxRadiusVariance"}, 1e5);
    c.minRadius = k.value({"minRadius"}, 0, 0, 1e5);
    c.minRadiusVariance = k.spread({"minRadiusVariance"}, 1e5);
    c.rotatePerSecond = k.value({"rotatePerSecond"}, 0, -1e5, 1e5);
    c.rotatePerSecondVariance = k.spread({"rotatePerSecondVariance"}, 1e5);
    const double duration = k.value({"duration"}, -1, -kBig, kBig);
    // Zero and every negative duration become -1, leaving one value for emission without an end.
    c.duration = duration > 0 ? duration : -1;
    // Presence is tested first because a missing rate must stay unset to be derived, while a given
    // 0 must be kept. On a missing element pugixml returns an empty attribute, which tests false.
    if (k.find({"emissionRate"}).attribute("value")) c.emissionRate = k.value({"emissionRate"}, 0, 0, kMaxEmissionRate);
    c.blendFuncSource = blendFactor(k, {"blendFuncSource"}, c.blendFuncSource);
    c.blendFuncDestination = blendFactor(k, {"blendFuncDestination"}, c.blendFuncDestination);
    // Comes after both factors have been checked, so numbers replaced by their fallback pick the
    // mode too.
    c.blendMode = PexBlendMode::modeFor(c.blendFuncSource, c.blendFuncDestination);

    if (const pugi::xml_node tex = k.find({"texture"})) {
        c.textureName = tex.attribute("name").value();
        const std::string_view data = tex.attribute("data").value();
        // When the embedded data is blank or cannot be decoded, the texture stays empty but the
        // name is kept, so a picture file can still be tried by loadFile.
        if (!trim(data).empty()) {
            if (auto bitmap = PexPicture::decodeEmbedded(data, source))
                c.texture = Texture::fromBitmap(std::move(*bitmap));
        }
    }
    return c;
}

std::optional<PexConfig> PexConfig::loadFile(const std::filesystem::path& path, bool loadTexture) {
    // The file name without folder or extension becomes the configuration's name and the label in
    // the parser's traces.
    const std::string source = path.stem().string();
    const DataFile::Read file = DataFile::readBytes(path, kMaxDocumentBytes);
    if (!file) {
        if (file.problem == DataFile::Problem::TooLarge) {
            Trace::line("particles " + path.string() + ": refused, " + std::to_string(file.size) +
                        " bytes is too large");
        } else {
            Trace::line("particles " + path.string() + ": cannot be read" +
                        (file.detail.empty() ? std::string() : ": " + file.detail));
        }
        return std::nullopt;
    }
    std::error_code ec;
    auto config = parse(*file.text, source);
    // An embedded picture takes precedence over a file, and without a name there is nothing to
    // look for.
    if (!config || !loadTexture || config->texture || config->textureName.empty()) return config;
    // Only a file name counts: a document cannot send the loader elsewhere.
    const std::filesystem::path name = std::filesystem::path(config->textureName).filename();
    if (name.empty() || name == "." || name == "..") return config;
    const std::filesystem::path picture = path.parent_path() / name;
    // With the error code passed in, a failing lookup counts as no file instead of throwing.
    if (!std::filesystem::is_regular_file(picture, ec)) {
        Trace::line("particles " + source + ": its picture " + name.string() + " is not beside it");
        return config;
    }
    // A picture that cannot be decoded leaves the configuration usable without a texture.
    if (auto bitmap = loadPng(picture)) config->texture = Texture::fromBitmap(std::move(*bitmap));
    return config;
}

}  // namespace gld
