#pragma once
#include <stdexcept>
#include <string>

namespace gld {

// Raised when a texture is asked for before the display framework has its GPU context.
class TextureContextError : public std::runtime_error {
public:
    TextureContextError()
        : std::runtime_error(
              "a texture cannot be made before a GPU context has been established by starting the display framework") {}
};

}  // namespace gld
