// contact_sheet: lays every frame of a drawn clip (or of one of its children) side by side in one
// PNG, each under its frame number and label, so a whole family can be judged at a glance.
//
//   contact_sheet [options] CLASS OUT.png
//     --clips DIR          the clips folder (the game's assets/clips by default)
//     --child PATH         step this child's frames instead of the clip's own
//     --frames A-B         only these frames (counted from 1)
//     --skip-empty         leave out frames that draw nothing
//     --scale S            units to pixels (1 by default)
//     --cols N             cells per row (about a square sheet by default)
//     --bg RRGGBB          the cells' colour (a parchment tone by default)
//     --set PATH=TEXT      fill a text field before drawing ("\n" breaks a line)
//     --goto PATH=FRAME    put a child on a frame (a number or a label) before drawing
//     --fit X,Y,W,H        report every frame whose bounds leave this rectangle; exit 1 if any
//   OUT.png "-" measures (with --fit) without writing a sheet.
//
// Exit 0 when the sheet was written (and every frame fits), 1 when a frame does not fit or the
// sheet could not be made, 2 for bad arguments.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/AssetPath.h"
#include "platform/clips/Clip.h"
#include "platform/clips/ClipDocument.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/render/Bitmap.h"
#include "SheetCaption.h"
#include "platform/render/Png.h"

