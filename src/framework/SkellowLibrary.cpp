/*
 * Serves the framework's own button, loading icon and logos from an SVG text compiled into the
 * program. The text is parsed at the first request and the parsed library is then shared; each
 * request makes a new clip from a symbol, and the logos are also rendered to bitmaps. Since the
 * text is part of the program, a failed parse or an absent symbol is treated as a programming
 * error and thrown as std::logic_error.
 */
#include "framework/SkellowLibrary.h"

#include <stdexcept>

#include "framework/ClipSymbols.h"
#include "framework/GenericPreloader.h"

namespace gld {
namespace {

// Light logos are for dark backgrounds, dark logos for light ones.
constexpr const char* kLibrary = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 48">
<symbol id="SKButton" viewBox="0 0 120 36">
  <rect x="1" y="1" width="118" height="34" rx="17" fill="#3b6fb6" stroke="#1d3a66" stroke-width="2"/>
  <rect x="8" y="4" width="104" height="12" rx="6" fill="#ffffff" fill-opacity="0.3"/>
</symbol>
<symbol id="SKLoadingIcon" viewBox="0 0 32 32">
  <circle cx="16" cy="16" r="12" fill="none" stroke="#cccccc" stroke-width="4"/>
  <path d="M16 4a12 12 0 0 1 12 12" fill="none" stroke="#3b6fb6" stroke-width="4" stroke-linecap="round"/>
</symbol>
<symbol id="SKLogoLight" viewBox="0 0 128 48">
  <path d="M8 40l14-32h8l-10 24h20l-4 8z" fill="#ffffff"/>
  <rect x="48" y="18" width="72" height="12" rx="6" fill="#ffffff"/>
</symbol>
<symbol id="SKLogoDark" viewBox="0 0 128 48">
  <path d="M8 40l14-32h8l-10 24h20l-4 8z" fill="#202020"/>
  <rect x="48" y="18" width="72" height="12" rx="6" fill="#202020"/>
</symbol>
<symbol id="DisplayLogoLight" viewBox="0 0 128 48">
  <path d="M24 4l6 13 14 1-11 9 4 14-13-8-13 8 4-14-11-9 14-1z" fill="#ffffff"/>
  <rect x="56" y="18" width="64" height="12" fill="#ffffff"/>
</symbol>
<symbol id="DisplayLogoDark" viewBox="0 0 128 48">
  <path d="M24 4l6 13 14 1-11 9 4 14-13-8-13 8 4-14-11-9 14-1z" fill="#202020"/>
  <rect x="56" y="18" width="64" height="12" fill="#202020"/>
</symbol>
</svg>)";

// Counts the completed makeEach runs for the whole process.
int& made() {
    static int n = 0;
    return n;
}

}  // namespace

const ClipSymbols& SkellowLibrary::symbols() {
    // The initialiser runs once, at the first call. If it throws, the static stays uninitialised
    // and the next call tries again.
    static const std::shared_ptr<ClipSymbols> library = [] {
        std::string problem;
        std::shared_ptr<ClipSymbols> s = ClipSymbols::parse(kLibrary, "SkellowLibrary", problem);
        if (!s) throw std::logic_error("the framework's embedded library does not read: " + problem);
        return s;
    }();
    return *library;
}

Clip SkellowLibrary::symbol(const char* linkage) {
    // The linkage has to equal a symbol's id in the text above, so renaming a symbol there means
    // changing the string passed in here too.
    std::optional<Clip> clip = symbols().instantiate(linkage);
    if (!clip) throw std::logic_error(std::string("the framework's embedded library lacks ") + linkage);
    return *clip;
}

// Nothing is cached: every call makes a new clip and renders it again.
Bitmap SkellowLibrary::logo(const char* linkage) { return symbol(linkage).render(kLogoWidth, kLogoHeight); }

Clip SkellowLibrary::button() { return symbol("SKButton"); }
Clip SkellowLibrary::loadingIcon() { return symbol("SKLoadingIcon"); }

// The shade is that of the logo, not of the background: Light picks the white drawing, which
// belongs on something dark.
Bitmap SkellowLibrary::frameworkLogo(Shade shade) { return logo(shade == Shade::Light ? "SKLogoLight" : "SKLogoDark"); }

Bitmap SkellowLibrary::displayFrameworkLogo(Shade shade) {
    return logo(shade == Shade::Light ? "DisplayLogoLight" : "DisplayLogoDark");
}

std::string SkellowLibrary::arialRounded() {
    // Registered before the name is handed out, so that a caller can use the name straight away.
    GenericPreloader::registerFace();
    return GenericPreloader::kFaceName;
}

void SkellowLibrary::makeEach() {
    (void)button();
    (void)loadingIcon();
    // Two shades of two logos make four renders, which together with the two clips above touch all
    // six symbols. A missing one therefore throws as soon as a root is constructed.
    for (Shade shade : {Shade::Light, Shade::Dark}) {
        (void)frameworkLogo(shade);
        (void)displayFrameworkLogo(shade);
    }
    (void)arialRounded();
    // Reached only when nothing above has thrown, so a failed run is not counted.
    ++made();
}

int SkellowLibrary::timesMade() { return made(); }

}  // namespace gld
