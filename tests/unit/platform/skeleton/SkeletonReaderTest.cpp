/*
 * Feeds skeleton JSON to SkeletonReader and checks what comes back and what is traced. Three
 * outcomes are told apart: a fault in the file as a whole yields no set, a fault inside one
 * armature drops that armature and those that hold it, and good input yields a set with times in
 * seconds and angles in radians. Most texts are built in place with oneArmature, so a case differs
 * from a readable file only in the fragment it passes; the fixture file serves for the full
 * reading. TraceCapture collects the messages the reader leaves.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "SkeletonTestSupport.h"
#include "platform/skeleton/SkeletonReader.h"
#include "support/TraceCapture.h"

using namespace gld;

TEST(SkeletonReader, ReadsBonesMovementsAndKeysInSeconds) {
    auto set = SkeletonReader::read(fixtureText(), "basic", fixtureSet());
    ASSERT_TRUE(set);
    // The ASSERTs on sizes and pointers guard the indexing and dereferencing that follow; an
    // EXPECT would let the test run on into a missing element.
    ASSERT_EQ(set->armatures.size(), 2u);
    const ArmatureData& a = *set->armatures[0];
    EXPECT_EQ(a.name, "figure");
    ASSERT_EQ(a.bones.size(), 4u);
    EXPECT_EQ(a.bones[1].name, "arm");
    EXPECT_EQ(a.bones[1].parent, 0);
    EXPECT_EQ(a.bones[2].armature, "head");
    const MovementData* wave = a.movement("wave");
    ASSERT_TRUE(wave);
    EXPECT_DOUBLE_EQ(wave->length, 1.0);
    EXPECT_DOUBLE_EQ(wave->transition, 0.5);
    EXPECT_TRUE(wave->loop);
    ASSERT_EQ(wave->timelines.size(), 1u);
    const Channel& rot = wave->timelines[0].rotation;
    EXPECT_DOUBLE_EQ(rot.keys()[1].time, 0.5);
    // A quarter second is halfway to the key at 0.5 s, and the value there is pi/4, or 45 degrees.
    EXPECT_NEAR(rot.valueAt(0.25, 0), std::numbers::pi / 4, 1e-12);  // degrees become radians
    EXPECT_FALSE(a.movement("bow")->loop);
    EXPECT_EQ(a.movement("bow")->drawOrder.size(), 1u);
}

TEST(SkeletonReader, ParentsComeBeforeChildrenWhateverTheFileOrder) {
    // The bones are listed child first: hand, arm, body. The reader has to reorder them so that a
    // parent's index is below its child's, which lets a single forward pass find each parent
    // already handled.
    auto set = SkeletonReader::read(
        oneArmature(R"([{"name":"hand","parent":"arm"},{"name":"arm","parent":"body"},{"name":"body"}])"), "s", ".");
    ASSERT_TRUE(set);
    ASSERT_EQ(set->armatures.size(), 1u);
    const auto& bones = set->armatures[0]->bones;
    // A negative parent marks a root bone, which has nothing to be compared with.
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].parent >= 0) {
            EXPECT_LT(bones[i].parent, static_cast<int>(i)) << bones[i].name;
        }
    // Bones are looked up by name because their indices no longer follow the file. The last check
    // shows that the reordering leaves the drawing place alone: hand is first in the file, so its
    // z is 0 although it is stored after arm and body.
    EXPECT_EQ(bones[static_cast<std::size_t>(set->armatures[0]->boneIndex("hand"))].parent,
              set->armatures[0]->boneIndex("arm"));
    // The file's order is the drawing order when no place is given.
    EXPECT_EQ(bones[static_cast<std::size_t>(set->armatures[0]->boneIndex("hand"))].z, 0);
}

TEST(SkeletonReader, AFileThatCannotBeReadAsAWholeAddsNothing) {
    const std::string good = fixtureText();
    // Each text must fail as a whole. The version, the texture names and the frame rate belong to
    // the file and not to one armature, so a fault there leaves nothing to keep. 1e999 is valid
    // JSON syntax but too large for a double, and the 300 brackets test the limit on nesting.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"not JSON", "bones: head, torso"},
        {"empty", ""},
        {"a list", "[1,2,3]"},
        {"another format", R"({"format":"other","version":1,"armatures":[]})"},
        {"another version", R"({"format":"gld-skeleton","version":2,"armatures":[]})"},
        {"no armatures", R"({"format":"gld-skeleton","version":1})"},
        {"armatures not a list", R"({"format":"gld-skeleton","version":1,"armatures":{}})"},
        {"texture outside the folder", R"({"format":"gld-skeleton","version":1,"textures":["../x"],"armatures":[]})"},
        {"texture twice", R"({"format":"gld-skeleton","version":1,"textures":["x","x"],"armatures":[]})"},
        {"frame rate zero", R"({"format":"gld-skeleton","version":1,"frameRate":0,"armatures":[]})"},
        {"huge frame rate", R"({"format":"gld-skeleton","version":1,"frameRate":1e300,"armatures":[]})"},
        {"infinite number", R"({"format":"gld-skeleton","version":1,"frameRate":1e999,"armatures":[]})"},
        {"deep nesting", std::string(300, '[') + std::string(300, ']')},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so that a message from an earlier case cannot satisfy this
        // one.
        TraceCapture trace;
        EXPECT_FALSE(SkeletonReader::read(c.text, "bad", ".")) << c.what;
        EXPECT_TRUE(trace.saw("Skeleton bad is not read")) << c.what;
    }
}

TEST(SkeletonReader, AFaultyArmatureIsLeftOutAndTheOthersStay) {
    const std::string bone = R"({"name":"b"})";
    const std::string moves = R"([{"name":"m","length":10,"bones":{"b":{"rotation":KEYS}}}])";
    // Puts the given keys in place of the four letters KEYS in a copy of the template, which stays
    // usable for the next case. The movement there is 10 long, so a key at 11 lies past its end.
    auto withKeys = [&](const std::string& keys) {
        std::string m = moves;
        m.replace(m.find("KEYS"), 4, keys);
        return m;
    };
    // Cases about bones pass an empty movement list and cases about movements pass one good bone,
    // so the armature is dropped for the fault that the case names.
    const struct {
        const char* what;
        std::string bones;
        std::string movements;
    } cases[] = {
        {"no bones", "[]", "[]"},
        {"bones wrongly typed", R"("b")", "[]"},
        {"a bone without a name", R"([{"x":1}])", "[]"},
        {"a coordinate given as text", R"([{"name":"b","x":"1"}])", "[]"},
        {"a huge coordinate", R"([{"name":"b","x":1e300}])", "[]"},
        {"a bone twice", R"([{"name":"b"},{"name":"b"}])", "[]"},
        {"an unknown parent", R"([{"name":"b","parent":"nobody"}])", "[]"},
        {"a bone cycle", R"([{"name":"b","parent":"c"},{"name":"c","parent":"b"}])", "[]"},
        {"a bone its own parent", R"([{"name":"b","parent":"b"}])", "[]"},
        {"an unknown texture", R"([{"name":"b","image":"nothing"}])", "[]"},
        {"an unknown sub-armature", R"([{"name":"b","armature":"nothing"}])", "[]"},
        {"itself as sub-armature", R"([{"name":"b","armature":"a"}])", "[]"},
        {"keys out of order", "[" + bone + "]", withKeys("[[5,1],[2,0]]")},
        {"two keys at one time", "[" + bone + "]", withKeys("[[5,1],[5,0]]")},
        {"a key after the end", "[" + bone + "]", withKeys("[[0,1],[11,0]]")},
        {"a key without a value", "[" + bone + "]", withKeys("[[0]]")},
        {"an unknown curve", "[" + bone + "]", withKeys(R"([[0,1,"wobbly"],[5,0]])")},
        {"a bezier running backwards in time", "[" + bone + "]", withKeys("[[0,1,[2,0,0.5,1]],[5,0]]")},
        {"a huge key count", "[" + bone + "]",
         withKeys("[" +
                  [] {
                      std::string s;
                      // Gives "[0,0],[1,0]" and so on, with a comma before each key but the first.
                      // The remainder keeps the times from 0 to 9, within the movement's length of
                      // 10.
                      for (int i = 0; i < 5000; ++i) s += (i ? ",[" : "[") + std::to_string(i % 10) + ",0]";
                      return s;
                  }() +
                  "]")},
        {"a movement of no length", "[" + bone + "]", R"([{"name":"m","length":0}])"},
        {"a movement of huge length", "[" + bone + "]", R"([{"name":"m","length":1e300}])"},
        {"a movement twice", "[" + bone + "]", R"([{"name":"m","length":1},{"name":"m","length":2}])"},
        {"a loop flag as a number", "[" + bone + "]", R"([{"name":"m","length":1,"loop":1}])"},
        {"keys of an unknown bone", "[" + bone + "]", R"([{"name":"m","length":1,"bones":{"x":{}}}])"},
        {"an unknown channel", "[" + bone + "]", R"([{"name":"m","length":1,"bones":{"b":{"skew":[]}}}])"},
        {"a draw-order key of an unknown bone", "[" + bone + "]",
         R"([{"name":"m","length":1,"drawOrder":[[0,{"x":1}]]}])"},
    };
    for (const auto& c : cases) {
        // oneArmature names its armature "a", which is why that name counts as the armature itself
        // in the sub-armature case. The last ']' of its text closes the armature list, so
        // inserting before it adds a second armature.
        std::string text = oneArmature(c.bones, c.movements);
        // A good armature beside the faulty one stays.
        text.insert(text.rfind(']'), R"(,{"name":"good","bones":[{"name":"b"}]})");
        TraceCapture trace;
        auto set = SkeletonReader::read(text, "s", ".");
        ASSERT_TRUE(set) << c.what;
        // Exactly one armature may remain; the name check then proves that it is the good one and
        // not the faulty one.
        ASSERT_EQ(set->armatures.size(), 1u) << c.what;
        EXPECT_EQ(set->armatures[0]->name, "good") << c.what;
        EXPECT_TRUE(trace.saw("Skeleton s:", "left out")) << c.what;
    }
}

TEST(SkeletonReader, ArmaturesThatContainThemselvesThroughOthersAreLeftOutWithTheirHolders) {
    // p and q hold each other, and holder fails because it needs p. broken has an unknown parent,
    // and holdsBroken fails with it. Only fine depends on none of these.
    const std::string text = R"({"format":"gld-skeleton","version":1,"armatures":[
        {"name":"p","bones":[{"name":"b","armature":"q"}]},
        {"name":"q","bones":[{"name":"b","armature":"p"}]},
        {"name":"holder","bones":[{"name":"b","armature":"p"}]},
        {"name":"broken","bones":[{"name":"b","parent":"x"}]},
        {"name":"holdsBroken","bones":[{"name":"b","armature":"broken"}]},
        {"name":"fine","bones":[{"name":"b"}]}]})";
    TraceCapture trace;
    auto set = SkeletonReader::read(text, "s", ".");
    ASSERT_TRUE(set);
    ASSERT_EQ(set->armatures.size(), 1u);
    EXPECT_EQ(set->armatures[0]->name, "fine");
}

TEST(SkeletonReader, SubArmaturesNestingTooDeepAreLeftOut) {
    std::string arms;
    // Builds a chain in which n0 holds n1, n1 holds n2 and so on up to n11, which holds nothing
    // and ends it.
    for (int i = 0; i < 12; ++i) {
        if (i) arms += ",";
        arms += "{\"name\":\"n" + std::to_string(i) + "\",\"bones\":[{\"name\":\"b\"" +
                (i < 11 ? ",\"armature\":\"n" + std::to_string(i + 1) + "\"" : std::string()) + "}]}";
    }
    TraceCapture trace;
    auto set =
        SkeletonReader::read("{\"format\":\"gld-skeleton\",\"version\":1,\"armatures\":[" + arms + "]}", "s", ".");
    ASSERT_TRUE(set);
    // n0..n2 nest 9 or more deep; n3 holds eight levels, which is the limit.
    for (const auto& a : set->armatures) EXPECT_NE(a->name, "n0");
    // Twelve armatures less n0, n1 and n2 leave nine, n3 to n11. Dropping a holder that is too
    // deep must not drop what it holds.
    EXPECT_EQ(set->armatures.size(), 9u);
}

TEST(SkeletonReader, MissingFileAndFolderFormsAreTraced) {
    TraceCapture trace;
    EXPECT_FALSE(SkeletonReader::readFile("none", "/nonexistent/skeleton"));
    EXPECT_TRUE(trace.saw("Skeleton none is not read"));
    auto set = SkeletonReader::readFile("basic", fixtureSet());  // a folder holding skeleton.json
    ASSERT_TRUE(set);
    EXPECT_EQ(set->folder, fixtureSet());
}

TEST(SkeletonReader, TextureNames) {
    // Slashes may divide a name into folders, and letters, digits, '-', '_' and '.' are accepted
    // within a part.
    for (const char* ok : {"helmet/helmet7", "weapon/axes/weapon13", "a-b_c.d"})
        EXPECT_TRUE(SkeletonReader::validTextureName(ok)) << ok;
    // Empty parts, "." and ".." are refused along with absolute paths, so a name cannot lead out
    // of the set's folder. Spaces and backslashes are refused as well.
    for (const char* bad : {"", "/abs", "a//b", "../up", "a/./b", "a/", "sp ace", "back\\slash"})
        EXPECT_FALSE(SkeletonReader::validTextureName(bad)) << bad;
}
