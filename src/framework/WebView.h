#pragma once
#include <functional>
#include <string>

namespace gld {

// A web view of the runtime laid over the stage.
class WebView {
public:
    using Listener = std::function<void()>;
    using LocationListener = std::function<void(const std::string& location)>;

    virtual ~WebView() = default;
    virtual void setViewPort(double x, double y, double width, double height) = 0;
    virtual void show() = 0;  // laid on the stage
    virtual void loadURL(const std::string& url) = 0;
    virtual void assignFocus() = 0;
    // Off the stage and disposed; no report after it.
    virtual void dispose() = 0;
    // One listener of each; none stops the reports.
    virtual void setListeners(Listener onPageComplete, LocationListener onLocationChange) = 0;
};

}  // namespace gld
