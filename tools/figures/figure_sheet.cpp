// figure_sheet: review sheets of the skeleton figures, drawn by the game's own skeleton runtime and
// software renderer from the sets in assets/skeletons/.
//
//   figure_sheet [--assets DIR] SHEET OUT.png
//
// Sheets: knights (every grade and the legends' helmets and breastplates), hair, facehair, faces
// (eyes and mouths), features, weapons, movesA / movesB (each movement's key poses), horses (four
// horses in seven coats), riders (a plain and a mirrored rider through a gallop, seated on the
// saddle bone).
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/Sprite.h"
#include "platform/render/Png.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "../art/SheetCaption.h"

namespace {

using namespace gld;

// This comes on top of the cell height passed to writeSheet, so callers size a cell for its figure
// alone.
constexpr int kCaption = 18;

// Colours are RRGGBB. The other fields are texture numbers, where 0 leaves the part off, so the
// defaults give an unarmoured figure with hair, a face and weapon 1.
struct Look {
    int skin = 0xf0c39a, hair = 0x6b4226;
    int hairStyle = 1, facehair = 0, features = 1, eyes = 1, mouth = 1;
    int weapon = 1, helmet = 0, breastplate = 0, boot = 0, gauntlet = 0, shoulderguard = 0, shield = 0, cape = 0;
};

// Weapons are filed by number in tens: 12 gives "weapon/axes/weapon12", and a number above 40 has
// no subfolder. Other kinds repeat their name, so hair 3 is "hair/hair3".
std::string texture(const std::string& kind, int n) {
    if (kind == "weapon") {
        const char* folder = n <= 10 ? "swords/" : n <= 20 ? "axes/" : n <= 30 ? "clubs/" : n <= 40 ? "bows/" : "";
        return "weapon/" + std::string(folder) + "weapon" + std::to_string(n);
    }
    return kind + "/" + kind + std::to_string(n);
}

// Looks in two levels: the holder bone in the figure, then the named bone in that holder's
// sub-armature. An empty bone name means the holder itself. A miss at either level gives null,
// which callers must test.
Bone* part(Armature& a, const std::string& holder, const std::string& bone) {
    Bone* h = a.bone(holder);
    if (!h) return nullptr;
    if (bone.empty()) return h;
    return h->subArmature() ? h->subArmature()->bone(bone) : nullptr;
}

// A number of 0 or less clears the slot, which removes any image the armature came with. A bone
// that is missing is passed over without a word, and a negative tint leaves the texture's own
// colours.
void show(SkeletonLibrary& lib, Armature& a, const std::string& holder, const std::string& bone,
          const std::string& kind, int n, int tint = -1) {
    Bone* b = part(a, holder, bone);
    if (!b) return;
    if (n <= 0) {
        b->setImage(nullptr);
        return;
    }
    auto image = lib.getTextureDisplay(texture(kind, n));
    if (image && tint >= 0) image->setColor(static_cast<std::uint32_t>(tint));
    b->setImage(image);
}

// Applies a whole Look to a figure from "anims/characterAnims". Every slot is set, including those
// numbered 0, so nothing from the armature's default outfit stays in them.
void dress(SkeletonLibrary& lib, Armature& a, const Look& l) {
    // These are holder names; the skin colour goes on the "bareskin" bone inside each.
    for (const char* skin : {"head", "torso", "Lupperarm", "Rupperarm", "Llowerarm", "Rlowerarm", "Lupperleg",
                             "Rupperleg", "Llowerleg", "Rlowerleg", "Lfoot", "Rfoot"}) {
        if (Bone* b = part(a, skin, "bareskin"); b && b->image())
            b->image()->setColor(static_cast<std::uint32_t>(l.skin));
    }
    // A helmet takes the hair off by passing it as number 0. The facial hair stays on.
    const bool helmetCovers = l.helmet > 0;
    show(lib, a, "head", "hair", "hair", helmetCovers ? 0 : l.hairStyle, l.hair);
    show(lib, a, "head", "facehair", "facehair", l.facehair, l.hair);
    show(lib, a, "head", "features", "features", l.features, l.skin);
    show(lib, a, "head", "eyes", "eyes", l.eyes);
    show(lib, a, "head", "mouth", "mouth", l.mouth);
    show(lib, a, "head", "helmet", "helmet", l.helmet);
    show(lib, a, "torso", "breastplate", "breastplate", l.breastplate);
    // Belts stop at 10, so breastplate 14 is worn with belt 10.
    show(lib, a, "groin", "belt", "belt", l.breastplate > 10 ? 10 : l.breastplate);
    // The bones of both sides differ only in their first letter. Greaves and shinguards have no
    // number of their own and follow the boots.
    for (const char* s : {"L", "R"}) {
        const std::string side = s;
        show(lib, a, side + "foot", "boot", "boot", l.boot);
        show(lib, a, side + "lowerarm", "gauntlet", "gauntlet", l.gauntlet);
        show(lib, a, side + "upperleg", "greaves", "greaves", l.boot);
        show(lib, a, side + "lowerleg", "shinguard", "shinguard", l.boot);
        show(lib, a, side + "upperarm", "shoulderguard", "shoulderguard", l.shoulderguard);
    }
    // Weapon, shield and cape sit directly on their holder bones, hence the empty bone name.
    show(lib, a, "weapon", "", "weapon", l.weapon);
    show(lib, a, "shield", "", "shield", l.shield);
    show(lib, a, "cape", "", "cape", l.cape);
    a.updateDrawOrder();
}

// The pointer keeps the sprite alive until writeSheet draws it, but not the armature behind it;
// main holds those separately.
struct Cell {
    std::shared_ptr<DisplayObject> object;
    std::string caption;
};

// Lays the cells out in a grid; each object is drawn with its origin at (ox, oy) of its cell.
bool writeSheet(const std::vector<Cell>& cells, int cols, int cellW, int cellH, double ox, double oy,
                const std::string& out) {
    // Rounds up so a part-filled last row gets its space: 25 cells in 9 columns make 3 rows.
    const int rows =
        static_cast<int>((cells.size() + static_cast<std::size_t>(cols) - 1) / static_cast<std::size_t>(cols));
    const int w = cols * cellW, h = rows * (cellH + kCaption);
    auto renderer = SoftwareRenderer::create(w, h);
    renderer->beginFrame(0xffe9dcbcu);
    renderer->setView(ViewTransform{});
    DisplayRenderer dr;
    dr.begin(*renderer);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int cx = static_cast<int>(i) % cols, cy = static_cast<int>(i) / cols;
        // The row step includes the caption band. On the knights sheet, cell 10 is column 1 of row
        // 1, so its origin is 170 + 75 = 245 across and 218 + 185 = 403 down.
        Matrix m = Matrix::translation(cx * cellW + ox, cy * (cellH + kCaption) + oy);
        dr.drawObject(*cells[i].object, m, 1.0f, BlendModes::kNormal);
    }
    dr.end();
    renderer->endFrame();
    Bitmap sheet = renderer->snapshot();
    // Captions need a Bitmap, so they are drawn in a second pass on the snapshot. They therefore
    // lie over any figure that reaches out of its cell.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int cx = static_cast<int>(i) % cols, cy = static_cast<int>(i) / cols;
        sheet::drawCaption(sheet, cx * cellW, cy * (cellH + kCaption) + cellH, cellW, kCaption, cells[i].caption);
    }
    return savePng(sheet, out);
}

