#pragma once
#include <pugixml.hpp>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/SKAssetItem.h"
#include "platform/display/EventDispatcher.h"

namespace gld {

class BTween;
class DisplayObject;
class DisplayObjectContainer;
class Stage;
class StatsDisplay;

// The root of the application framework. An application makes one (std::make_shared) and calls
// init() with its root container; the root then boots in a fixed order (page parameters, the
// per-frame tween clock, the loading bar, the configuration, the preloaded assets, the device
// profile, the mobile audio mode) and calls the application back. From init on the root listens to
// its container's display frames ("enterFrame") and gives the process-wide BTween queue one tick
// each: the framework's tick tweens and delayed calls run at one tick a display frame, and nothing
// else may tick that queue while a root lives. The application only runs the platform loop
// (Loop::main()) with the display tree's frames in its enter-frame phase. The game never makes one.
class Skellow : public std::enable_shared_from_this<Skellow> {
public:
    using Complete = std::function<void()>;
    using RootFactory = std::function<std::shared_ptr<DisplayObject>()>;

    explicit Skellow(std::shared_ptr<pugi::xml_document> custom_config = nullptr);
    ~Skellow();
    Skellow(const Skellow&) = delete;
    Skellow& operator=(const Skellow&) = delete;

    // Starts the boot and returns at once; the preload starts on the third display frame. A second
    // init, of this root or another while one lives, is refused with a trace line.
    bool init(std::shared_ptr<DisplayObjectContainer> target, Complete onComplete,
              std::shared_ptr<DisplayObject> preloader = nullptr);

    static std::shared_ptr<Skellow> instance();
    const std::shared_ptr<DisplayObjectContainer>& target() const { return target_; }
    // The stage that holds the root container (nullptr while it is on none).
    Stage* nativeStage() const;
    // The screen's size in pixels (the window's); the stage's size unless set.
    std::pair<int, int> screenSize() const;
    void setScreenSize(int width, int height) { screen_ = {width, height}; }

    const std::shared_ptr<Stage>& displayFramework() const { return display_; }
    // Makes, keeps and returns a display stage of the native stage's size with the root object
    // `rootClass` makes on it, and starts it: from then on every display frame of the root
    // container reaches that stage too. With `showStats` the statistics display (frames a second
    // and memory) stands in its top-left corner over everything. `profile` names the GPU feature
    // profile (one of kProfiles; any other name is traced and the most constrained is used). The
    // switches and the profile are kept for an application to read: the SDL renderer draws alike
    // under every profile.
    static constexpr const char* kDefaultProfile = "baselineConstrained";
    static constexpr std::array<std::string_view, 7> kProfiles = {
        "baselineConstrained", "baseline", "baselineExtended", "standardConstrained", "standard",
        "standardExtended",    "auto"};
    std::shared_ptr<Stage> startDisplayFramework(RootFactory rootClass, bool handleLostContext = false,
                                                 bool showStats = false, bool enableMultiTouch = false,
                                                 std::string profile = kDefaultProfile);
    bool handleLostContext() const { return handleLostContext_; }
    bool multiTouch() const { return multiTouch_; }
    const std::string& profile() const { return profile_; }
    // The statistics display while the display framework shows it, else nullptr.
    const std::shared_ptr<StatsDisplay>& statsDisplay() const { return stats_; }

    // The first named value of that name, or nothing.
    static std::optional<std::string> getValue(std::string_view name);
    static SKAssetItem getAsset(std::string_view id = {}, std::string_view linkage = {});
    static void loadLibrary(const std::vector<std::string>& id_array, std::function<void()> onComplete = nullptr,
                            std::shared_ptr<DisplayObject> preloader = nullptr);

    // A "lib_path" is used only as a relative path without ".." or as an address that starts with
    // one of SKSettings::LIB_PATH_ORIGINS.
    static bool acceptableLibPath(std::string_view path);
    bool booted() const { return booted_; }

    // Registers the loading bar's face and starts the fetcher, so that no frame of a boot pays for
    // them. The constructor calls it; an application that preloads without a root may too.
    static void warmUp();

private:
    void onPreloadComplete();

    std::shared_ptr<pugi::xml_document> customConfig_;
    std::shared_ptr<DisplayObjectContainer> target_;
    Complete onComplete_;
    std::shared_ptr<Stage> display_;
    std::shared_ptr<StatsDisplay> stats_;
    std::string profile_;
    std::optional<std::pair<int, int>> screen_;
    std::shared_ptr<BTween> startCall_;
    EventDispatcher::ListenerId frameListener_ = 0;
    bool initialised_ = false;
    bool booted_ = false;
    bool handleLostContext_ = false;
    bool multiTouch_ = false;
};

}  // namespace gld
