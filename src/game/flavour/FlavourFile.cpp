/*
 * Parses a flavour file once and spreads its single JSON object over any number of lists. When the
 * file cannot be used, every list is put back on its reserve, so none keeps texts from an earlier
 * load.
 */
#include "game/flavour/FlavourFile.h"

#include "game/flavour/FlavourList.h"

#include <filesystem>
#include <string>

#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"
#include "platform/values/DataFile.h"

namespace gld {

std::optional<Value> FlavourFile::read(std::string_view owner, std::string_view relativePath) {
    const std::filesystem::path path = assetPath(relativePath);
    std::optional<Value> doc = DataFile::readJson(owner, path, maxBytes);
    if (doc && !doc->isObject()) {
        Trace::line(std::string(owner) + ": " + path.string() + " must hold one JSON object");
        return std::nullopt;
    }
    return doc;
}

bool FlavourFile::loadLists(std::string_view owner, std::string_view relativePath,
                            std::span<FlavourList* const> lists) {
    const std::optional<Value> doc = read(owner, relativePath);
    if (!doc) {
        for (FlavourList* list : lists) list->useReserve();
        return false;
    }
    bool ok = true;
    // The load call stands left of && so that it runs for every list; with ok first, one bad list
    // would keep the rest from loading.
    for (FlavourList* list : lists) ok = list->load(*doc, owner, relativePath) && ok;
    return ok;
}

}  // namespace gld
