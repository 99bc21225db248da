#pragma once
#include <array>
#include <cstddef>

namespace gld {

// The constant registers an effect program reads: eight vectors of four numbers, all zero until
// set. Out-of-range registers read as zero and are ignored when written.
class EffectConstants {
public:
    using Vec4 = std::array<double, 4>;
    static constexpr std::size_t kCount = 8;

    const Vec4& at(std::size_t index) const;
    void set(std::size_t index, const Vec4& value);

private:
    std::array<Vec4, kCount> regs_{};
};

}  // namespace gld
