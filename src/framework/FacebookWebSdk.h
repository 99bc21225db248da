#pragma once
#include <functional>
#include <optional>
#include <string>

#include "framework/FacebookSession.h"
#include "platform/values/Value.h"

namespace gld {

// What the web connection needs of the social network's SDK for web pages. Answers may come at
// once or later, always on the frame thread.
class FacebookWebSdk {
public:
    using AuthAnswer = std::function<void(std::optional<FacebookSession> answer, std::string failure)>;
    using GraphAnswer = std::function<void(std::optional<Value> result, std::string failure)>;

    virtual ~FacebookWebSdk() = default;
    // Whether the page's script bridge can be called.
    virtual bool bridgeAvailable() const = 0;
    virtual void init(const std::string& appId, AuthAnswer answer) = 0;
    virtual void login(const std::string& scope, AuthAnswer answer) = 0;
    virtual void logout(std::function<void()> done) = 0;
    virtual std::optional<FacebookSession> authorisation() const = 0;
    virtual void api(const std::string& path, const Value& params, const std::string& method, GraphAnswer answer) = 0;
    // Opens an address in a browser window.
    virtual void navigateToURL(const std::string& url, const std::string& window) = 0;
};

}  // namespace gld
