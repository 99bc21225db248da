#pragma once
#include <memory>

namespace gld {

// Holds SDL_ttf open. Every open font keeps a share, so the library is shut down only after the
// last font is closed.
class TtfLibrary {
public:
    // The running library, started on first use; nullptr (traced) when it cannot start.
    static std::shared_ptr<TtfLibrary> acquire();
    ~TtfLibrary();
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;

private:
    TtfLibrary() = default;
};

}  // namespace gld
