/*
 * Stores the contents of zip archives by entry name, working through a queue of readers. addZip
 * and the reader's events feed two queues, and process is the one loop that drains them: entries
 * first, then the current archive's remaining events, then the next archive, and completion when
 * nothing is left. decode sorts each entry into the image and object maps, from which the getters
 * answer. The store must be owned by a shared_ptr, because process and listenTo take shared and
 * weak pointers to it.
 */
#include "framework/KitbagExtra.h"

#include <cmath>

#include "framework/ImageDecoder.h"
#include "platform/base/ErrorBoundary.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

void trace(const std::string& text) { Trace::line("[Skellow] KitbagExtra: " + text); }

}  // namespace

KitbagExtra::~KitbagExtra() {
    if (current_) current_->clearListeners();
}

bool KitbagExtra::endsWithAny(const std::string& name, const std::set<std::string>& endings) {
    // An empty ending is skipped, since it would match every name.
    for (const std::string& e : endings)
        if (!e.empty() && name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0)
            return true;
    return false;
}

// process runs at once, so an idle store given an archive that is no longer active reports
// completion before this returns.
void KitbagExtra::addZip(std::shared_ptr<ZipReader> zip) {
    if (!zip) return;
    pendingZips_.push_back(std::move(zip));
    process();
}

void KitbagExtra::listenTo(const std::shared_ptr<ZipReader>& zip) {
    // The store holds the reader through current_, and the reader holds these callbacks. A strong
    // pointer here would close that ring and keep both alive.
    std::weak_ptr<KitbagExtra> weak = weak_from_this();
    std::weak_ptr<ZipReader> reader = zip;
    // An archive's end and its failure are handled alike: entries received so far are kept and the
    // queue moves on.
    zip->setListeners(
        [weak](const ZipEntry& e) {
            if (auto self = weak.lock()) {
                self->pendingEntries_.push_back(e);
                self->process();
            }
        },
        [weak] {
            if (auto self = weak.lock()) self->archiveEnded();
        },
        [weak](const std::string&) {
            if (auto self = weak.lock()) self->archiveEnded();
        });
}

void KitbagExtra::archiveEnded() {
    if (current_) current_->clearListeners();
    // current_ has to be empty before process runs, or the loop would stop to wait for this
    // archive again.
    current_.reset();
    process();
}

void KitbagExtra::process() {
    if (processing_) {
        again_ = true;  // an event from inside the loop: it goes round once more
        return;
    }
    processing_ = true;
    // A completion listener may drop the last outside reference to the store, and this one keeps
    // it alive until the loop is done.
    std::shared_ptr<KitbagExtra> hold = shared_from_this();
    for (;;) {
        again_ = false;
        while (!pendingEntries_.empty()) {
            ZipEntry entry = std::move(pendingEntries_.front());
            pendingEntries_.pop_front();
            const bool asImage = endsWithAny(entry.name, imageEndings_);
            const bool asObject = endsWithAny(entry.name, objectEndings_);
            // The registered endings win over the sound test, and a name that matches both sets is
            // decoded both ways.
            if (asImage || asObject) {
                decode(entry, asImage, asObject);
            } else if (entry.name.find(".mp3") != std::string::npos) {
                // The name only has to contain ".mp3", and the bytes are shared with the entry
                // rather than copied. A later entry of the same name replaces the earlier one.
                sounds_[entry.name] = entry.bytes;
            }
        }
        if (current_) break;  // wait for the archive's next entry or its end
        if (pendingZips_.empty()) {
            // Counted before the listeners run, so completions() already includes this event when
            // they ask.
            ++completions_;
            // The callbacks are copied first because a listener may add or remove listeners, which
            // would upset a walk over the map itself. One removed during the round is still called
            // in it.
            std::vector<Listener> fns;
            for (const auto& [id, fn] : listeners_) fns.push_back(fn);
            for (const Listener& fn : fns)
                if (fn) ErrorBoundary::guard("zip store complete", fn);
            // A listener that queued another archive found processing_ set and returned, so its
            // work is picked up here and followed by a further completion event.
            if (again_ || !pendingZips_.empty()) continue;
            break;
        }
        std::shared_ptr<ZipReader> zip = std::move(pendingZips_.front());
        pendingZips_.pop_front();
        // Entries the reader already holds are taken by index. Only a reader that is still active
        // also gets listeners for the rest.
        for (std::size_t i = 0; i < zip->entryCount(); ++i) pendingEntries_.push_back(zip->entryAt(i));
        if (zip->active()) {
            current_ = zip;
            listenTo(zip);
        }
    }
    processing_ = false;
}

