// Renders the game's icon, one SVG, into the PNG sizes the desktop's hicolor theme asks for:
//   make_icons ICON.svg OUT_DIR [SIZE...]   (16 22 24 32 48 64 128 256 512 by default)
// writes OUT_DIR/<size>.png for each size, square, with a transparent background.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ICON.svg OUT_DIR [SIZE...]\n", argv[0]);
        return 2;
    }
    std::vector<int> sizes;
    // Text that is not a number becomes 0, which the range check below refuses and counts as a
    // failure.
    for (int i = 3; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(argv[1], &error);
    if (!handle) {
        std::fprintf(stderr, "make_icons: cannot read %s: %s\n", argv[1], error ? error->message : "?");
        if (error) g_error_free(error);
        return 1;
    }
    // With an error code the call does not throw; if the folder cannot be made, the writes below
    // report it.
    std::error_code ec;
    std::filesystem::create_directories(argv[2], ec);
    int failures = 0;
    // A size that fails is counted and the rest still run: for 16 0 32, both valid sizes are
    // attempted and the exit code is 1.
    for (int size : sizes) {
        if (size < 1 || size > 4096) {
            std::fprintf(stderr, "make_icons: size %d is out of 1..4096\n", size);
            ++failures;
            continue;
        }
        // A new image surface starts fully transparent, which gives the icon its background
        // without any clearing.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(surface);
        // The viewport covers the whole square, so the drawing is fitted to each size from the
        // vectors, not resampled from another bitmap.
        const RsvgRectangle viewport{0, 0, static_cast<double>(size), static_cast<double>(size)};
        if (!rsvg_handle_render_document(handle, cr, &viewport, &error)) {
            std::fprintf(stderr, "make_icons: cannot draw size %d: %s\n", size, error ? error->message : "?");
            // Clearing also sets the pointer back to null, as GLib requires before the same
            // variable is passed to the next render.
            if (error) g_clear_error(&error);
            ++failures;
        } else {
            const std::string out = (std::filesystem::path(argv[2]) / (std::to_string(size) + ".png")).string();
            if (cairo_surface_write_to_png(surface, out.c_str()) != CAIRO_STATUS_SUCCESS) {
                std::fprintf(stderr, "make_icons: cannot write %s\n", out.c_str());
                ++failures;
            }
        }
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    g_object_unref(handle);
    return failures == 0 ? 0 : 1;
}
