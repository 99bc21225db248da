/*
 * Loads an asset by its kind and hands out its content, by record or by a search through a shared
 * registry. loadToAsset() picks a loader for the kind; its callback stores the content, sets
 * hasData_ and ends in finish(), which drops the loaders and calls back. Zip assets differ: their
 * items live in store_, which exists from the start of a load, while hasData_ is only set at its
 * end. getAsset() reads from whichever of these the record holds.
 */
#include "framework/SKAsset.h"

#include "framework/ClipSymbols.h"
#include "framework/FetchRequest.h"
#include "framework/FrameworkServices.h"
#include "framework/JSONUtils.h"
#include "framework/KitbagExtra.h"
#include "framework/SKAssetType.h"
#include "framework/SKSettings.h"
#include "framework/StringTools.h"
#include "framework/XMLLoader.h"
#include "framework/ZipReader.h"
#include "platform/audio/MixerMemoryClip.h"
#include "platform/loop/Loop.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

// The registry shares ownership of its records and keeps them in the order they were added, which
// is also the order of the searches below.
std::vector<std::shared_ptr<SKAsset>>& registry() {
    static std::vector<std::shared_ptr<SKAsset>> r;
    return r;
}

void trace(const std::string& text) { Trace::line("[Skellow] SKAsset: " + text); }

}  // namespace

// The table covers the four public fields; a kind set through setType() is not part of it.
const FieldTable<SKAsset>& SKAsset::fieldTable() {
    static const FieldTable<SKAsset> t = FieldTable<SKAsset>("SKAsset")
                                             .field("id", &SKAsset::id)
                                             .field("label", &SKAsset::label)
                                             .field("url", &SKAsset::url)
                                             .field("postload", &SKAsset::postload);
    return t;
}

SKAsset::SKAsset(std::string id_, std::string label_, std::string url_, bool postload_)
    : id(std::move(id_)), label(std::move(label_)), url(std::move(url_)), postload(postload_) {}

SKAsset::~SKAsset() {
    // Zero means no timer and no listener. The store can outlive this asset because store() and
    // getAsset() hand it out, so the listener has to be taken off it here.
    if (pendingTimer_) Loop::main().cancel(pendingTimer_);
    if (store_ && storeListener_) store_->removeCompleteListener(storeListener_);
}

// A kind set explicitly wins over the ending of the URL.
std::string SKAsset::type() const { return type_.empty() ? std::string(SKAssetType::fromUrl(url)) : type_; }

void SKAsset::setType(std::string_view kind) {
    const std::string_view k = SKAssetType::named(kind);
    // An unknown text gives an empty name and leaves the earlier kind in force.
    if (!k.empty()) type_ = k;
}

SKAssetItem SKAsset::data() const {
    SKAssetItem item;
    if (!hasData_) return item;
    // At most one of library_ and xml_ is set, since clearContent() runs before either is stored.
    // JSON comes last, as the case left over when the others do not apply.
    if (library_) {
        item.kind = SKAssetItem::Kind::Library;
        item.library = library_;
    } else if (xml_) {
        item.kind = SKAssetItem::Kind::Xml;
        item.xml = xml_;
    } else if (SKAssetType::isZip(type())) {
        item.kind = SKAssetItem::Kind::Marker;
    } else {
        item.kind = SKAssetItem::Kind::Json;
        item.json = json_;
    }
    return item;
}

// Leaves store_ alone; only the zip branch of loadToAsset() replaces it.
void SKAsset::clearContent() {
    hasData_ = false;
    library_.reset();
    xml_.reset();
    json_ = Value();
}

// The callback is moved out and the member cleared before the call, so it runs once and may start
// another load of this same asset without its new callback being lost. The loaders are dropped
// first, so getLoadProgress() no longer reads from them.
void SKAsset::finish(bool success) {
    loading_ = false;
    request_.reset();
    xmlLoader_.reset();
    zipReader_.reset();
    trace(success ? "Asset " + id + " loaded successfully" : "Error loading asset " + id);
    Complete fn = std::move(onComplete_);
    onComplete_ = nullptr;
    if (fn) fn(success);
}

