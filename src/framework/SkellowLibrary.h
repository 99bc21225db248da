#pragma once
#include <memory>
#include <string>

#include "platform/clips/Clip.h"
#include "platform/render/Bitmap.h"

namespace gld {

class ClipSymbols;

// The framework's own small library of embedded assets: a button clip, a loading-icon clip, a
// light and a dark logo of the framework and of the display framework (bitmaps), and the rounded
// bold face that the default loading bar uses. They are built into the program (an SVG clip
// library in the code, the face from assets/fonts). Nothing in the framework draws the clips and
// logos; the root makes one of each when it is made and drops it at once (makeEach).
class SkellowLibrary {
public:
    enum class Shade { Light, Dark };
    static constexpr int kLogoWidth = 128;
    static constexpr int kLogoHeight = 48;

    static Clip button();
    static Clip loadingIcon();
    static Bitmap frameworkLogo(Shade shade);
    static Bitmap displayFrameworkLogo(Shade shade);
    // The face of the default loading bar, registered with the font registry on first use; its
    // name is what a text field asks for.
    static std::string arialRounded();

    // Makes one instance of each of the above and drops it.
    static void makeEach();
    // How many times makeEach has run in this process.
    static int timesMade();

private:
    static const ClipSymbols& symbols();
    static Clip symbol(const char* linkage);
    static Bitmap logo(const char* linkage);
};

}  // namespace gld
