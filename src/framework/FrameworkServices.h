#pragma once
#include <filesystem>
#include <memory>

#include "framework/Fetcher.h"
#include "framework/FramePump.h"

namespace gld {

class MobilityPlatform;

// The seams every framework class reaches: the frame pump (its clock), the fetcher (polled by the
// pump once a frame), the folder of its local records and the platform calls of the life cycle.
// Defaults: a pump of its own, files below the working folder plus libcurl for the web, records in
// "$XDG_DATA_HOME/galdimere/framework" (or ~/.local/share/...), SDL's window, audio and
// screensaver calls. Tests put their own in and call reset() after.
class FrameworkServices {
public:
    static FramePump& pump();
    static Fetcher& fetcher();
    // Replaces the fetcher; the pump polls the new one. nullptr puts the default back.
    static void setFetcher(std::shared_ptr<Fetcher> fetcher);
    static std::filesystem::path recordsDirectory();
    static void setRecordsDirectory(std::filesystem::path dir);
    static MobilityPlatform& mobility();
    static void setMobility(std::shared_ptr<MobilityPlatform> platform);

    // Back to the defaults, with an empty pump (tests).
    static void reset();

private:
    static void ensurePolling();
};

}  // namespace gld