// Wraps the armature's display in a sprite, so scale, mirroring and later placement apply to the
// wrapper and leave the animated bones alone. Mirroring is a negative horizontal scale about the
// figure's origin.
std::shared_ptr<Sprite> holder(const std::shared_ptr<Armature>& a, double scale, bool mirror = false) {
    auto s = std::make_shared<Sprite>();
    s->addChild(a->display());
    s->setScaleX(mirror ? -scale : scale);
    s->setScaleY(scale);
    return s;
}

// Puts one number on all the gear. Facial hair appears on every third grade and the skin cycles
// through five tones: grade 6 gets facial hair 2 and 0xc68642, grade 10 no facial hair and
// 0xf0c39a.
Look graded(int g) {
    Look l;
    l.weapon = g;
    l.helmet = g;
    l.breastplate = g;
    l.boot = g;
    l.gauntlet = g;
    l.shoulderguard = g;
    l.shield = g;
    l.cape = g;
    l.facehair = g % 3 == 0 ? g / 3 : 0;
    const int skins[] = {0xf0c39a, 0xc68642, 0x8d5524, 0xffdbac, 0xe0ac69};
    l.skin = skins[g % 5];
    return l;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path assets = assetRoot();
    std::vector<std::string> pos;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--assets" && i + 1 < argc) assets = argv[++i];
        else pos.push_back(arg);
    }
    if (pos.size() != 2) {
        std::fprintf(stderr, "usage: figure_sheet [--assets DIR] SHEET OUT.png\n");
        return 2;
    }
    const std::string sheet = pos[0], out = pos[1];
    SkeletonLibrary lib(2);
    // The sets must be added before any armature is built or texture fetched from the library.
    for (const char* set :
         {"characterTexture", "horseTexture", "skeletonHorseTexture", "unicornHorseTexture", "nightmareHorseTexture"})
        lib.addSkeletonData(set, assets / "skeletons" / set);
    std::vector<Cell> cells;
    // Owns every armature until main returns. The cells hold only sprites, so without this an
    // armature would be gone before writeSheet draws its display.
    std::vector<std::shared_ptr<Armature>> keep;
    // Dresses first, then jumps straight into the movement and advances it by t, which freezes the
    // figure in one pose. An empty movement name leaves it as built.
    auto knight = [&](const Look& l, const std::string& movement, double t) {
        auto a = lib.buildArmature("anims/characterAnims");
        dress(lib, *a, l);
        if (!movement.empty()) {
            a->play(movement, Armature::Transition::None);
            a->advanceTime(t);
        }
        keep.push_back(a);
        return a;
    };
    // The head sub-armature alone, dressed as skinning dresses it.
    auto head = [&](const Look& l) {
        auto a = lib.buildArmature("parts/head");
        // Unlike show(), this leaves the bone as it is when the number is 0 or less. It also looks
        // for bones directly, since the head is the top armature here and not a part inside a
        // figure.
        auto set = [&](const char* bone, const std::string& kind, int n, int tint) {
            Bone* b = a->bone(bone);
            if (!b || n <= 0) return;
            auto image = lib.getTextureDisplay(texture(kind, n));
            if (image && tint >= 0) image->setColor(static_cast<std::uint32_t>(tint));
            b->setImage(image);
        };
        a->bone("bareskin")->image()->setColor(static_cast<std::uint32_t>(l.skin));
        set("hair", "hair", l.hairStyle, l.hair);
        set("facehair", "facehair", l.facehair, l.hair);
        set("features", "features", l.features, l.skin);
        set("eyes", "eyes", l.eyes, -1);
        set("mouth", "mouth", l.mouth, -1);
        keep.push_back(a);
        return a;
    };
    if (sheet == "knights") {
        // Helmets and breastplates run to 25, while the rest of the gear stops at grade 10. Grade
        // 14 therefore wears helmet 14 with boots 10.
        for (int g = 1; g <= 25; ++g) {
            Look l = graded(std::min(g, 10));
            l.helmet = g;
            l.breastplate = g;
            l.hairStyle = g;
            cells.push_back({holder(knight(l, "Standing", 0.5), 0.7), "grade " + std::to_string(g)});
        }
        return writeSheet(cells, 9, 170, 200, 75, 185, out) ? 0 : 1;
    }
    if (sheet == "hair" || sheet == "facehair" || sheet == "features" || sheet == "faces") {
        const int hairColours[] = {0x6b4226, 0xe8c170, 0x2b1d14, 0xb3262d, 0x9a9a9a, 0xd9762a};
        // The faces sheet's 28 cells are 13 pairs of eyes followed by 15 mouths.
        int count = sheet == "hair" ? 50 : sheet == "facehair" ? 24 : sheet == "features" ? 20 : 28;
        for (int n = 1; n <= count; ++n) {
            Look l;
            l.hair = hairColours[n % 6];
            // Outside the hair sheet the style only cycles through 1 to 10: n = 9 gives 10 and n =
            // 10 gives 1.
            l.hairStyle = sheet == "hair" ? n : 1 + n % 10;
            if (sheet == "facehair") l.facehair = n;
            if (sheet == "features") l.features = n;
            std::string cap = sheet + " " + std::to_string(n);
            if (sheet == "faces") {
                // Varies one feature at a time, leaving the other at its default of 1. Cell 14 is
                // mouth 1 and cell 28 is mouth 15.
                if (n <= 13) {
                    l.eyes = n;
                    cap = "eyes " + std::to_string(n);
                } else {
                    l.mouth = n - 13;
                    cap = "mouth " + std::to_string(n - 13);
                }
            }
            auto a = head(l);
            cells.push_back({holder(a, 1.1), cap});
        }
        return writeSheet(cells, 8, 130, 130, 50, 110, out) ? 0 : 1;
    }
    if (sheet == "weapons") {
        for (int n = 1; n <= 41; ++n) {
            auto img = lib.getTextureDisplay(texture("weapon", n));
            auto s = std::make_shared<Sprite>();
            // A texture that is not found leaves an empty sprite, so its cell is blank but still
            // captioned and the later weapons keep their places.
            if (img) {
                s->addChild(img);
                // Every weapon is turned a quarter turn about its own origin, and number 41 is
                // also drawn at less than half size.
                s->setRotation(-M_PI / 2);
                s->setScale(n == 41 ? 0.45 : 1.0);
            }
            cells.push_back({s, "weapon " + std::to_string(n)});
        }
        return writeSheet(cells, 11, 90, 170, 45, 150, out) ? 0 : 1;
    }
    if (sheet == "movesA" || sheet == "movesB") {
        auto data = lib.armatureData("anims/characterAnims");
        // Rounds up, so with an odd count movesA has the extra one: 13 movements split into 7 and
        // 6. Each movement falls on exactly one of the two sheets.
        const std::size_t half = (data->movements.size() + 1) / 2;
        const std::size_t from = sheet == "movesA" ? 0 : half;
        const std::size_t to = sheet == "movesA" ? half : data->movements.size();
        Look l = graded(6);
        l.helmet = 3;
        for (std::size_t i = from; i < to; ++i) {
            const auto& m = data->movements[i];
            // Four poses per movement in eight columns put two movements on a row. The number in
            // the caption is the time counted at 60 to the unit: a length of 0.5 at 0.8 gives 24.
            for (double f : {0.0, 0.3, 0.5, 0.8}) {
                cells.push_back({holder(knight(l, m.name, m.length * f), 0.42),
                                 m.name + " " + std::to_string(static_cast<int>(std::lround(m.length * f * 60)))});
            }
        }
        return writeSheet(cells, 8, 125, 130, 55, 120, out) ? 0 : 1;
    }
    if (sheet == "horses" || sheet == "riders") {
        // A negative coat marks a horse that keeps its own texture colours. Its mane and blanket
        // values are then not read.
        struct Coat {
            const char* armature;
            int coat, mane, blanket;
            const char* name;
        };
        const Coat coats[] = {{"anims/horseAnims", 0x8a5a2b, 0x3b2a1e, 0xb3262d, "bay"},
                              {"anims/horseAnims", 0xf4f0e6, 0xd8d0c0, 0x2f5d9f, "white"},
                              {"anims/horseAnims", 0x3a3430, 0x1e1a18, 0xe8b730, "black"},
                              {"anims/horseAnims", 0xc98a45, 0xf3e2b3, 0x3f7d3a, "palomino"},
                              {"anims/skeletonHorseAnims", -1, -1, -1, "skeletal"},
                              {"anims/nightmareHorseAnims", -1, -1, -1, "nightmare"},
                              {"anims/unicornHorseAnims", -1, -1, -1, "unicorn"}};
        auto horse = [&](const Coat& c, const std::string& movement, double t) {
            auto h = lib.buildArmature(c.armature);
            if (c.coat >= 0) {
                // Each name here must match a bone that carries an image, because the results are
                // used directly.
                for (const char* b :
                     {"head", "neck", "frontLeg1", "frontLeg2", "rearLeg1", "rearLeg2", "frontFoot1", "frontFoot2",
                      "rearFoot1", "rearFoot2", "frontThigh1", "frontThigh2", "rearThigh1", "rearThigh2"})
                    h->bone(b)->image()->setColor(static_cast<std::uint32_t>(c.coat));
                for (const char* b : {"mane", "hair", "tail"})
                    h->bone(b)->image()->setColor(static_cast<std::uint32_t>(c.mane));
                h->bone("blanket")->image()->setColor(static_cast<std::uint32_t>(c.blanket));
            } else {
                // Only the saddle's image is hidden; the bone itself remains.
                h->bone("saddle")->setImageVisible(false);
            }
            h->play(movement, Armature::Transition::None);
            h->advanceTime(t);
            keep.push_back(h);
            return h;
        };
        if (sheet == "horses") {
            // Two poses for each of seven coats make 14 cells, so a row of four shows two horses.
            for (const Coat& c : coats) {
                cells.push_back({holder(horse(c, "standing", 0.6), 0.8), std::string(c.name) + " standing"});
                cells.push_back({holder(horse(c, "run", 0.12), 0.8), std::string(c.name) + " run"});
            }
            return writeSheet(cells, 4, 230, 200, 110, 185, out) ? 0 : 1;
        }
        // Riders: the jouster's seat follows the saddle bone through the gallop, plain and mirrored.
        Look l = graded(7);
        // The flag also picks the coat, so the plain rider has the bay horse and the mirrored one
        // the white. Four times in four columns give each a row of its own.
        for (int mirror = 0; mirror < 2; ++mirror) {
            for (double t : {0.0, 0.1, 0.2, 0.3}) {
                // Horse and rider share this sprite, which gives them one space to be lined up in.
                // The horse is added first so that the rider is drawn over it.
                auto scene = std::make_shared<Sprite>();
                auto h = horse(coats[mirror], "run", t);
                auto hs = holder(h, 0.7, mirror == 1);
                scene->addChild(hs);
                auto rider = knight(l, "RidingHorse", t);
                // The whole rider lies over the horse, so the limbs on the far side are hidden;
                // otherwise they would be painted across the horse's body.
                for (const char* far :
                     {"Rboot", "Rupperarm", "Rlowerarm", "Rupperleg", "Rlowerleg", "Rfoot", "shield", "cape"}) {
                    std::string name = far;
                    if (name == "Rboot") continue;
                    if (Bone* b = rider->bone(name)) b->setVisible(false);
                }
                auto rs = holder(rider, 0.7, mirror == 1);
                scene->addChild(rs);
                // Must come after the horse has been advanced and its holder added to the scene.
                // Measured in the scene's space, the saddle point already includes the holder's
                // scale and mirroring, so it can be used as the rider's position unchanged.
                const Point seat = *h->bone("saddle")->pointIn(scene.get());
                rs->setPosition(seat.x, seat.y);
                // Tilts the rider with the saddle, about the rider's own origin, which now lies on
                // the seat.
                rs->setRotation(*h->bone("saddle")->rotationIn(scene.get()));
                // Three characters of the printed time are enough for one decimal: "0.100000"
                // becomes "0.1".
                cells.push_back(
                    {scene, std::string(mirror ? "mirrored" : "plain") + " t=" + std::to_string(t).substr(0, 3)});
            }
        }
        return writeSheet(cells, 4, 260, 250, 130, 235, out) ? 0 : 1;
    }
    // Reached when no branch above knew the sheet's name, and answered with the same code as other
    // bad arguments.
    std::fprintf(stderr, "figure_sheet: no sheet %s\n", sheet.c_str());
    return 2;
}
