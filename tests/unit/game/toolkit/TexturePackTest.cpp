/*
 * Checks the registry of texture packs and the pictures made from them. A clip, a bitmap or
 * several sequences become a pack with one texture, and an atlas or offset then gives images and
 * movie clips their region and pivot. The registry is shared static state keyed by pool and
 * sequence, and packs made from clips enter it. Images and clips share ownership of the texture,
 * so it can outlive its pack. Some tests also depend on static switches, for the GPU context and
 * for compressed upload, that must be set before a pack is created.
 */
#include <gtest/gtest.h>

#include "FakeClip.h"
#include "ToolkitTestSupport.h"
#include "game/compressedtexture/JxrCodec.h"
#include "game/toolkit/TextureContextError.h"
#include "game/toolkit/TexturePack.h"

namespace gld {
namespace {

using testing::FakeClip;
using testing::Frames;
using testing::PackTest;
using testing::TraceCapture;

std::shared_ptr<TexturePack> pack(std::string pool, std::string sequence) {
    auto tp = std::make_shared<TexturePack>();
    tp->pool = std::move(pool);
    tp->sequence = std::move(sequence);
    return tp;
}

using TexturePackRegistry = PackTest;

TEST_F(TexturePackRegistry, LookupRules) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> offered;
        std::string pool, sequence;
        int expected;  // index into offered, -1 for none
    };
    // Order matters in the third case: the pack with the empty sequence is offered while the pool
    // is still empty, since a later offer would be refused.
    const Case cases[] = {
        {"exact key", {{"P", "a"}, {"P", "b"}}, "P", "b", 1},
        {"empty sequence gives the pool's first", {{"P", "a"}, {"P", "b"}}, "P", "", 0},
        {"an empty-sequence pack wins for the empty sequence", {{"P", ""}, {"P", "a"}, {"P", "b"}}, "P", "", 0},
        {"unknown sequence", {{"P", "a"}}, "P", "z", -1},
        {"unknown pool", {{"P", "a"}}, "Q", "", -1},
        {"pools are case-sensitive", {{"Pool", "a"}}, "pool", "a", -1},
        {"sequences are case-sensitive", {{"P", "Seq"}}, "P", "seq", -1},
    };
    for (const Case& c : cases) {
        // Every case needs an empty registry, as packs left from the case before would change what
        // a pool's first pack is.
        TexturePack::deleteAllTexturePacks();
        std::vector<std::shared_ptr<TexturePack>> made;
        for (const auto& [p, s] : c.offered) {
            made.push_back(pack(p, s));
            TexturePack::addTexturePack(made.back());
        }
        const auto found = TexturePack::getTexturePack(c.pool, c.sequence);
        if (c.expected < 0) {
            EXPECT_EQ(found, nullptr) << c.what;
        } else {
            // Pointers are compared, so the very pack that was offered must come back, not one
            // with an equal key.
            EXPECT_EQ(found, made[static_cast<std::size_t>(c.expected)]) << c.what;
        }
    }
}

TEST_F(TexturePackRegistry, TheFirstPackOfAKeyWins) {
    auto first = pack("P", "a");
    auto second = pack("P", "a");
    EXPECT_TRUE(TexturePack::addTexturePack(first));
    EXPECT_FALSE(TexturePack::addTexturePack(second));
    EXPECT_EQ(TexturePack::getTexturePack("P", "a"), first);
    // An empty sequence offered after the pool holds a pack is not registered.
    EXPECT_FALSE(TexturePack::addTexturePack(pack("P", "")));
    EXPECT_EQ(TexturePack::registeredCount(), 1u);
    // The registry keeps no share of a pack it refused.
    std::weak_ptr<TexturePack> refused = second;
    // This drops the test's own share; if the registry had kept one, the weak pointer would still
    // be alive.
    second.reset();
    EXPECT_TRUE(refused.expired());
}

TEST_F(TexturePackRegistry, DeletingAPoolOrAKey) {
    for (auto [p, s] : {std::pair{"P", "a"}, {"P", "b"}, {"Q", "a"}, {"p", "a"}})
        TexturePack::addTexturePack(pack(p, s));
    TexturePack::deleteTexturePack("P", "b");
    EXPECT_EQ(TexturePack::getTexturePack("P", "b"), nullptr);
    EXPECT_NE(TexturePack::getTexturePack("P", "a"), nullptr);
    TexturePack::deleteTexturePack("P");
    // Deleting by pool alone removes all its sequences. The pool named with a small p is a
    // different one and stays.
    EXPECT_EQ(TexturePack::getTexturePack("P"), nullptr);
    EXPECT_NE(TexturePack::getTexturePack("Q", "a"), nullptr);
    EXPECT_NE(TexturePack::getTexturePack("p", "a"), nullptr);
    // Keys that are not there are no error.
    TexturePack::deleteTexturePack("nobody", "x");
    TexturePack::deleteTexturePack("nobody");
    EXPECT_EQ(TexturePack::registeredCount(), 2u);
}

