/*
 * Turns the text of a font folder's list into FontFace entries, checking each line on its own.
 * load() reads the file up to a size limit and hands the text to parse(), which cuts it into
 * lines, splits each into fields and validates them one after the other. A face is added only
 * after all its checks have passed, so a bad line leaves the manifest as it was. Whether the font
 * files exist is not checked here.
 */
#include "platform/text/FontManifest.h"

#include <charconv>
#include <cmath>

#include "platform/base/Trace.h"
#include "platform/values/DataFile.h"

namespace gld {
namespace {

// The trace texts below spell these limits out (64 KiB, 256, 500), so change both together.
constexpr std::size_t kMaxBytes = 64 * 1024;
constexpr std::size_t kMaxFaces = 256;
constexpr float kMaxNominalSize = 500;

// Splits at runs of blanks and tabs, so columns may be aligned freely. The results are views into
// the line and live no longer than its text.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        // Blanks at the end of a line leave i equal to j, which would otherwise add an empty
        // field.
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

bool isFaceName(std::string_view s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// A plain relative path that cannot climb out of the font folder.
bool isSafeFileName(std::string_view s) {
    if (s.empty() || s.size() > 255 || s.front() == '/') return false;
    for (char c : s) {
        // The cast keeps bytes of 0x80 and above, as in UTF-8 names, from counting as negative and
        // so as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == '\\') return false;
    }
    // Compares whole path parts: "a..b.ttf" passes, "x/../y.ttf" does not.
    for (const auto& part : std::filesystem::path(s)) {
        if (part == "..") return false;
    }
    return true;
}

bool parseSize(std::string_view s, float& out) {
    float v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The number must fill the whole field, so "18px" is refused. On failure the caller's value
    // stays untouched.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v) || v <= 0 || v > kMaxNominalSize) {
        return false;
    }
    out = v;
    return true;
}

}  // namespace

FontManifest FontManifest::load(const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / kFileName;
    const DataFile::Read read = DataFile::readBytes(file, kMaxBytes, DataFile::Oversize::KeepStart);
    if (!read) {
        Trace::line("fonts: cannot read " + file.string() + "; no faces registered from it");
        return {};
    }
    // With KeepStart an oversized file still gives text, so this is a warning and parsing goes on.
    if (read.problem == DataFile::Problem::TooLarge)
        Trace::line("fonts: " + file.string() + " is longer than 64 KiB; only its start is read");
    return parse(*read.text, dir, file.string());
}

FontManifest FontManifest::parse(std::string_view text, const std::filesystem::path& dir, std::string_view source) {
    FontManifest m;
    int lineNo = 0;
    std::size_t start = 0;
    const auto bad = [&](std::string_view why) {
        Trace::line("fonts: " + std::string(source) + " line " + std::to_string(lineNo) + ": " + std::string(why) +
                    "; line skipped");
    };
    // Start moves one past each line end. For "ab" it goes from 0 to 3 and the loop stops; for
    // "ab\n" it reaches 3, the size, and one more empty line is read and skipped.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        // Files with CR LF line ends would otherwise carry the CR into the last field.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> f = fields(line);
        if (f.empty() || f[0].front() == '#') continue;
        // This word is taken, so no face can be called "default". The name is not looked up here,
        // as its face may follow on a later line; if there are several such lines, the last valid
        // one counts.
        if (f[0] == "default") {
            if (f.size() != 2 || !isFaceName(f[1])) {
                bad("expected \"default <face name>\"");
                continue;
            }
            m.defaultFace = std::string(f[1]);
            continue;
        }
        if (f.size() < 3 || f.size() > 4) {
            bad("expected \"<face name> <file> <nominal size> [bold]\"");
            continue;
        }
        FontFace face;
        if (!isFaceName(f[0])) {
            bad("a face name is letters, digits, '-', '_' or '.', at most 64 of them");
            continue;
        }
        if (!isSafeFileName(f[1])) {
            bad("the file must be named relative to the font folder, without \"..\"");
            continue;
        }
        if (!parseSize(f[2], face.nominalSize)) {
            bad("the nominal size must be a number above 0 and at most 500");
            continue;
        }
        if (f.size() == 4) {
            if (f[3] != "bold") {
                bad("the only flag is \"bold\"");
                continue;
            }
            face.bold = true;
        }
        face.name = std::string(f[0]);
        face.file = dir / std::filesystem::path(f[1]);
        bool duplicate = false;
        // The first line with a name wins; later ones are traced and dropped.
        for (const FontFace& other : m.faces) duplicate = duplicate || other.name == face.name;
        if (duplicate) {
            bad("the face \"" + face.name + "\" is listed already");
            continue;
        }
        if (m.faces.size() >= kMaxFaces) {
            bad("more than 256 faces");
            continue;
        }
        m.faces.push_back(std::move(face));
    }
    return m;
}

}  // namespace gld
