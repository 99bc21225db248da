#pragma once
#include "framework/FacebookWebSdk.h"

namespace gld {

// The desktop's web SDK: there is no page and no script bridge, so every request answers "no
// bridge" at once and nothing is ever sent.
class NullFacebookWebSdk : public FacebookWebSdk {
public:
    bool bridgeAvailable() const override { return false; }
    void init(const std::string&, AuthAnswer answer) override {
        if (answer) answer(std::nullopt, "no bridge");
    }
    void login(const std::string&, AuthAnswer answer) override {
        if (answer) answer(std::nullopt, "no bridge");
    }
    void logout(std::function<void()> done) override {
        if (done) done();
    }
    std::optional<FacebookSession> authorisation() const override { return std::nullopt; }
    void api(const std::string&, const Value&, const std::string&, GraphAnswer answer) override {
        if (answer) answer(std::nullopt, "no bridge");
    }
    void navigateToURL(const std::string&, const std::string&) override {}
};

}  // namespace gld
