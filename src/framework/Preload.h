#pragma once
#include <pugixml.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gld {

class DisplayObject;
class SKAsset;
class XMLLoader;

// The two load sequences: the boot's preload (the configuration, then every asset not marked for
// later, one after the other in configuration order) and the on-demand post-load. A loading bar
// shows the asset in focus: its child "bar" is scaled to the fraction, "copy" gets the whole
// percentage and "%", "label" the asset's label in upper case (any of them may be missing).
//
// Nothing waits for ever: an unreadable or malformed configuration counts as an empty one, a
// preloaded asset that fails is reported and the preload goes on with the next; either way the
// completion callback comes once, and report() says what failed.
class Preload {
public:
    using Complete = std::function<void()>;
    struct Report {
        bool configurationRead = false;
        std::vector<std::string> failedAssets;  // ids, in the order they failed
    };

    static void load(std::shared_ptr<DisplayObject> preloader = nullptr, Complete onComplete = nullptr,
                     std::shared_ptr<pugi::xml_document> custom_config = nullptr);
    static void postLoad(const std::vector<std::string>& ids, Complete onComplete = nullptr,
                         std::shared_ptr<DisplayObject> preloader = nullptr);

    static const Report& report();
    // The bar in use (nullptr when none is shown) and the asset in focus.
    static std::shared_ptr<DisplayObject> bar();
    static std::shared_ptr<SKAsset> focus();
    // True while either sequence runs.
    static bool running();

    // Updates a bar's three members: scale, "NN%" and (when given) the label in upper case.
    static void updateBar(DisplayObject& bar, double fraction, const std::string* label);

    // Forgets every state, removing a bar it shows (tests).
    static void reset();

private:
    static void startUpdates();
    static void stopUpdates();
    static void frameUpdate();
    static void importConfiguration();
    static void configurationArrived(std::shared_ptr<pugi::xml_document> doc);
    static void loadNext();
    static void assetDone(bool success);
    static void postLoadNext();
    static void end();
    static void placeBar(const std::shared_ptr<DisplayObject>& bar, bool centreWhenOffStage);
    static void removeBar();
};

}  // namespace gld