TEST_F(TexturePackRegistry, TracesOneLinePerPack) {
    for (auto [p, s] : {std::pair{"P", "a"}, {"P", "b"}, {"Q", ""}}) TexturePack::addTexturePack(pack(p, s));
    TraceCapture trace;
    EXPECT_EQ(TexturePack::traceAllTexturePacks("P"), 2);
    EXPECT_EQ(trace.lines,
              (std::vector<std::string>{"TEXTURE PACK - POOL: P , SEQ: a", "TEXTURE PACK - POOL: P , SEQ: b"}));
    // Without a pool the call covers every pack, including the one whose sequence is empty.
    EXPECT_EQ(TexturePack::traceAllTexturePacks(), 3);
    TexturePack::deleteAllTexturePacks();
    EXPECT_EQ(TexturePack::traceAllTexturePacks(), 0);
}

TEST_F(TexturePackRegistry, DeletedPoolsFreeTheirTexturesOnceTheLastImageIsGone) {
    // Counts are taken relative to this value, so sources alive before the test don't matter.
    const auto before = TextureSource::liveCount();
    FakeClip clip(Frames{{{0, 0, 10, 10}}, {{0, 0, 12, 12}}});
    // The returned pack is dropped at once and only the registry keeps it; the image takes its own
    // share of the texture.
    auto image = TexturePack::createFromMovieClip(clip, "Screen", "picture")->getImage();
    auto movie = TexturePack::getTexturePack("Screen", "picture")->getMovieClip();
    TexturePack::createFromMovieClip(clip, "Screen", "other");
    EXPECT_EQ(TextureSource::liveCount(), before + 2);
    TexturePack::deleteTexturePack("Screen");
    // One sheet is still shown by the image and the clip; the other has gone.
    EXPECT_EQ(TextureSource::liveCount(), before + 1);
    image.reset();
    // The movie clip shows the same sheet, so letting the image go frees nothing yet.
    EXPECT_EQ(TextureSource::liveCount(), before + 1);
    movie.reset();
    EXPECT_EQ(TextureSource::liveCount(), before);
}

TEST_F(TexturePackRegistry, AfterDeletionTheSameKeyDrawsAfresh) {
    FakeClip clip(Frames{{{0, 0, 10, 10}, 0xffff0000}});
    TexturePack::createFromMovieClip(clip, "P", "s");
    FakeClip other(Frames{{{0, 0, 10, 10}, 0xff00ff00}});
    TexturePack::deleteTexturePack("P", "s");
    auto tp = TexturePack::createFromMovieClip(other, "P", "s");
    EXPECT_EQ(TexturePack::getTexturePack("P", "s"), tp);
    // The pad puts the square at 5 to 15, so (8, 8) is inside it. Green can only come from the
    // second clip, which shows that no earlier sheet was reused.
    EXPECT_EQ(testing::shownPixel(*tp->getImage()->texture(), 8, 8), 0xff00ff00u);
}

TEST_F(TexturePackRegistry, ASheetIsDrawnOnlyWhenItsPixelsAreFirstShown) {
    FakeClip clip(Frames{{{0, 0, 10, 10}, 0xff00ff00}, {{0, 0, 6, 6}, 0xff0000ff}});
    // Drawing can only be put off when the clip can be copied, so this must be set before the pack
    // is made.
    clip.copyable = true;
    auto tp = TexturePack::createFromMovieClip(clip, "P", "later");
    auto second = tp->getImage(false, 1);
    EXPECT_EQ(second->width(), 20);  // 10 and a pad of 5 on each side
    ASSERT_TRUE(tp->texture);
    EXPECT_FALSE(tp->texture->source()->painted());
    EXPECT_EQ(*clip.allDraws, 0);
    // Reading a pixel is what triggers the drawing. Up to here the image had its size from the
    // measured cell alone.
    EXPECT_EQ(testing::shownPixel(*second->texture(), 7, 7), 0xff0000ffu);
    // With the pad taken off this is clip point (7, 7), which only the larger first frame covers,
    // so the two frames can't be confused.
    EXPECT_EQ(testing::shownPixel(*tp->getImage(false, 0)->texture(), 12, 12), 0xff00ff00u);
    // One draw for each frame: the second read used the sheet that was already painted.
    EXPECT_EQ(*clip.allDraws, 2);
}

