#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/FacebookSession.h"
#include "framework/WebView.h"
#include "platform/values/Value.h"

namespace gld {

// What the mobile connection needs of the social network's SDK for mobile and of the runtime's
// web views.
class FacebookMobileSdk {
public:
    using SessionAnswer = std::function<void(std::optional<FacebookSession> session, std::string failure)>;
    using GraphAnswer = std::function<void(std::optional<Value> result, std::string failure)>;

    virtual ~FacebookMobileSdk() = default;
    virtual void init(const std::string& appId, SessionAnswer answer) = 0;
    virtual void login(const std::vector<std::string>& permissions, std::shared_ptr<WebView> view,
                       SessionAnswer answer) = 0;
    virtual void logout(std::function<void()> done) = 0;
    virtual std::optional<FacebookSession> session() const = 0;
    virtual void api(const std::string& path, const Value& params, const std::string& method, GraphAnswer answer) = 0;
    // A new web view (not yet shown).
    virtual std::shared_ptr<WebView> makeWebView() = 0;
    // The stage's size for the views' rectangles.
    virtual std::pair<double, double> stageSize() const = 0;
};

}  // namespace gld
