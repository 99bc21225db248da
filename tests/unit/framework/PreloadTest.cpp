/*
 * Boots the framework against a loopback HTTP server and checks what the preload fetches, reports
 * and shows. A typical test puts bodies on the server, builds a configuration whose asset URLs
 * point back at it, boots through a shared helper and pumps frames until the completion counter
 * moves. Loading advances with the frames, so nothing can be asserted about it before they are
 * pumped. The asset records, the preload bar and the report are reached through static calls, so
 * they are state shared with the running boot. Later tests take assets back out by id, by linkage
 * or by both, including images and sounds from zips.
 */
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "LoopbackServer.h"
#include "TestPictures.h"
#include "TestSounds.h"
#include "ZipMaker.h"
#include "framework/GenericPreloader.h"
#include "framework/KitbagExtra.h"
#include "framework/SKConfig.h"
#include "framework/Skellow.h"
#include "framework/XMLLoader.h"
#include "platform/audio/MixerAudioDevice.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/values/Value.h"

namespace gld {
namespace {

// Gives the tests a server and a root sprite that is already on the stage, because the boot is
// handed that root and hangs its default bar on it.
class PreloadTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        root = std::make_shared<Sprite>();
        stage->addChild(root);
    }
    // The assets text is pasted in as raw XML, so callers can join several asset elements, and
    // their order in the string is the file order that the load tests rely on.
    std::shared_ptr<pugi::xml_document> config(const std::string& assets) {
        return XMLLoader::parse("<data><application name=\"T\" version=\"2\"/>" + assets + "</data>");
    }
    // The label is derived from the id, so "a" gets "a label". The extra text goes in unescaped as
    // further attributes, such as postload="true".
    std::string asset(const std::string& id, const std::string& path, const std::string& extra = "") {
        return "<asset id=\"" + id + "\" label=\"" + id + " label\" url=\"" + server.url(path) + "\" " + extra + "/>";
    }
    // A bar of our own that records what the preload writes into it.
    std::shared_ptr<Sprite> recordingBar() {
        // The children are told apart by the names "bar", "copy" and "label". The label starts as
        // LOADING so that a test can see the moment the preload first overwrites it.
        auto bar = std::make_shared<Sprite>();
        auto fill = std::make_shared<Sprite>();
        fill->setName("bar");
        bar->addChild(fill);
        auto copy = std::make_shared<TextField>(100, 20);
        copy->setName("copy");
        bar->addChild(copy);
        auto label = std::make_shared<TextField>(100, 20, "LOADING");
        label->setName("label");
        bar->addChild(label);
        return bar;
    }
    // The completion callback holds a reference to the caller's counter, so that counter must
    // outlive the boot. Callers keep the returned pointer for the length of the test, and a null
    // bar asks for the default one.
    std::shared_ptr<Skellow> boot(std::shared_ptr<pugi::xml_document> cfg, int& completions,
                                  std::shared_ptr<DisplayObject> bar = nullptr) {
        auto s = std::make_shared<Skellow>(std::move(cfg));
        EXPECT_TRUE(s->init(
            root, [&completions] { ++completions; }, std::move(bar)));
        return s;
    }

    LoopbackServer server;
    std::shared_ptr<Sprite> root;
};