// Traces the reason at once but reports the failure from a timer. The timer holds only a weak
// reference and so does not keep the asset alive.
void SKAsset::failSoon(const std::string& why) {
    trace(why);
    std::weak_ptr<SKAsset> weak = weak_from_this();
    // Never inside the call that started the load: the sequences move on from the callback.
    pendingTimer_ = Loop::main().setTimeout(0, [weak] {
        if (auto self = weak.lock()) {
            // Cleared first because the timer has fired and the destructor should not cancel it
            // any more.
            self->pendingTimer_ = 0;
            self->finish(false);
        }
    });
}

void SKAsset::loadToAsset(Complete onComplete) {
    if (onComplete) onComplete_ = std::move(onComplete);
    loading_ = true;
    const std::string address = SKSettings::LIVE_EXTENSION + url;
    const std::string kind = type();
    // The callbacks below hold the asset weakly: a running load does not keep it alive, and an
    // answer that arrives after its end is dropped. lock() then keeps it alive until the callback
    // returns.
    std::weak_ptr<SKAsset> weak = weak_from_this();
    if (kind == SKAssetType::SWF) {
        FetchOptions options;
        options.maxBytes = ClipSymbols::kMaxBytes;
        request_ = FrameworkServices::fetcher().fetch(address, options, nullptr, [weak](const FetchResult& r) {
            auto self = weak.lock();
            if (!self) return;
            if (!r.ok) {
                trace("asset " + self->id + " not fetched: " + r.error);
                self->finish(false);
                return;
            }
            // On refusal the parser fills in a phrase that reads on from "it" in the trace line.
            std::string problem;
            std::shared_ptr<ClipSymbols> lib = ClipSymbols::parse(r.body, self->id, problem);
            if (!lib) {
                trace("asset " + self->id + " refused: it " + problem);
                self->finish(false);
                return;
            }
            // Content is replaced only after a successful parse, so a failed reload of a clip
            // library returns earlier and keeps what was there.
            self->clearContent();
            self->library_ = std::move(lib);
            self->hasData_ = true;
            self->finish(true);
        });
    } else if (kind == SKAssetType::XML) {
        xmlLoader_ = std::make_shared<XMLLoader>();
        xmlLoader_->load(address, [weak](std::shared_ptr<pugi::xml_document> doc) {
            auto self = weak.lock();
            if (!self) return;
            if (!doc) {
                self->finish(false);
                return;
            }
            self->clearContent();
            self->xml_ = std::move(doc);
            self->hasData_ = true;
            self->finish(true);
        });
    } else if (SKAssetType::isZip(kind)) {
        // The listener of an earlier load must go before the store is replaced; otherwise the old
        // store could still complete and end the new load.
        if (store_ && storeListener_) store_->removeCompleteListener(storeListener_);
        // A post-load replaces the store: items handed out before stay with their holders.
        store_ = std::make_shared<KitbagExtra>();
        // The formats are set before the zip is handed over. Only all-lower and all-upper endings
        // are listed; ".Png", for one, is not among them.
        for (const char* ext : {".jpg", ".JPG", ".gif", ".GIF", ".png", ".PNG"}) store_->formatAsBitmapData(ext);
        for (const char* ext : {".swf", ".SWF"}) store_->formatAsDisplayObject(ext);
        zipReader_ = std::make_shared<ZipReader>();
        // Registered before load() and addZip(), so that a completion cannot come before there is
        // a listener for it.
        storeListener_ = store_->addCompleteListener([weak] {
            auto self = weak.lock();
            // A completion that comes when no load is running is ignored, which keeps finish()
            // from running twice for one load.
            if (!self || !self->loading_ || !self->zipReader_) return;
            // The store's completion does not tell success from failure, so the reader is asked.
            // This must happen before finish(), which drops the reader.
            const bool ok = !self->zipReader_->failed();
            if (self->store_ && self->storeListener_) self->store_->removeCompleteListener(self->storeListener_);
            self->storeListener_ = 0;
            if (ok) {
                self->clearContent();
                self->hasData_ = true;
            }
            self->finish(ok);
        });
        zipReader_->load(address);
        store_->addZip(zipReader_);
    } else if (kind == SKAssetType::JSON) {
        const bool started = JSONUtils::loadRemoteJSON(address, [weak](bool success, const Value& value) {
            auto self = weak.lock();
            if (!self) return;
            // Unlike a clip library or an XML document, JSON content is dropped on failure as
            // well, so a failed reload leaves the asset unloaded.
            self->clearContent();
            if (success) {
                self->json_ = value;
                self->hasData_ = true;
            }
            self->finish(success);
        });
        // When the loader does not take the request, the failure is reported through failSoon()
        // instead.
        if (!started) failSoon("asset " + id + " waits for the JSON loader, which is busy: not loaded");
    } else {
        failSoon("asset " + id + " is of no known kind ('?') and is not loaded");
    }
}

