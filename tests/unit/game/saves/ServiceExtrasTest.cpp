#include <chrono>
#include <thread>

#include "SavesFixture.h"
#include "framework/FetchRequest.h"
#include "framework/Fetcher.h"
#include "framework/FrameworkServices.h"

namespace gld::saves_test {
namespace {

// A network that answers what the test tells it to, when it is told to.
class ScriptedNetwork : public Fetcher {
public:
    std::shared_ptr<FetchRequest> fetch(const std::string& url, const FetchOptions&, FetchRequest::Progress progress,
                                        FetchRequest::Complete complete) override {
        urls.push_back(url);
        auto r = std::make_shared<FetchRequest>(std::move(progress), std::move(complete));
        pending = r;
        return r;
    }
    void poll() override {}
    std::size_t inFlight() const override { return pending.expired() ? 0 : 1; }
    void answer(int status) {
        FetchResult r;
        r.status = status;
        r.ok = status >= 200 && status < 300;
        if (auto p = pending.lock()) p->finish(r);
    }
    std::vector<std::string> urls;
    std::weak_ptr<FetchRequest> pending;
};

class ServiceExtrasTest : public SavesFixture {
protected:
    void TearDown() override {
        FrameworkServices::reset();
        SavesFixture::TearDown();
    }
    // Probes and runs the loop until the answer comes, for at most `wall` of real time.
    std::optional<bool> probe(const std::string& address, std::chrono::milliseconds wall = std::chrono::seconds(10)) {
        std::optional<bool> heard;
        GlobalVars::internetConnected = !GlobalVars::internetConnected;  // so the probe has to set it
        amf->checkInternetConnection([&heard](bool c) { heard = c; }, address);
        EXPECT_FALSE(heard);  // never within the call
        const auto start = std::chrono::steady_clock::now();
        while (!heard && std::chrono::steady_clock::now() - start < wall) {
            step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (heard) {
            EXPECT_EQ(GlobalVars::internetConnected, *heard);
        }
        return heard;
    }
};

TEST_F(ServiceExtrasTest, TheReachabilityProbeSetsInternetConnectedFromWhatTheNetworkAnswers) {
    auto net = std::make_shared<ScriptedNetwork>();
    FrameworkServices::setFetcher(net);
    struct Case {
        int status;  // 0: no answer at all
        bool connected;
    } cases[] = {{200, true}, {503, true}, {404, true}, {0, false}};
    for (const Case& c : cases) {
        std::optional<bool> heard;
        amf->checkInternetConnection([&heard](bool v) { heard = v; });
        EXPECT_EQ(net->urls.back(), GlobalVars::studioWebSiteLink);  // the default address
        step();
        net->answer(c.status);
        ASSERT_TRUE(heard) << c.status;
        EXPECT_EQ(*heard, c.connected) << c.status;
        EXPECT_EQ(GlobalVars::internetConnected, c.connected) << c.status;
        EXPECT_FALSE(amf->probing());
    }

    // A server that never answers: "no connection" once the probe's time is up, and never later.
    GlobalVars::internetConnected = true;
    int calls = 0;
    amf->checkInternetConnection([&calls](bool v) { calls += v ? 100 : 1; }, "https://slow.example/");
    step(static_cast<int>(amfPHP::kProbeTimeoutMs * 60 / 1000) - 1);
    EXPECT_EQ(calls, 0);
    step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(GlobalVars::internetConnected);
    net->answer(200);  // too late: the request was abandoned
    step(10);
    EXPECT_EQ(calls, 1);

    // A newer probe replaces an older one, whose callback is never heard.
    int older = 0, newer = 0;
    amf->checkInternetConnection([&older](bool) { ++older; });
    amf->checkInternetConnection([&newer](bool) { ++newer; });
    net->answer(200);
    EXPECT_EQ(older, 0);
    EXPECT_EQ(newer, 1);

    // A service that goes while its probe is out hears nothing and is not reached.
    amf->checkInternetConnection([&calls](bool) { calls += 1000; });
    root.reset();
    GlobalVars::amf.reset();
    amf.reset();
    net->answer(200);
    step(static_cast<int>(amfPHP::kProbeTimeoutMs * 60 / 1000) + 5);
    EXPECT_EQ(calls, 1);
}

TEST_F(ServiceExtrasTest, OnAMachineWithoutANetworkTheProbeAnswersNoConnectionWithoutHanging) {
    // The real fetcher: addresses that cannot be reached, and one that is not for the web at all.
    for (const std::string& address :
         {std::string("http://127.0.0.1:9/"), GlobalVars::studioWebSiteLink, std::string("file:///etc/passwd")}) {
        const auto start = std::chrono::steady_clock::now();
        const std::optional<bool> heard = probe(address);
        ASSERT_TRUE(heard) << address;
        EXPECT_FALSE(*heard) << address;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << address;
    }
}

TEST_F(ServiceExtrasTest, TheLocalRecordResetClearsSettingsKnightsIndexAndCounter) {
    useProfile("web");
    startRun();
    for (const char* name : {"Aldous", "Berwin", "Cedric"}) {
        GlobalVars::myCharacterObject = newKnight(name);
        amf->saveCharacter();
    }
    ASSERT_EQ(listedIDs().size(), 3u);
    ASSERT_GT(GlobalVars::characterIDCounter, 3);
    // A record beyond the reset's reach, and a stray file, stay.
    ASSERT_TRUE(RecordStore(dir).write(amfPHP::characterRecordName(101), Value::object()));
    writeBytes(dir / "notes.txt", Bytes{'h', 'i'});

    amf->resetLocalRecords();
    EXPECT_TRUE(listedIDs().empty());
    EXPECT_EQ(GlobalVars::characterIDCounter, 1);
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
    for (std::int64_t id = 0; id <= 100; ++id) EXPECT_FALSE(std::filesystem::exists(knightFile(id))) << id;
    EXPECT_TRUE(std::filesystem::exists(knightFile(101)));
    EXPECT_TRUE(std::filesystem::exists(dir / "notes.txt"));
}

TEST_F(ServiceExtrasTest, TheTwoSocialLinksOpenInANewWindow) {
    auto links = std::make_shared<RecordingLinks>();
    amf->setWebLinks(links);
    amf->goToStudioSocialPage();
    amf->goToDeveloperSocialPage();
    EXPECT_EQ(links->opened, (std::vector<std::string>{GlobalVars::studioSocialPageLink + " _blank",
                                                       GlobalVars::developerSocialPageLink + " _blank"}));
}

}  // namespace
}  // namespace gld::saves_test