TEST_F(PreloadTest, BootLoadsConfiguredAssetsInFileOrderThenDetectsTheDeviceAndCallsBackOnce) {
    server.put("doc.xml", "<doc><item/></doc>");
    server.put("data.json", R"({"knights":[1,2,3]})");
    server.put("lib.swf", clipLibrary());
    // A tween of the process-wide queue made before the boot: the root's frames move it one tick
    // each, from the first frame on.
    Value counter = Value::object();
    // The target and the duration are both a million, far beyond the frames pumped here, so the
    // tween is still running when its ticks are counted.
    counter.set("n", 0);
    auto tween = BTween::create(counter, 1e6);
    tween->animate("n", 1e6);
    int ticks = 0;
    tween->onTween = [&ticks] { ++ticks; };
    tween->start();
    int done = 0;
    // The "later" asset sits between two ordinary ones and has no body on the server, so a boot
    // that wrongly fetched it would show up in the hit count.
    auto s = boot(config(asset("lib", "/files/lib.swf") + asset("doc", "/files/doc.xml") +
                         asset("later", "/files/none.xml", "postload=\"true\"") + asset("data", "/files/data.json")),
                  done);
    EXPECT_TRUE(traces.has("[Skellow] Skellow: Launching..."));
    frames(2);
    EXPECT_EQ(Preload::bar(), nullptr);  // the preload starts on the third frame
    frames(1);
    ASSERT_NE(Preload::bar(), nullptr);
    EXPECT_EQ(Preload::bar()->parent(), root.get());  // the default bar, centred on the stage
    EXPECT_DOUBLE_EQ(Preload::bar()->x(), (Stage::kWidth - GenericPreloader::kFrameWidth) / 2);
    EXPECT_TRUE(pumpUntil([&] { return done > 0; }));
    // The extra frames give a second completion call the chance to happen before the count is
    // checked.
    frames(5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ticks, Loop::main().displayFrames());  // one tick a frame, from the start
    EXPECT_EQ(tween->frame_counter(), ticks);
    EXPECT_TRUE(s->booted());
    EXPECT_FALSE(Profiles::CURRENT_DEVICE().empty());
    EXPECT_EQ(root->numChildren(), 0);  // the bar has gone
    // The success traces give the real load order: lib, doc, data. The postload asset leaves no
    // gap or entry between doc and data.
    std::vector<std::string> order;
    for (const std::string& l : traces.lines)
        if (l.find("loaded successfully") != std::string::npos) order.push_back(l);
    EXPECT_EQ(order, (std::vector<std::string>{"[Skellow] SKAsset: Asset lib loaded successfully",
                                               "[Skellow] SKAsset: Asset doc loaded successfully",
                                               "[Skellow] SKAsset: Asset data loaded successfully"}));
    // A postload asset has a record from the configuration but stays unloaded, and the server was
    // never asked for it.
    EXPECT_FALSE(SKAsset::getAssetRecord("later")->loaded());
    EXPECT_EQ(server.hits("none.xml"), 0);
    EXPECT_EQ(Skellow::getAsset("doc").kind, SKAssetItem::Kind::Xml);
    EXPECT_EQ(Skellow::getAsset("data").json.get("knights").length(), 3u);
    const SKAssetItem shield = Skellow::getAsset("lib", "Shield");
    ASSERT_EQ(shield.kind, SKAssetItem::Kind::Clip);
    EXPECT_NEAR(shield.clip->bounds().width, 20, 0.5);
    // With a blank id the linkage is looked up across the loaded assets, so Banner is found
    // without naming lib.
    EXPECT_EQ(Skellow::getAsset("", "Banner").kind, SKAssetItem::Kind::Clip);
    // A miss yields an item that tests false and leaves a trace, so callers must check the item
    // before using its clip.
    EXPECT_FALSE(Skellow::getAsset("lib", "Dragon"));
    EXPECT_TRUE(
        traces.has("[Skellow] SKAsset: Retrieval of asset 'lib', linkage 'Dragon' failed. Could not be found."));
    EXPECT_FALSE(Skellow::getAsset("doc", "x"));
    EXPECT_TRUE(traces.saw("Asset type is 'xml' and does not handle linkage values."));
    EXPECT_FALSE(Skellow::getAsset());
    EXPECT_TRUE(traces.saw("Retrieval of asset failed as id and linkage parameters were left as blank"));
    // A blank id with an unmatched sound name also tests false, but without the linkage trace.
    EXPECT_FALSE(Skellow::getAsset("", "song.mp3"));
    EXPECT_FALSE(traces.saw("Retrieval of linkage 'song.mp3'"));

    // The first boot is still held in s, so the refusal is tested against a live root.
    auto second = std::make_shared<Skellow>();
    EXPECT_FALSE(second->init(root, [] {}));  // one root at a time
    EXPECT_TRUE(traces.saw("init refused"));
}