// Once finish() has dropped the request or loader, the last line answers from hasData_. JSON has
// no steps between, so it goes straight from 0 to 1. A zip asset counts as 1 whenever its reader
// is not active.
double SKAsset::getLoadProgress() const {
    const std::string kind = type();
    if (kind == SKAssetType::SWF && request_) return request_->fraction();
    if (kind == SKAssetType::XML && xmlLoader_) return xmlLoader_->progress();
    if (SKAssetType::isZip(kind)) return zipReader_ && zipReader_->active() ? zipReader_->progress() : 1.0;
    return hasData_ ? 1.0 : 0.0;
}

// An empty result object means the kind has no names or nothing is there to ask; an empty list
// means a library or store without items. A zip store can be asked while it is still loading.
std::optional<std::vector<std::string>> SKAsset::listLibraryItems() const {
    const std::string kind = type();
    if (kind == SKAssetType::SWF && library_) return library_->names();
    if (SKAssetType::isZip(kind) && store_) return store_->listLibraryItems();
    return std::nullopt;
}

std::string SKAsset::toString() const { return StringTools::toString(*this); }

void SKAsset::addAsset(std::shared_ptr<SKAsset> asset) {
    // A null record is ignored. Duplicate ids are accepted, but getAssetRecord() finds only the
    // first of them.
    if (asset) registry().push_back(std::move(asset));
}

std::shared_ptr<SKAsset> SKAsset::getAssetRecord(std::string_view id) {
    for (const auto& a : registry())
        if (a->id == id) return a;
    return nullptr;
}

// This is the live list, not a copy: adding a record while walking it may invalidate the walk.
const std::vector<std::shared_ptr<SKAsset>>& SKAsset::getAllAssets() { return registry(); }

// Failures are not remembered here, so an asset that failed is returned again; Preload::loadNext()
// keeps its own list for that reason.
std::shared_ptr<SKAsset> SKAsset::getNextUnloadedAsset() {
    for (const auto& a : registry())
        if (!a->loaded() && !a->postload) return a;
    return nullptr;
}

// Unloaded assets marked postload are counted too: of five records with two loaded, the count is 3
// even if one of those is marked.
int SKAsset::getNumAssets(bool unloaded_only) {
    int n = 0;
    for (const auto& a : registry())
        if (!unloaded_only || !a->loaded()) ++n;
    return n;
}

// The first form found under the name decides. If sound bytes exist but cannot be decoded, the
// item stays empty and no display object is tried.
SKAssetItem SKAsset::itemOfStore(const KitbagExtra& store, std::string_view linkage) {
    SKAssetItem item;
    if (auto image = store.getBitmapData(linkage)) {
        item.kind = SKAssetItem::Kind::Image;
        item.image = std::move(image);
    } else if (auto bytes = store.getSoundData(linkage)) {
        // Decoded from the first byte, a new sound each time, so that every taking plays in full.
        std::string why;
        if (std::shared_ptr<const MixerClip> sound = MixerMemoryClip::decode(*bytes, &why)) {
            item.kind = SKAssetItem::Kind::Sound;
            item.sound = std::move(sound);
        } else {
            trace("Retrieval of sound '" + std::string(linkage) + "' failed: " + why);
        }
    } else if (auto clip = store.getDisplayObject(linkage)) {
        item.kind = SKAssetItem::Kind::Clip;
        item.clip = std::move(clip);
    }
    return item;
}