namespace {

// The padding goes on all four sides of a cell's drawing area, while the caption band is added
// once, below it.
constexpr int kPad = 8;
constexpr int kCaption = 18;
// The limit holds for each side of the sheet in pixels, not for its area.
constexpr int kMaxSheetSide = 16000;

// A zero in first, last or cols means the option was not given, and main then works the value out
// from the clip. An empty fit turns the bounds check off.
struct Options {
    std::filesystem::path clips;
    std::string className;
    std::filesystem::path out;
    std::string child;
    int first = 0;
    int last = 0;
    bool skipEmpty = false;
    double scale = 1;
    int cols = 0;
    std::uint32_t bg = 0xf3e2b3;
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::pair<std::string, std::string>> gotos;
    std::optional<gld::ClipRect> fit;
};

// Returns the exit code for bad arguments, so a caller can print the reason and set its status in
// one statement.
int usage(const char* why) {
    std::fprintf(stderr,
                 "contact_sheet: %s\nusage: contact_sheet [--clips DIR] [--child PATH] [--frames A-B] "
                 "[--skip-empty] [--scale S] [--cols N] [--bg RRGGBB] [--set PATH=TEXT] [--goto PATH=FRAME] "
                 "[--fit X,Y,W,H] CLASS OUT.png\n",
                 why);
    return 2;
}

// Splits at the first equals sign only, so "a=b=c" gives "a" and "b=c". An empty path is refused,
// but an empty value is kept, which lets --set blank a field.
std::optional<std::pair<std::string, std::string>> splitPair(std::string_view s) {
    const auto eq = s.find('=');
    if (eq == std::string_view::npos || eq == 0) return std::nullopt;
    return std::make_pair(std::string(s.substr(0, eq)), std::string(s.substr(eq + 1)));
}

// Takes digits only, with no sign or space. Six digits at most keeps the value to 999999, so stoi
// can neither throw nor overflow.
std::optional<int> wholeNumber(const std::string& s) {
    if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoi(s);
}

// The search resumes one character on because the two-character escape has shrunk to a single line
// break.
std::string unescapeNewlines(std::string s) {
    for (std::size_t at = s.find("\\n"); at != std::string::npos; at = s.find("\\n", at + 1)) s.replace(at, 2, "\n");
    return s;
}

// An empty result means the message is already printed and status holds the code to exit with.
// Options and the two positional arguments may come in any order. When an option is repeated the
// last one wins, except that --set and --goto add up in the order given.
std::optional<Options> parse(int argc, char** argv, int& status) {
    Options o;
    o.clips = gld::assetPath("clips");
    std::vector<std::string> positional;
    status = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // Each call moves i on, so a branch must call this exactly once. It reads past the option
        // without a check and relies on the missing-value branch below having run first.
        auto value = [&]() { return std::string(argv[++i]); };
        // This has to be tested before the missing-value branch: it takes no value and may well be
        // the last argument.
        if (arg == "--skip-empty") {
            o.skipEmpty = true;
        } else if (arg.rfind("--", 0) == 0 && !hasValue) {
            status = usage(("missing value after " + arg).c_str());
            return std::nullopt;
        } else if (arg == "--clips") {
            o.clips = value();
        } else if (arg == "--child") {
            o.child = value();
        } else if (arg == "--frames") {
            const std::string v = value();
            // Without a dash the whole text is the first number and the last frame copies it, so
            // "7" means 7 to 7. In "3-" the second part is empty and is refused, as is the "2-3"
            // left over from "1-2-3".
            const auto dash = v.find('-');
            const auto a = wholeNumber(v.substr(0, dash));
            const auto b = dash == std::string::npos ? a : wholeNumber(v.substr(dash + 1));
            if (!a || !b || *a < 1 || *b < *a) {
                status = usage("--frames wants A-B with 1 <= A <= B");
                return std::nullopt;
            }
            o.first = *a;
            o.last = *b;
        } else if (arg == "--scale") {
            char* end = nullptr;
            const std::string v = value();
            o.scale = std::strtod(v.c_str(), &end);
            // An untouched end pointer means no number was read, and a character left at it means
            // trailing text, as in "2x". The range test is written negated so that NaN fails it
            // too.
            if (end == v.c_str() || *end != '\0' || !(o.scale > 0.05 && o.scale <= 8)) {
                status = usage("--scale wants a number from 0.05 to 8");
                return std::nullopt;
            }
        } else if (arg == "--cols") {
            const auto n = wholeNumber(value());
            if (!n || *n < 1) {
                status = usage("--cols wants a whole number above 0");
                return std::nullopt;
            }
            o.cols = *n;
        } else if (arg == "--bg") {
            const std::string v = value();
            // Checking the length and digits first means stoul cannot throw and the result fits in
            // 24 bits. The alpha byte stays zero until opaque() fills it.
            if (v.size() != 6 || v.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
                status = usage("--bg wants RRGGBB");
                return std::nullopt;
            }
            o.bg = static_cast<std::uint32_t>(std::stoul(v, nullptr, 16));
        } else if (arg == "--set" || arg == "--goto") {
            auto kv = splitPair(value());
            if (!kv) {
                status = usage((arg + " wants PATH=VALUE").c_str());
                return std::nullopt;
            }
            (arg == "--set" ? o.texts : o.gotos).push_back(std::move(*kv));
        } else if (arg == "--fit") {
            double v[4];
            const std::string s = value();
            if (std::sscanf(s.c_str(), "%lf,%lf,%lf,%lf", &v[0], &v[1], &v[2], &v[3]) != 4 || !(v[2] > 0) ||
                !(v[3] > 0)) {
                status = usage("--fit wants X,Y,W,H");
                return std::nullopt;
            }
            o.fit = gld::ClipRect{v[0], v[1], v[2], v[3]};
        } else if (arg.rfind("--", 0) == 0) {
            status = usage(("unknown option " + arg).c_str());
            return std::nullopt;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) {
        status = usage("wants a clip class and an output file");
        return std::nullopt;
    }
    o.className = positional[0];
    o.out = positional[1];
    return o;
}

void drawCaption(gld::Bitmap& sheet, int x, int y, int width, const std::string& text) {
    sheet::drawCaption(sheet, x, y, width, kCaption, text);
}

// Replaces whatever is in the top byte, so 0xf3e2b3 becomes 0xfff3e2b3.
std::uint32_t opaque(std::uint32_t rgb) { return 0xff000000u | (rgb & 0xffffffu); }

// Takes each channel to nine tenths, rounded down: 0xf3e2b3 gives 0xdacba1. The alpha byte is
// dropped, so the result must go through opaque() before it reaches the bitmap.
std::uint32_t darker(std::uint32_t rgb) {
    const auto ch = [&](int shift) { return ((rgb >> shift) & 0xffu) * 9 / 10; };
    return (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

}  // namespace

int main(int argc, char** argv) {
    int status = 0;
    const auto parsed = parse(argc, argv, status);
    if (!parsed) return status;
    const Options& o = *parsed;

    gld::ClipLibrary library(o.clips);
    if (!library.has(o.className)) {
        std::fprintf(stderr, "contact_sheet: no clip '%s' in %s\n", o.className.c_str(), o.clips.string().c_str());
        return 1;
    }
    gld::Clip clip = library.instantiate(o.className);
    // Children are moved before the texts are set, so a text field is looked up with its parents
    // already on the frames asked for. Text of one to six digits is taken as a frame number and
    // anything else as a label.
    for (const auto& [path, frame] : o.gotos) {
        gld::ClipChild c = clip.child(path);
        if (const auto n = wholeNumber(frame)) {
            c.gotoAndStop(*n);
        } else {
            c.gotoAndStop(frame);
        }
    }
    for (const auto& [path, text] : o.texts) clip.textField(path).setText(unescapeNewlines(text));

    // Without --child this stays as built, and valid() being false then tells the code below to
    // step the clip itself.
    gld::ClipChild stepped;
    if (!o.child.empty()) {
        stepped = clip.child(o.child);
        if (!stepped.valid()) return 1;
    }
    const int total = stepped.valid() ? stepped.totalFrames() : clip.totalFrames();
    const auto labels = stepped.valid() ? stepped.labels() : clip.labels();
    // Measuring and drawing both step through here, so a frame number means the same thing in each
    // pass.
    auto show = [&](int frame) { return stepped.valid() ? stepped.gotoAndStop(frame) : clip.gotoAndStop(frame); };

    struct Shot {
        int frame;
        gld::ClipRect bounds;
    };
    std::vector<Shot> shots;
    // Grows to hold every kept frame. Using one shared rectangle gives all cells the same size and
    // origin, so movement between frames stays visible.
    gld::ClipRect all;
    int misfits = 0;
    // If the clip has 12 frames and 20-30 is asked for, last is cut to 12, the loop never runs and
    // the empty result is reported below.
    const int first = o.first > 0 ? o.first : 1;
    const int last = o.last > 0 ? std::min(o.last, total) : total;
    for (int f = first; f <= last; ++f) {
        show(f);
        // The bounds are those of the whole clip, even when only a child is being stepped.
        const gld::ClipRect b = clip.bounds();
        if (o.skipEmpty && b.empty()) continue;
        // The comparison is in clip units, before --scale. Touching the edge of the rectangle
        // counts as fitting, and an empty frame cannot misfit.
        if (o.fit && !b.empty() &&
            (b.x < o.fit->x || b.y < o.fit->y || b.right() > o.fit->right() || b.bottom() > o.fit->bottom())) {
            std::printf("%s frame %d reaches %.1f,%.1f to %.1f,%.1f, outside %.1f,%.1f to %.1f,%.1f\n",
                        o.className.c_str(), f, b.x, b.y, b.right(), b.bottom(), o.fit->x, o.fit->y, o.fit->right(),
                        o.fit->bottom());
            ++misfits;
        }
        shots.push_back({f, b});
        all = all.united(b);
    }
    if (shots.empty() || all.empty()) {
        std::fprintf(stderr, "contact_sheet: '%s' draws nothing on the frames asked for\n", o.className.c_str());
        return 1;
    }

    // Measuring ends here, after the misfits are printed but before the sheet's size is worked
    // out, so the size limit does not apply.
    if (o.out == "-") return misfits == 0 ? 0 : 1;

    // Rounding up keeps a partly covered last pixel. At scale 1, bounds of 100.4 by 50 give a cell
    // of 117 by 84.
    const int cellW = static_cast<int>(std::ceil(all.width * o.scale)) + 2 * kPad;
    const int cellH = static_cast<int>(std::ceil(all.height * o.scale)) + 2 * kPad + kCaption;
    const int n = static_cast<int>(shots.size());
    // Ten frames give 4 columns, the root 3.16 rounded up, and then 3 rows. A --cols above the
    // frame count is cut to it, so no column stays empty.
    int cols = o.cols > 0 ? std::min(o.cols, n) : static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    cols = std::max(cols, 1);
    const int rows = (n + cols - 1) / cols;
    // The products are widened first, so a huge cell cannot overflow int and slip under the limit.
    if (static_cast<long long>(cellW) * cols > kMaxSheetSide || static_cast<long long>(cellH) * rows > kMaxSheetSide) {
        std::fprintf(stderr, "contact_sheet: a sheet of %d x %d cells of %d x %d is too large\n", cols, rows, cellW,
                     cellH);
        return 1;
    }
    // The fill shows as grid lines, because each cell is painted one pixel in from its edges.
    gld::Bitmap sheet(cellW * cols, cellH * rows, opaque(darker(o.bg)));
    for (int i = 0; i < n; ++i) {
        const int cx = (i % cols) * cellW;
        const int cy = (i / cols) * cellH;
        // Cells alternate like a chessboard, the odd ones darkened twice.
        const std::uint32_t tone = opaque(((i % cols) + (i / cols)) % 2 ? darker(darker(o.bg)) : o.bg);
        for (int y = cy + 1; y < cy + cellH - 1; ++y) {
            for (int x = cx + 1; x < cx + cellW - 1; ++x) sheet.set(x, y, tone);
        }
        // The measuring pass left the clip on its last frame, so each one has to be shown again.
        show(shots[static_cast<std::size_t>(i)].frame);
        // Puts the shared top left corner at the cell's padding. With scale 2, all.x of -30 and cx
        // of 100 the shift is 168, and -30 lands at 168 - 60 = 108, which is cx + 8.
        const gld::ClipMatrix m = gld::ClipMatrix::scaleThenTranslate(o.scale, o.scale, cx + kPad - all.x * o.scale,
                                                                      cy + kPad - all.y * o.scale);
        clip.draw(sheet, m);
        std::string caption = std::to_string(shots[static_cast<std::size_t>(i)].frame);
        // A frame may carry several labels, and each is added after the number.
        for (const gld::ClipLabel& l : labels) {
            if (l.frame == shots[static_cast<std::size_t>(i)].frame) caption += " " + l.name;
        }
        drawCaption(sheet, cx, cy + cellH - kCaption - 2, cellW, caption);
    }
    if (!gld::savePng(sheet, o.out)) return 1;
    std::printf("wrote %s: %d frames of %s, cells of %d x %d\n", o.out.string().c_str(), n, o.className.c_str(), cellW,
                cellH);
    // A misfit gives exit code 1 even though the sheet has been written.
    return misfits == 0 ? 0 : 1;
}
