#pragma once
#include <string>
#include <string_view>

namespace gld {

// One holder's share of a pooled picture's key (pool and sequence) in the texture-pack registry.
// The pictures that several live widgets show at once (the toast's starburst, a floating text)
// leave their pool only when the last holder lets go: the release that brings the key's holders
// to none deletes the key from the registry. A hold lets go when it goes, when it is moved over or
// by release(); it cannot be copied. Images already made keep their own hold on the pixels, so a
// pool deleted wholesale under a hold is never drawn from freed memory.
class TexturePackHold {
public:
    TexturePackHold() = default;  // holds nothing
    TexturePackHold(std::string_view pool, std::string_view sequence);
    ~TexturePackHold();
    TexturePackHold(TexturePackHold&& other) noexcept;
    TexturePackHold& operator=(TexturePackHold&& other) noexcept;
    TexturePackHold(const TexturePackHold&) = delete;
    TexturePackHold& operator=(const TexturePackHold&) = delete;

    // Lets go now; nothing the second time.
    void release();
    bool held() const { return held_; }

    // How many holds the key has.
    static int holders(std::string_view pool, std::string_view sequence);

private:
    std::string pool_;
    std::string sequence_;
    bool held_ = false;
};

}  // namespace gld