void KitbagExtra::decode(const ZipEntry& entry, bool asImage, bool asObject) {
    // An entry without a byte block is treated as an empty one.
    const std::vector<std::uint8_t>& bytes = entry.bytes ? *entry.bytes : std::vector<std::uint8_t>{};
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::shared_ptr<ClipSymbols> drawing;
    // Parses the drawing on first need and keeps it, so an entry wanted both as image and as
    // object shares one library.
    auto drawingOf = [&]() -> std::shared_ptr<ClipSymbols> {
        if (!drawing) {
            std::string problem;
            drawing = ClipSymbols::parse(text, entry.name, problem);
        }
        return drawing;
    };
    if (asImage) {
        std::optional<Bitmap> picture;
        // The header is probed first so that a drawing does not cost a trace line from
        // ImageDecoder. A picture that fails to decode is still tried as a drawing.
        if (ImageDecoder::headerSize(bytes)) picture = ImageDecoder::decode(bytes, entry.name);
        if (picture) {
            images_[entry.name] = std::move(*picture);
        } else if (auto lib = drawingOf()) {
            const Clip clip = lib->root();
            const ClipRect b = clip.bounds();
            // The size is rounded down and the drawing shifted to the origin: bounds of 120.7 x
            // 64.2 at (-10, 5) give 120 x 64 pixels, moved by (10, -5). A side below 1 becomes 0
            // and is refused.
            const int w = static_cast<int>(std::floor(b.width));
            const int h = static_cast<int>(std::floor(b.height));
            if (w > 0 && h > 0 && w <= static_cast<int>(ImageDecoder::kMaxSide) &&
                h <= static_cast<int>(ImageDecoder::kMaxSide)) {
                images_[entry.name] = clip.render(w, h, ClipMatrix::translation(-b.x, -b.y));
            } else {
                trace("file " + entry.name + " cannot be converted to an image");
            }
        } else {
            trace("file " + entry.name + " cannot be converted to an image");
        }
    }
    if (asObject) {
        if (auto lib = drawingOf()) {
            objects_[entry.name] = lib;
        } else {
            trace("file " + entry.name + " cannot be loaded as a display object");
        }
    }
}

std::optional<Bitmap> KitbagExtra::getBitmapData(std::string_view filename) const {
    auto it = images_.find(std::string(filename));
    if (it == images_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::vector<std::uint8_t>> KitbagExtra::getSoundData(std::string_view filename) const {
    auto it = sounds_.find(std::string(filename));
    // An entry stored without a byte block counts as absent.
    if (it == sounds_.end() || !it->second) return std::nullopt;
    return *it->second;
}

std::optional<Clip> KitbagExtra::getDisplayObject(std::string_view filename) const {
    auto it = objects_.find(std::string(filename));
    if (it == objects_.end()) return std::nullopt;
    return it->second->root();
}

// Unlike the other getters, this one traces a miss, and tells a missing library from a missing
// symbol.
std::optional<Clip> KitbagExtra::getDefinition(std::string_view filename, std::string_view definition) const {
    auto it = objects_.find(std::string(filename));
    if (it == objects_.end()) {
        trace("ReferenceError: no display object is stored under " + std::string(filename));
        return std::nullopt;
    }
    std::optional<Clip> clip = it->second->instantiate(definition);
    if (!clip)
        trace("ReferenceError: no definition " + std::string(definition) + " in " + std::string(filename) +
              ": the clip library holds no symbol of that name");
    return clip;
}

// A name stored both as image and as object is listed twice.
std::vector<std::string> KitbagExtra::listLibraryItems() const {
    std::vector<std::string> out;
    for (const auto& [n, v] : images_) out.push_back(n);
    for (const auto& [n, v] : objects_) out.push_back(n);
    for (const auto& [n, v] : sounds_) out.push_back(n);
    return out;
}

// A listener hears only later completions, so one added after the work is done waits for the next
// archive.
KitbagExtra::ListenerId KitbagExtra::addCompleteListener(Listener fn) {
    const ListenerId id = nextListener_++;
    listeners_.emplace(id, std::move(fn));
    return id;
}

void KitbagExtra::removeCompleteListener(ListenerId id) { listeners_.erase(id); }

}  // namespace gld