TEST_F(PreloadTest, FailuresOfEveryKindAreReportedAndTheBootStillCompletes) {
    // The length is given because the text contains zero bytes: built from the pointer alone, the
    // string would stop after five bytes instead of holding eight.
    server.put("movie.swf", std::string("FWS\x09\x10\x00\x00\x00", 8));  // a compiled movie: never run
    server.put("false.json", "false");
    server.put("broken.json", "{\"a\":");
    server.put("bad.xml", "<doc><unclosed></doc>");
    int done = 0;
    // The failures differ in kind: no such file, a refused movie, an unknown extension, broken
    // JSON, broken XML and a server error. The last URL has no extension, so its type is stated in
    // the configuration. The "off" asset is the one that should load.
    auto root0 = boot(config(asset("missing", "/files/nothing.xml") + asset("movie", "/files/movie.swf") +
                             asset("mystery", "/files/thing.bin") + asset("off", "/files/false.json") +
                             asset("broken", "/files/broken.json") + asset("bad", "/files/bad.xml") +
                             asset("refused", "/status/500", "type=\"xml\"")),
                      done);
    ASSERT_TRUE(pumpUntil([&] { return done > 0; }));
    // Failed ids come in configuration order, and "off" is absent between "mystery" and "broken".
    EXPECT_EQ(Preload::report().failedAssets,
              (std::vector<std::string>{"missing", "movie", "mystery", "broken", "bad", "refused"}));
    EXPECT_TRUE(traces.saw("Error loading asset."));
    EXPECT_TRUE(traces.saw("asset movie refused", "never loaded as code"));
    // A document of false is loaded, not taken up again.
    EXPECT_TRUE(SKAsset::getAssetRecord("off")->loaded());
    EXPECT_EQ(Skellow::getAsset("off").json.kind(), Value::Kind::Bool);
    // If the loaded state were judged by the value, false would look like "not loaded yet" and be
    // fetched again. Ten more frames would expose that as a second hit.
    frames(10);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(server.hits("false.json"), 1);
}

TEST_F(PreloadTest, TheBarShowsEachAssetsOwnLabelAndPercentage) {
    server.put("a.xml", "<a/>");
    server.put("b.xml", "<b/>");
    auto bar = recordingBar();
    stage->addChild(bar);  // a bar already on a stage stays where it is
    bar->setPosition(5, 7);
    std::vector<std::string> labels, copies;
    // The texts are sampled once a frame and stored when they differ from the last entry, so a
    // text that stays for many frames gives one entry and the lists read as a sequence of changes.
    stage->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        auto* label = dynamic_cast<TextField*>(bar->getChildByName("label").get());
        auto* copy = dynamic_cast<TextField*>(bar->getChildByName("copy").get());
        if (labels.empty() || labels.back() != label->text()) labels.push_back(label->text());
        if (copies.empty() || copies.back() != copy->text()) copies.push_back(copy->text());
    });
    int done = 0;
    // The delayed answers keep a load in progress while frames run, so its first texts can be
    // sampled. Asset b is written by hand because the helper would give it a label.
    auto root0 =
        boot(config(asset("a", "/delay/40/a.xml") + "<asset id=\"b\" url=\"" + server.url("/delay/40/b.xml") + "\"/>"),
             done, bar);
    ASSERT_TRUE(pumpUntil([&] { return done > 0; }));
    EXPECT_EQ(bar->x(), 5);
    // The label "a label" is shown in upper case, and b, having none, clears the text instead of
    // keeping the one from a.
    EXPECT_EQ(labels, (std::vector<std::string>{"LOADING", "A LABEL", ""}));
    // This must stop the test when it fails, since the next lines index up to entry 2. Entry 0 is
    // the text from before the first write.
    ASSERT_GE(copies.size(), 3u);
    EXPECT_EQ(copies[1], "100%");  // the application's own file, then each asset from 0 %
    EXPECT_EQ(copies[2], "0%");
}