// An id alone gives the whole content, an id with a linkage one item of that asset, and a linkage
// alone the first match in registry order. A failed retrieval gives an empty item, in many cases
// with a trace line.
SKAssetItem SKAsset::getAsset(std::string_view id, std::string_view linkage) {
    SKAssetItem none;
    const std::string sid(id), slink(linkage);
    if (!id.empty()) {
        std::shared_ptr<SKAsset> a = getAssetRecord(id);
        if (!a) {
            trace("Retrieval of asset '" + sid + "' failed. Could not be found.");
            return none;
        }
        const std::string kind = a->type();
        if (linkage.empty()) {
            if (SKAssetType::isZip(kind)) {
                // The store is handed out as soon as a load has started, whether or not loaded()
                // is true yet; before that there is none.
                if (!a->store_) return none;
                SKAssetItem item;
                item.kind = SKAssetItem::Kind::Store;
                item.store = a->store_;
                return item;
            }
            return a->data();
        }
        if (SKAssetType::isZip(kind)) return a->store_ ? itemOfStore(*a->store_, linkage) : none;
        // An asset that is known but not yet loaded gives an empty item without a trace line.
        if (!a->loaded()) return none;
        if (a->library_) {
            if (std::optional<Clip> clip = a->library_->instantiate(linkage)) {
                SKAssetItem item;
                item.kind = SKAssetItem::Kind::Clip;
                item.clip = std::move(clip);
                return item;
            }
            trace("Retrieval of asset '" + sid + "', linkage '" + slink + "' failed. Could not be found.");
            return none;
        }
        trace("Retrieval of asset '" + sid + "', linkage '" + slink + "' failed. Asset type is '" + kind +
              "' and does not handle linkage values.");
        return none;
    }
    if (!linkage.empty()) {
        for (const auto& a : registry()) {
            if (SKAssetType::isZip(a->type())) {
                if (!a->store_) continue;
                SKAssetItem item = itemOfStore(*a->store_, linkage);
                // An empty item does not end the search; the next record is tried.
                if (item) return item;
            } else if (a->loaded() && a->library_ && a->library_->has(linkage)) {
                if (std::optional<Clip> clip = a->library_->instantiate(linkage)) {
                    SKAssetItem item;
                    item.kind = SKAssetItem::Kind::Clip;
                    item.clip = std::move(clip);
                    return item;
                }
            }
        }
        // A missing name that contains ".mp3" gives no trace line. The test is case-sensitive, so
        // a missing ".MP3" is traced.
        if (slink.find(".mp3") == std::string::npos)
            trace("Retrieval of linkage '" + slink + "' failed. Could not be found.");
        return none;
    }
    trace("Retrieval of asset failed as id and linkage parameters were left as blank");
    return none;
}

// No value comes back for an unknown id as well as for an asset that has no names to list.
std::optional<std::vector<std::string>> SKAsset::listAssetsInLibrary(std::string_view lib_id) {
    std::shared_ptr<SKAsset> a = getAssetRecord(lib_id);
    if (!a) return std::nullopt;
    return a->listLibraryItems();
}

std::map<std::string, std::vector<std::string>> SKAsset::listAllLibraryAssets(bool omit_trace) {
    std::map<std::string, std::vector<std::string>> out;
    std::vector<std::string> lines;
    for (const auto& a : registry()) {
        std::vector<std::string> items = a->listLibraryItems().value_or(std::vector<std::string>{});
        std::string joined;
        for (std::size_t i = 0; i < items.size(); ++i) joined += (i ? "," : "") + items[i];
        // For items a and b of asset x the line reads "x : a,b". It is built before the list is
        // moved into the map.
        lines.push_back(a->id + " : " + joined);
        // emplace keeps the first entry of a repeated id, whereas the trace shows a line for each
        // record. The map is sorted by id, the trace follows the registry.
        out.emplace(a->id, std::move(items));
    }
    if (!omit_trace) {
        const std::string rule(64, '-');
        Trace::line("Available assets in this project are:");
        Trace::line("id : linkage names");
        Trace::line(rule);
        for (const std::string& l : lines) Trace::line(l);
        Trace::line(rule);
    }
    return out;
}

// Records held elsewhere, such as the asset in focus of a running preload, live on; the others are
// destroyed here, and their destructors cancel pending timers.
void SKAsset::clearRegistry() { registry().clear(); }

}  // namespace gld
