#pragma once
#include "framework/FacebookMobileSdk.h"

namespace gld {

// The desktop's mobile SDK: no bridge to a phone's SDK, so every request answers "no bridge" at
// once, and its web views load nothing and report nothing.
class NullFacebookMobileSdk : public FacebookMobileSdk {
public:
    class NullView : public WebView {
    public:
        void setViewPort(double, double, double, double) override {}
        void show() override {}
        void loadURL(const std::string&) override {}
        void assignFocus() override {}
        void dispose() override {}
        void setListeners(Listener, LocationListener) override {}
    };

    void init(const std::string&, SessionAnswer answer) override {
        if (answer) answer(std::nullopt, "no bridge");
    }
    void login(const std::vector<std::string>&, std::shared_ptr<WebView>, SessionAnswer answer) override {
        if (answer) answer(std::nullopt, "no bridge");
    }
    void logout(std::function<void()> done) override {
        if (done) done();
    }
    std::optional<FacebookSession> session() const override { return std::nullopt; }
    void api(const std::string&, const Value&, const std::string&, GraphAnswer answer) override {
        if (answer) answer(std::nullopt, "no bridge");
    }
    std::shared_ptr<WebView> makeWebView() override { return std::make_shared<NullView>(); }
    std::pair<double, double> stageSize() const override { return {800, 600}; }
};

}  // namespace gld