using TexturePackPictures = PackTest;

TEST_F(TexturePackPictures, FiveFramesGiveFiveImagesAndAFiveFrameClip) {
    std::vector<FakeClip::Frame> frames;
    // Each frame gets its number plus one as its colour, so the pixel checks below also prove the
    // order of the frames.
    for (std::uint32_t i = 0; i < 5; ++i) frames.push_back({{0, 0, 10, 10}, 0xff000000u | (i + 1)});
    FakeClip clip(frames);
    auto tp = TexturePack::createFromMovieClip(clip, "P", "five");
    for (int f = 0; f < 5; ++f) {
        auto image = tp->getImage(false, f);
        EXPECT_EQ(testing::shownPixel(*image->texture(), 7, 7), 0xff000000u | static_cast<std::uint32_t>(f + 1)) << f;
        EXPECT_EQ(image->name(), "P_five");
    }
    // Frame numbers start at 0, so 5 is one past the end. An unknown sequence name fails in the
    // same way instead of giving an empty image.
    EXPECT_THROW(tp->getImage(false, 5), std::out_of_range);
    EXPECT_THROW(tp->getImage(false, 0, "nothing"), std::out_of_range);
    auto movie = tp->getMovieClip();
    EXPECT_EQ(movie->numFrames(), 5);
    EXPECT_DOUBLE_EQ(movie->fps(), 30);
    EXPECT_EQ(testing::shownPixel(*movie->getFrameTexture(4), 7, 7), 0xff000005u);
    EXPECT_EQ(tp->getTextures().size(), 5u);
    // The sheet is freed on import: only the texture, the atlas and the offset remain.
    EXPECT_FALSE(tp->spritesheet);
    EXPECT_NE(tp->atlas, nullptr);
}

TEST_F(TexturePackPictures, PivotIsMinusTheOffset) {
    FakeClip clip(Frames{{{-15, -30, 40, 50}}});
    auto tp = TexturePack::createFromMovieClip(clip, "P", "pivot");
    // The corner is the clip's left edge less the default pad, -15 - 5, and the pivot undoes it so
    // that the clip's own origin lands on the image's position.
    EXPECT_DOUBLE_EQ(tp->offset.x, -20);
    EXPECT_DOUBLE_EQ(tp->offset.y, -35);
    const std::vector<std::shared_ptr<DisplayObject>> pictures = {tp->getImage(), tp->getMovieClip(),
                                                                  tp->getRandomImage()};
    // All three ways of making a picture must use the same pivot, or swapping one for another
    // would make the art jump.
    for (const auto& o : pictures) {
        EXPECT_DOUBLE_EQ(o->pivotX(), 20);
        EXPECT_DOUBLE_EQ(o->pivotY(), 35);
    }
    // Placed at (100, 100), the picture's top-left corner is where the clip's bounds begin, less the pad.
    auto image = tp->getImage();
    image->setPosition(100, 100);
    // With the pivot at (20, 35) the corner falls at 100 - 20 and 100 - 35.
    const Rectangle b = image->bounds();
    EXPECT_DOUBLE_EQ(b.x, 80);
    EXPECT_DOUBLE_EQ(b.y, 65);
}

TEST_F(TexturePackPictures, TheSheetStaysOnlyWhenAsked) {
    FakeClip clip(Frames{{{0, 0, 10, 10}}});
    SpriteSequence seq = SpriteSequence::create(clip);
    // Passing false keeps the sheet's pixels after the upload. The pack is built directly here,
    // without the registry.
    TexturePack kept(&seq, false);
    ASSERT_TRUE(kept.spritesheet);
    EXPECT_EQ(kept.spritesheet->width, 20);
    // With true only the sheet is dropped and the pack can still be shown; the plain call below
    // also drops texture and atlas.
    kept.kill(true);
    EXPECT_FALSE(kept.spritesheet);
    EXPECT_NE(kept.texture, nullptr);
    kept.kill();
    EXPECT_EQ(kept.texture, nullptr);
    EXPECT_EQ(kept.atlas, nullptr);
}

