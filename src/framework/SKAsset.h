#pragma once
#include <pugixml.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/SKAssetItem.h"
#include "platform/values/FieldRecord.h"
#include "platform/values/Value.h"

namespace gld {

class ClipSymbols;
class FetchRequest;
class KitbagExtra;
class XMLLoader;
class ZipReader;

// One asset the configuration names, and the registry of them all (in configuration order).
// An asset is loaded exactly while it holds content: a clip library ("swf"), an XML document, a
// JSON value (any value, false and 0 included) or, for zip assets, the loaded marker beside its
// store. Every load ends with exactly one call of its callback, also for the kind "?" and for a
// JSON asset while the JSON loader is busy (both fail on the next frame).
class SKAsset : public FieldRecord<SKAsset>, public std::enable_shared_from_this<SKAsset> {
public:
    using Complete = std::function<void(bool success)>;
    static const FieldTable<SKAsset>& fieldTable();

    SKAsset() = default;
    SKAsset(std::string id, std::string label, std::string url, bool postload = false);
    ~SKAsset() override;
    SKAsset(const SKAsset&) = delete;
    SKAsset& operator=(const SKAsset&) = delete;

    std::string id;
    std::string label;
    std::string url;
    bool postload = false;

    // The kind: the one written, else the one the URL's ending names, else "?".
    std::string type() const;
    // Takes one of the six kind values (letter case ignored); other texts are ignored.
    void setType(std::string_view kind);

    bool loaded() const { return hasData_; }
    // Content (see the class comment); SKAssetItem::Kind::None before a load.
    SKAssetItem data() const;
    std::shared_ptr<KitbagExtra> store() const { return store_; }

    // Starts loading; a callback given replaces the stored one.
    void loadToAsset(Complete onComplete = nullptr);
    double getLoadProgress() const;
    // Item names: a clip library's symbols, a zip store's items; nothing for other kinds.
    std::optional<std::vector<std::string>> listLibraryItems() const;
    std::string toString() const;

    // The registry.
    static void addAsset(std::shared_ptr<SKAsset> asset);
    static std::shared_ptr<SKAsset> getAssetRecord(std::string_view id);
    static const std::vector<std::shared_ptr<SKAsset>>& getAllAssets();
    static std::shared_ptr<SKAsset> getNextUnloadedAsset();
    static int getNumAssets(bool unloaded_only = false);
    static SKAssetItem getAsset(std::string_view id = {}, std::string_view linkage = {});
    static std::optional<std::vector<std::string>> listAssetsInLibrary(std::string_view lib_id);
    static std::map<std::string, std::vector<std::string>> listAllLibraryAssets(bool omit_trace = false);
    // Forgets every record (tests).
    static void clearRegistry();

private:
    void finish(bool success);
    void failSoon(const std::string& why);
    // An item of a zip store by name: image, then sound, then display object.
    static SKAssetItem itemOfStore(const KitbagExtra& store, std::string_view linkage);
    void clearContent();

    std::string type_;
    Complete onComplete_;
    bool hasData_ = false;
    bool loading_ = false;
    std::shared_ptr<const ClipSymbols> library_;
    std::shared_ptr<const pugi::xml_document> xml_;
    Value json_;
    std::shared_ptr<KitbagExtra> store_;
    std::shared_ptr<FetchRequest> request_;
    std::shared_ptr<XMLLoader> xmlLoader_;
    std::shared_ptr<ZipReader> zipReader_;
    std::uint64_t storeListener_ = 0;
    std::uint64_t pendingTimer_ = 0;
};

}  // namespace gld