TEST_F(PreloadTest, AnUnreadableConfigurationCountsAsEmpty) {
    int done = 0;
    auto s = std::make_shared<Skellow>();
    // No document is passed in, so the configuration has to be found through this setting, which
    // must be changed before init.
    SKSettings::LIVE_EXTENSION = "no-such-folder/";
    s->init(root, [&done] { ++done; });
    ASSERT_TRUE(pumpUntil([&] { return done > 0; }));
    // The boot completes with no assets, so this flag is what tells an unreadable configuration
    // from an empty one.
    EXPECT_FALSE(Preload::report().configurationRead);
    EXPECT_TRUE(traces.saw("the configuration could not be read"));
    EXPECT_EQ(SKAsset::getNumAssets(), 0);
}

TEST_F(PreloadTest, PostLoadsReloadSkipUnknownIdsAndCallBackAtOnceWhenEmpty) {
    server.put("a.xml", "<a/>");
    // The records are filled directly from text, without a boot. The root element is called d
    // here, so the parser does not depend on the name data.
    ASSERT_TRUE(SKConfig::parseText("<d>" + asset("a", "/files/a.xml", "postload=\"true\"") + "</d>"));
    int calls = 0;
    // No frame is pumped before the check, so the callback must run inside the call itself.
    Skellow::loadLibrary({}, [&calls] { ++calls; });
    EXPECT_EQ(calls, 1);
    // Dropping the unknown id leaves an empty list, which ends the same way as the call above,
    // with no bar put up.
    Skellow::loadLibrary({"ghost"}, [&calls] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Preload::bar(), nullptr);
    EXPECT_TRUE(
        traces.has("[Skellow] Preload: Postload of asset id 'ghost' failed as it was not found in Skellow config.xml"));
    // Two calls were counted before the loop, so round 1 waits for 3 and round 2 for 4. The
    // unknown id beside a good one must not hold up the callback.
    for (int round = 1; round <= 2; ++round) {
        Skellow::loadLibrary({"a", "ghost"}, [&calls] { ++calls; });
        ASSERT_TRUE(pumpUntil([&] { return calls == 2 + round; }));
        EXPECT_TRUE(SKAsset::getAssetRecord("a")->loaded());
    }
    EXPECT_EQ(server.hits("a.xml"), 2);  // a loaded asset loads again
}

