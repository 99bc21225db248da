#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ClipSymbols.h"
#include "framework/ZipEntry.h"
#include "framework/ZipReader.h"
#include "platform/clips/Clip.h"
#include "platform/render/Bitmap.h"

namespace gld {

// The zip store: it takes one or more zip readers in turn, decodes every entry whose name ends in
// a registered image or display-object ending, one at a time in archive order, keeps ".mp3"
// entries as raw bytes, and then answers look-ups by entry name. It reports completion each time
// it runs out of work (no pending entry, no current or pending archive).
//
// Display objects are SVG clip libraries (ClipSymbols); a compiled movie is never loaded as code
// and costs a trace line. An image ending whose entry is no picture but a drawing is stored as a
// drawing of its visible size. Every getter hands out a copy or a new instance, so no stored item
// is ever shared between two callers.
class KitbagExtra : public std::enable_shared_from_this<KitbagExtra> {
public:
    using Listener = std::function<void()>;
    using ListenerId = std::uint64_t;

    KitbagExtra() = default;
    ~KitbagExtra();
    KitbagExtra(const KitbagExtra&) = delete;
    KitbagExtra& operator=(const KitbagExtra&) = delete;

    // Queues an archive behind those already queued and carries on.
    void addZip(std::shared_ptr<ZipReader> zip);
    // Entries whose names end in `ext` (letter case significant) are decoded as images.
    void formatAsBitmapData(std::string ext) { imageEndings_.insert(std::move(ext)); }
    // Entries whose names end in `ext` are loaded as display objects (clip libraries).
    void formatAsDisplayObject(std::string ext) { objectEndings_.insert(std::move(ext)); }

    std::optional<Bitmap> getBitmapData(std::string_view filename) const;
    std::optional<std::vector<std::uint8_t>> getSoundData(std::string_view filename) const;
    std::optional<Clip> getDisplayObject(std::string_view filename) const;
    // A new instance of the symbol `definition` of the clip library stored under `filename`;
    // nothing, with a trace line naming what was missing, otherwise.
    std::optional<Clip> getDefinition(std::string_view filename, std::string_view definition) const;
    // Image names, then display-object names, then sound names, each in text order.
    std::vector<std::string> listLibraryItems() const;

    ListenerId addCompleteListener(Listener fn);
    void removeCompleteListener(ListenerId id);
    // Completion events sent so far.
    int completions() const { return completions_; }
    // True while an archive is being read or entries wait.
    bool busy() const { return current_ != nullptr || !pendingEntries_.empty() || !pendingZips_.empty(); }

private:
    static bool endsWithAny(const std::string& name, const std::set<std::string>& endings);
    void process();
    void decode(const ZipEntry& entry, bool asImage, bool asObject);
    void listenTo(const std::shared_ptr<ZipReader>& zip);
    void archiveEnded();

    std::set<std::string> imageEndings_;
    std::set<std::string> objectEndings_;
    std::map<std::string, Bitmap> images_;
    std::map<std::string, std::shared_ptr<const ClipSymbols>> objects_;
    std::map<std::string, std::shared_ptr<const std::vector<std::uint8_t>>> sounds_;
    std::deque<ZipEntry> pendingEntries_;
    std::deque<std::shared_ptr<ZipReader>> pendingZips_;
    std::shared_ptr<ZipReader> current_;
    std::map<ListenerId, Listener> listeners_;
    ListenerId nextListener_ = 1;
    bool processing_ = false;
    bool again_ = false;
    int completions_ = 0;
};

}  // namespace gld
