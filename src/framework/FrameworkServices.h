#pragma once
#include <filesystem>
#include <memory>

#include "framework/Fetcher.h"

namespace gld {

class MobilityPlatform;

// The seams every framework class reaches: the fetcher, the folder of its local records and the
// platform calls of the life cycle. The framework keeps no clock of its own: its timers are the
// platform loop's (Loop::main()), its delayed calls are tick tweens of the process-wide BTween
// queue (which the boot ticks once a display frame), and the fetcher is polled by a repeating
// timer of the loop that fires once a tick. Whoever runs the loop runs the framework.
// Defaults: files below the working folder plus libcurl for the web, records in
// "$XDG_DATA_HOME/galdimere/framework" (or ~/.local/share/...), SDL's window, audio and
// screensaver calls. Tests put their own in and call reset() after.
class FrameworkServices {
public:
    static Fetcher& fetcher();
    // Replaces the fetcher; the polling timer polls the new one. nullptr puts the default back.
    static void setFetcher(std::shared_ptr<Fetcher> fetcher);
    static std::filesystem::path recordsDirectory();
    static void setRecordsDirectory(std::filesystem::path dir);
    static MobilityPlatform& mobility();
    static void setMobility(std::shared_ptr<MobilityPlatform> platform);

    // Back to the defaults; the polling timer is cancelled (tests).
    static void reset();

private:
    static void ensurePolling();
};

}  // namespace gld