TEST_F(PreloadTest, ZipAssetsSplitIntoImagesClipsAndSoundsAndHandOutCopies) {
    // Five entries go in and three are listed: notes.txt has no handled type, and odd.Png is left
    // out because the extension is matched with its case.
    server.put("pack.zip", makeZip({{"art/pic.png", pngBytes(4, 3)},
                                    {"lib.swf", clipLibrary()},
                                    {"tune.mp3", std::string(2000, '\x55')},
                                    {"notes.txt", "hello"},
                                    {"art/odd.Png", pngBytes(2, 2)}}));
    // The .3rd extension is read as a zip too. Its picture has the same entry name but is 9 by 9,
    // so the width shows which archive answered.
    server.put("other.3rd", makeZip({{"art/pic.png", pngBytes(9, 9)}}));
    int done = 0;
    auto root0 = boot(config(asset("pack", "/files/pack.zip") + asset("other", "/files/other.3rd")), done);
    ASSERT_TRUE(pumpUntil([&] { return done > 0; }));
    EXPECT_EQ(SKAsset::listAssetsInLibrary("pack"), (std::vector<std::string>{"art/pic.png", "lib.swf", "tune.mp3"}));
    const SKAssetItem pic = Skellow::getAsset("", "art/pic.png");  // the earlier asset wins
    ASSERT_EQ(pic.kind, SKAssetItem::Kind::Image);
    EXPECT_EQ(pic.image->width, 4);
    SKAssetItem again = Skellow::getAsset("pack", "art/pic.png");
    // Clearing a pixel of one copy and fetching again proves that callers cannot alter the stored
    // image.
    again.image->set(0, 0, 0);
    EXPECT_NE(Skellow::getAsset("pack", "art/pic.png").image->at(0, 0), 0u);  // a copy each time
    EXPECT_EQ(Skellow::getAsset("pack", "lib.swf").kind, SKAssetItem::Kind::Clip);
    // An id without a linkage hands out the whole store, from which entries can be taken directly.
    EXPECT_EQ(Skellow::getAsset("pack").kind, SKAssetItem::Kind::Store);
    EXPECT_FALSE(Skellow::getAsset("pack", "notes.txt"));
    auto store = Skellow::getAsset("pack").store;
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getSoundData("tune.mp3")->size(), 2000u);  // the store keeps a sound's bytes
    // The lookup has two levels: the entry name inside the zip, then the linkage inside that
    // library.
    EXPECT_TRUE(store->getDefinition("lib.swf", "Shield"));
    EXPECT_FALSE(store->getDefinition("lib.swf", "Dragon"));
    EXPECT_TRUE(traces.saw("ReferenceError", "Dragon"));
}

TEST_F(PreloadTest, ZipSoundsComeBackDecodedForTheMixerAndPlayInFullEachTimeTheyAreTaken) {
    auto mixer = MixerAudioDevice::open();  // SDL's dummy driver: the mixer runs without a sound card
    ASSERT_TRUE(mixer);
    // The mixer reads what the bytes are, not what the entry is called.
    server.put("pack.zip", makeZip({{"fanfare.mp3", wavBytes(150)}, {"noise.mp3", std::string(2000, '\x55')}}));
    int done = 0;
    auto root0 = boot(config(asset("pack", "/files/pack.zip")), done);
    ASSERT_TRUE(pumpUntil([&] { return done > 0; }));

    // Both lookup routes are taken, by id and by blank id, because both have to return a decoded
    // sound.
    const SKAssetItem byId = Skellow::getAsset("pack", "fanfare.mp3"), byName = Skellow::getAsset("", "fanfare.mp3");
    for (const SKAssetItem* item : {&byId, &byName}) {
        ASSERT_EQ(item->kind, SKAssetItem::Kind::Sound);
        ASSERT_TRUE(item->sound);
        EXPECT_NEAR(item->sound->durationMs(), 150, 2);
    }
    EXPECT_NE(byId.sound, byName.sound);  // a new sound each time
    for (const SKAssetItem* item : {&byId, &byName}) {
        const auto start = std::chrono::steady_clock::now();
        const PlayHandle h = mixer->play(*item->sound, 1);
        ASSERT_TRUE(mixer->isPlaying(h));
        // The five second limit keeps a sound that never ends from hanging the test; the check
        // after the loop then fails instead.
        while (mixer->isPlaying(h) && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_FALSE(mixer->isPlaying(h));
        // Played from the first sample to the last: about as long as the sound.
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(75));
    }

    EXPECT_FALSE(Skellow::getAsset("pack", "noise.mp3"));  // bytes no decoder reads
    EXPECT_TRUE(traces.saw("Retrieval of sound 'noise.mp3' failed"));
    // Decoding happens when the sound is taken and needs an open mixer, so an entry that worked a
    // moment ago now fails with its own message.
    mixer.reset();
    EXPECT_FALSE(Skellow::getAsset("pack", "fanfare.mp3"));
    EXPECT_TRUE(traces.saw("Retrieval of sound 'fanfare.mp3' failed: no mixer device is open"));
}

}  // namespace
}  // namespace gld
