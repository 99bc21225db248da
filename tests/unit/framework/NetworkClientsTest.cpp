/*
 * Runs the framework's network clients against a loopback server: the JSON loader, analytics, the
 * image loader and the ZIP store. A test stores bodies under names with put(), starts a request,
 * and then pumps frames until a callback or event has changed a local counter. The callbacks
 * capture those locals by reference and run on the test's thread as frames are stepped, so they
 * need no locks. Fit modes and broken archives are checked directly, without a request.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FrameworkFixture.h"
#include "LoopbackServer.h"
#include "TestPictures.h"
#include "ZipMaker.h"
#include "framework/KitbagExtra.h"
#include "framework/LocalRecord.h"
#include "framework/StringTools.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

namespace gld {
namespace {

class NetworkClientsTest : public FrameworkFixture {
protected:
    // Being a member, it starts before SetUp and stops after TearDown, so the clients are reset
    // while the server is still running.
    LoopbackServer server;
};

TEST_F(NetworkClientsTest, JsonLoaderRetriesCallsBackOnceAndRefusesASecondCaller) {
    server.put("k.json", R"({"name":"Sir Bob"})");
    int calls = 0;
    bool ok = false;
    Value got;
    JSONUtils::timeout(200);  // frame-clock milliseconds: 12 frames
    // This address never answers, so each attempt ends by timeout. The number of attempts isn't
    // set here, and the three counted below come from the loader's state after a reset.
    ASSERT_TRUE(JSONUtils::loadRemoteJSON(server.url("/silent"), [&](bool s, const Value& v) {
        ++calls;
        ok = s;
        got = v;
    }));
    // Refused because the first request is still under way. Its callback would raise the count
    // too, so a count of 1 below shows that it didn't run.
    EXPECT_FALSE(JSONUtils::loadRemoteJSON(server.url("/files/k.json"), [&](bool, const Value&) { ++calls; }));
    EXPECT_TRUE(pumpUntil([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(got.isUndefined());
    EXPECT_EQ(traces.count("attempt failed: timed out"), 3);
    EXPECT_FALSE(JSONUtils::inCall());

    // The callback may start the next request; invalid JSON and a 404 fail once each.
    JSONUtils::timeout(30000);
    JSONUtils::retries(0);  // below 1 counts as 1
    server.put("bad.json", "{nope");
    std::vector<bool> results;
    // The second request is started from inside the first one's callback, so the loader must
    // already count itself free when it calls back. The results therefore arrive as false, then
    // true.
    ASSERT_TRUE(JSONUtils::loadRemoteJSON(server.url("/files/bad.json"), [&](bool s, const Value&) {
        results.push_back(s);
        JSONUtils::loadRemoteJSON(server.url("/files/k.json"), [&](bool s2, const Value& v) {
            results.push_back(s2);
            got = v;
        });
    }));
    EXPECT_TRUE(pumpUntil([&] { return results.size() == 2; }));
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(got.get("name").toString(), "Sir Bob");
    results.clear();
    ASSERT_TRUE(
        JSONUtils::loadRemoteJSON(server.url("/files/none.json"), [&](bool s, const Value&) { results.push_back(s); }));
    EXPECT_TRUE(pumpUntil([&] { return !results.empty(); }));
    // With a single attempt allowed, the 404 must not be asked for again.
    EXPECT_EQ(server.hits("none.json"), 1);
}

TEST_F(NetworkClientsTest, AnHundredMegabyteBodyFailsWithoutBeingKept) {
    server.put("huge.json", std::string(100u << 20, ' '));
    int calls = 0;
    // Starts as true, so the false checked below can only come from the callback.
    bool ok = true;
    JSONUtils::retries(1);
    ASSERT_TRUE(JSONUtils::loadRemoteJSON(server.url("/files/huge.json"), [&](bool s, const Value&) {
        ++calls;
        ok = s;
    }));
    // Allows 20000 frames instead of the usual 3000, as a body of 104857600 bytes takes longer to
    // send.
    EXPECT_TRUE(pumpUntil([&] { return calls > 0; }, 20000));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(traces.saw("larger than allowed"));
}

TEST_F(NetworkClientsTest, AnalyticsHitsCarryEveryFieldAndKeepTheClientId) {
    SKSettings::ANALYTICS_SCHEME = "http";
    SKSettings::ANALYTICS_HOST = server.url("").substr(7);
    SKSettings::APP_NAME = "Galdi mere";
    SKSettings::APP_VERSION = "1.0.0";
    SKSettings::ANALYTICS_TRACKING_ID = "UA-1-2";
    // The tracking id is already set at this point, so it is the missing init() that makes the
    // call fail.
    EXPECT_FALSE(Analytics::trackScreen("Title"));  // before init: nothing sent
    EXPECT_TRUE(traces.saw(
        "Call to trackScreen failed as a tracking id has not been correctly defined in Skellow's config.xml"));
    std::vector<std::map<std::string, std::string>> hits;
    // Set before init() because init() itself sends the session start, which becomes hits[0].
    Analytics::setHitObserver([&](const auto& f) { hits.push_back(f); });
    Analytics::init();
    const std::string id = Analytics::uuid();
    ASSERT_EQ(id.size(), 36u);
    // The hyphens split the id into groups of 8, 4, 4, 4 and 12 characters.
    for (std::size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(id[i], '-');
    EXPECT_TRUE(Analytics::trackSocialMedia());
    EXPECT_TRUE(Analytics::trackEvent("combat", "win"));
    EXPECT_TRUE(Analytics::trackEvent("combat", "win", "boss"));
    EXPECT_FALSE(Analytics::trackEvent("", "win"));
    Analytics::trackEndSession();
    // The session start, the social hit, two events and the session end. The event with an empty
    // category was refused and adds none.
    ASSERT_EQ(hits.size(), 5u);
    const std::map<std::string, std::string> start = {{"v", "1"},           {"tid", "UA-1-2"}, {"cid", id},
                                                      {"an", "Galdi mere"}, {"av", "1.0.0"},   {"t", "timing"},
                                                      {"ni", "1"},          {"sc", "start"}};
    // Compares the whole map, so a field too many fails as well as a missing one.
    EXPECT_EQ(hits[0], start);
    EXPECT_EQ(hits[1].at("sn"), "facebook");
    EXPECT_EQ(hits[1].at("sa"), "postToWall");
    EXPECT_EQ(hits[1].at("st"), "/home");
    // Without a label, neither label nor value is sent; with one, the value goes out as 0.
    EXPECT_EQ(hits[2].count("el"), 0u);
    EXPECT_EQ(hits[2].count("ev"), 0u);
    EXPECT_EQ(hits[3].at("el"), "boss");
    EXPECT_EQ(hits[3].at("ev"), "0");
    EXPECT_EQ(hits[4].at("sc"), "end");
    // Waits for both sides: the server has recorded the bodies, and the client has seen its
    // requests finish.
    EXPECT_TRUE(pumpUntil([&] { return server.posted().size() == 5 && Analytics::pending() == 0; }));
    // The hits go out side by side, so the server may take them in any order.
    const std::vector<std::string> posted = server.posted();
    EXPECT_NE(std::find(posted.begin(), posted.end(), Analytics::encode(start)), posted.end());
    for (const std::string& type : server.contentTypes()) EXPECT_EQ(type, "application/x-www-form-urlencoded");
    // The client id lives in the record named after the escaped application name.
    EXPECT_TRUE(std::filesystem::exists(LocalRecord(StringTools::escape("Galdi mere") + "_GA").file()));
    // The reset drops the state in memory but not the record on disk, so the same id must come
    // from there.
    Analytics::reset();
    Analytics::init();
    EXPECT_EQ(Analytics::uuid(), id);  // a second start reuses it
}

TEST_F(NetworkClientsTest, ImageLoaderFetchesEachAddressOnceAndFits) {
    server.put("p.png", pngBytes(200, 100));
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>();
    int completeA = 0, completeB = 0, progressB = 0;
    a->addEventListener(Event::COMPLETE, [&](Event&) { ++completeA; });
    b->addEventListener(Event::COMPLETE, [&](Event&) { ++completeB; });
    b->addEventListener("progress", [&](Event&) { ++progressB; });
    SmoothImageLoad::imageLoad(server.url("/files/p.png"), a, 100, 100, SmoothImageLoad::CONSTRAIN, false, true);
    // Asks for the same address before any frame has run, so it joins the first request, and the
    // server sees one hit for two targets.
    SmoothImageLoad::imageLoad(server.url("/files/p.png"), b, 40, 40, SmoothImageLoad::CROP_TO_CENTER);
    EXPECT_TRUE(SmoothImageLoad::urlExistsInCue(server.url("/files/p.png")));
    EXPECT_TRUE(pumpUntil([&] { return completeB > 0; }));
    EXPECT_EQ(server.hits("p.png"), 1);
    EXPECT_EQ(completeA, 1);
    EXPECT_EQ(progressB, 0);
    auto* imgA = dynamic_cast<Image*>(a->getChildAt(0).get());
    ASSERT_NE(imgA, nullptr);
    // The picture is 200 by 100 and the box 100 by 100; the smaller ratio, 100 / 200, sets both
    // scales.
    EXPECT_NEAR(imgA->scaleX(), 0.5, 1e-9);  // twice the box: half size
    auto* imgB = dynamic_cast<Image*>(b->getChildAt(0).get());
    ASSERT_NE(imgB, nullptr);
    // Cropping cuts the pixels themselves, so the texture is as wide as the box.
    EXPECT_EQ(imgB->texture()->width(), 40);
    EXPECT_TRUE(SmoothImageLoad::existsInCache(server.url("/files/p.png")));
    EXPECT_FALSE(SmoothImageLoad::hasCue());

    // The server delivers this body normally; it is the decoding that fails, which the target
    // hears as ioError, and no child is added.
    server.put("junk.png", "not a picture");
    auto c = std::make_shared<Sprite>();
    int errors = 0;
    c->addEventListener("ioError", [&](Event&) { ++errors; });
    SmoothImageLoad::imageLoad(server.url("/files/junk.png"), c);
    EXPECT_TRUE(pumpUntil([&] { return errors > 0; }));
    EXPECT_EQ(c->numChildren(), 0);
}

TEST_F(NetworkClientsTest, FitModesFollowTheirRules) {
    const Bitmap pic(200, 100, 0xffffffffu);
    // Each case gives a mode and a box, then the expected scales and pixel size for the 200 by 100
    // picture. CONSTRAIN never enlarges, so a 400 by 400 box keeps scale 1, and a side of 0 sets
    // no limit: width 100 alone gives 0.5. STRETCH scales each side by itself, 150 / 200 and 50 /
    // 100. EXACT takes a 0 literally, so the height scale becomes 0. Cropping leaves the scale at
    // 1 and shrinks the pixels.
    struct Case {
        std::string_view mode;
        double w, h, sx, sy;
        int px, py;
    } cases[] = {
        {SmoothImageLoad::CONSTRAIN, 400, 400, 1, 1, 200, 100},
        {SmoothImageLoad::CONSTRAIN, 100, 0, 0.5, 0.5, 200, 100},
        {SmoothImageLoad::STRETCH, 150, 50, 0.75, 0.5, 200, 100},
        {SmoothImageLoad::EXACT, 20, 0, 0.1, 0, 200, 100},
        {SmoothImageLoad::CROP_TO_TOP_LEFT, 50, 50, 1, 1, 50, 50},
        {SmoothImageLoad::CONSTRAIN, 0, 0, 1, 1, 200, 100},
    };
    for (const Case& c : cases) {
        const SmoothImageLoad::Fitted f = SmoothImageLoad::fit(pic, c.w, c.h, c.mode);
        EXPECT_NEAR(f.scaleX, c.sx, 1e-9) << c.mode << c.w;
        EXPECT_NEAR(f.scaleY, c.sy, 1e-9) << c.mode << c.w;
        EXPECT_EQ(f.pixels.width, c.px) << c.mode;
        EXPECT_EQ(f.pixels.height, c.py) << c.mode;
    }
}

TEST_F(NetworkClientsTest, KillCueCancelsEveryWaitingTargetAndRemovalDropsOne) {
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>();
    auto holder = std::make_shared<Sprite>();
    // Only b gets a parent, since it is b that is later removed from one.
    holder->addChild(b);
    int cancelled = 0, completed = 0;
    for (auto& t : {a, b}) {
        t->addEventListener(SmoothImageLoad::CANCEL_LOAD, [&](Event&) { ++cancelled; });
        t->addEventListener(Event::COMPLETE, [&](Event&) { ++completed; });
    }
    // The silent address keeps every request waiting, so none can complete before the cancelling.
    SmoothImageLoad::imageLoad(server.url("/silent"), a);
    for (int i = 0; i < 3; ++i) SmoothImageLoad::imageLoad(server.url("/silent"), b);
    b->removeFromParent();  // one of its three waiting requests goes
    frames(5);
    SmoothImageLoad::killCue();
    // One request for a and three for b make four; the removal took one, so three targets hear the
    // cancel event.
    EXPECT_EQ(cancelled, 3);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(SmoothImageLoad::hasCue());
}

TEST_F(NetworkClientsTest, HostileArchivesFailTheirLoadWithoutCrashingOrWriting) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // One entry of 60 MiB of zero bytes, which the reader must refuse.
    const std::string bomb = makeZip({{"a.mp3", std::string(60u << 20, '\0')}});
    const std::string climbing = makeZip({{"../../escape.mp3", "x"}, {"ok.mp3", "y"}});
    const std::string good = makeZip({{"a.mp3", "abc"}});
    // Half an archive lacks the directory that a ZIP file keeps at its end. The last case begins
    // with a genuine ZIP entry signature, so a look at the first four bytes alone would accept it.
    Case cases[] = {{"bomb", bomb}, {"truncated", good.substr(0, good.size() / 2)}, {"garbage", "PK\x03\x04junk"}};
    for (Case& c : cases) {
        auto reader = std::make_shared<ZipReader>();
        reader->open(c.bytes);
        // open() works on bytes in memory and settles the outcome before it returns, so no frames
        // are needed.
        EXPECT_TRUE(reader->failed()) << c.what;
    }
    auto store = std::make_shared<KitbagExtra>();
    auto reader = std::make_shared<ZipReader>();
    reader->open(climbing);
    store->addZip(reader);
    // The bad name costs only its own entry; the other one in the same archive is kept.
    EXPECT_EQ(store->listLibraryItems(), std::vector<std::string>{"ok.mp3"});
    EXPECT_FALSE(std::filesystem::exists("escape.mp3"));
    EXPECT_FALSE(std::filesystem::exists("../../escape.mp3"));
    EXPECT_TRUE(traces.saw("its name leaves its folder"));
}

TEST_F(NetworkClientsTest, ZipStoreKeepsArchiveOrderAndCompletesOnceAfterTheLast) {
    server.put("one.zip", makeZip({{"a.png", pngBytes(2, 2)}, {"b.mp3", "bb"}}));
    server.put("two.zip", makeZip({{"c.mp3", "cc"}, {"d.PNG", pngBytes(3, 3)}, {"e.pNg", pngBytes(3, 3)}}));
    auto store = std::make_shared<KitbagExtra>();
    // Endings are matched by exact case. Both ".png" and ".PNG" are registered, so e.pNg matches
    // neither and is missing from the list below.
    store->formatAsBitmapData(".png");
    store->formatAsBitmapData(".PNG");
    int completions = 0;
    store->addCompleteListener([&] { ++completions; });
    auto r1 = std::make_shared<ZipReader>(), r2 = std::make_shared<ZipReader>();
    // The 30 ms pause is meant to let the second archive arrive first, while the list must still
    // follow the order of the addZip() calls.
    r1->load(server.url("/delay/30/one.zip"));
    r2->load(server.url("/files/two.zip"));
    store->addZip(r1);
    store->addZip(r2);
    EXPECT_TRUE(pumpUntil([&] { return completions > 0; }));
    // Extra frames give a wrong second completion the time to show itself.
    frames(3);
    EXPECT_EQ(completions, 1);
    // Pictures are listed before sounds, and each group keeps the order of the archives.
    EXPECT_EQ(store->listLibraryItems(), (std::vector<std::string>{"a.png", "d.PNG", "b.mp3", "c.mp3"}));
    auto bare = std::make_shared<KitbagExtra>();  // no endings registered: only the sounds
    auto r3 = std::make_shared<ZipReader>();
    r3->open(makeZip({{"a.png", pngBytes(2, 2)}, {"b.mp3", "bb"}}));
    bare->addZip(r3);
    EXPECT_EQ(bare->listLibraryItems(), std::vector<std::string>{"b.mp3"});
    // The reader was already open when it was added, so the store completes without a single
    // frame.
    EXPECT_EQ(bare->completions(), 1);
}

}  // namespace
}  // namespace gld