TEST_F(TexturePackPictures, NoTextureBeforeTheGpuContext) {
    // The switch is static and is read while a pack is being created, so it has to be off before
    // the calls below.
    TexturePack::setContextReady(false);
    FakeClip clip(Frames{{{0, 0, 10, 10}}});
    TraceCapture trace;
    EXPECT_THROW(TexturePack::createFromMovieClip(clip, "P", "early"), TextureContextError);
    EXPECT_THROW(TexturePack::fromBitmapData(Bitmap(4, 4)), TextureContextError);
    EXPECT_TRUE(trace.contains("TexturePack"));
    EXPECT_TRUE(trace.contains("GPU context"));
    // A failed creation leaves no entry behind, so the key stays free for a later attempt.
    EXPECT_EQ(TexturePack::registeredCount(), 0u);
}

TEST_F(TexturePackPictures, BitmapPacksAndRenderTextures) {
    Bitmap b(3, 2, 0xff336699);
    auto plain = TexturePack::fromBitmapData(b);
    EXPECT_FALSE(plain->spritesheet);
    EXPECT_EQ(plain->getImage()->texture()->width(), 3);
    // Pool and sequence are both empty, but the separator is still written.
    EXPECT_EQ(plain->getImage()->name(), "_");

    auto retained = TexturePack::fromBitmapData(b, false, true);
    ASSERT_TRUE(retained->spritesheet);

    auto rendered = TexturePack::fromBitmapData(b, true);
    // A pack made for rendering fills render_texture and leaves texture null, so its images must
    // be asked for with true.
    EXPECT_EQ(rendered->texture, nullptr);
    ASSERT_NE(rendered->render_texture, nullptr);
    EXPECT_EQ(rendered->render_texture->source()->bitmap().at(2, 1), 0xff336699u);
    EXPECT_EQ(rendered->getImage(true)->texture(), rendered->render_texture);
}

TEST_F(TexturePackPictures, SeveralSequencesOnOneSheet) {
    FakeClip a(Frames{{{0, 0, 10, 10}, 0xff0000aa}, {{0, 0, 10, 10}, 0xff0000ab}, {{0, 0, 10, 10}, 0xff0000ac}});
    FakeClip b(Frames{{{-50, 0, 6, 6}, 0xff0000b0}, {{-50, 0, 6, 6}, 0xff0000b1}});
    std::vector<SpriteSequence> seqs;
    seqs.push_back(SpriteSequence::create(a));
    seqs.push_back(SpriteSequence::create(b));
    // The sequences made above were given no names, so this list supplies them in the same order.
    const std::vector<std::string> names = {"A", "B"};
    auto tp = TexturePack::createFromHelper(std::move(seqs), "Helper", "both", &names);
    EXPECT_TRUE(tp->isHelper());
    EXPECT_EQ(TexturePack::getTexturePack("Helper", "both"), tp);
    // The letters go on counting from one sequence to the next, so the first B picture has four.
    EXPECT_EQ(tp->atlas->getNames(), (std::vector<std::string>{"A_a", "A_aa", "A_aaa", "B_aaaa", "B_aaaaa"}));
    EXPECT_EQ(tp->getTextures("B").size(), 2u);
    // The index counts within the named sequence: 1 is the second B frame, the fifth picture on
    // the sheet.
    EXPECT_EQ(testing::shownPixel(*tp->getImage(false, 1, "B")->texture(), 7, 7), 0xff0000b1u);
    // The left edge -50 less the pad of 5 gives -55. Without a name there is no single sequence to
    // take an offset from, and the result is 0.
    EXPECT_DOUBLE_EQ(tp->getOffset("B").x, -55);
    EXPECT_DOUBLE_EQ(tp->getImage(false, 0, "B")->pivotX(), 55);
    EXPECT_DOUBLE_EQ(tp->getOffset().x, 0);
    // The layout's bitmaps went with the upload.
    EXPECT_TRUE(tp->helper->sprite_sequences[0].sprites.empty());
}

TEST_F(TexturePackPictures, CompressedUploadShowsTheSamePicture) {
    if (!atf::JxrCodec::available()) GTEST_SKIP() << "built without jxrlib";
    // The switch is static, so it must be on before the pack is created.
    TexturePack::generate_atf = true;
    FakeClip clip(Frames{{{0, 0, 20, 10}, 0xffff0000}});
    auto tp = TexturePack::createFromMovieClip(clip, "P", "atf");
    // The sheet was squared to a power of two for the writer.
    EXPECT_EQ(tp->texture->width(), 32);
    // The compression may change colours slightly, so red and blue are checked against limits,
    // while alpha must stay fully opaque.
    const std::uint32_t p = testing::shownPixel(*tp->getImage()->texture(), 10, 8);
    EXPECT_EQ(p >> 24, 0xffu);
    EXPECT_GT((p >> 16) & 0xff, 0xe0u);
    EXPECT_LT(p & 0xff, 0x20u);
}

}  // namespace
}  // namespace gld
