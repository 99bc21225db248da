#include "game/flavour/FlavourFile.h"

#include "game/flavour/FlavourList.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"
#include "platform/values/Json.h"

namespace gld {

std::optional<Value> FlavourFile::read(std::string_view owner, std::string_view relativePath) {
    const std::filesystem::path path = assetPath(relativePath);
    const std::string where = std::string(owner) + ": " + path.string();

    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Trace::line(where + " is missing or not a file");
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        Trace::line(where + " cannot be read: " + ec.message());
        return std::nullopt;
    }
    if (size > maxBytes) {
        Trace::line(where + " is too large (" + std::to_string(size) + " bytes)");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Trace::line(where + " cannot be opened");
        return std::nullopt;
    }
    // Read at most one byte past the cap, in case the file grew since it was measured.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxBytes) {
        Trace::line(where + " is too large");
        return std::nullopt;
    }

    std::string error;
    std::optional<Value> doc = parseJson(text, &error);
    if (!doc) {
        Trace::line(where + " is not valid JSON: " + error);
        return std::nullopt;
    }
    if (!doc->isObject()) {
        Trace::line(where + " must hold one JSON object");
        return std::nullopt;
    }
    return doc;
}

bool FlavourFile::loadLists(std::string_view owner, std::string_view relativePath, std::span<FlavourList* const> lists) {
    const std::optional<Value> doc = read(owner, relativePath);
    if (!doc) {
        for (FlavourList* list : lists) list->useReserve();
        return false;
    }
    bool ok = true;
    for (FlavourList* list : lists) ok = list->load(*doc, owner, relativePath) && ok;
    return ok;
}

}  // namespace gld
