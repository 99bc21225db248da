/*
 * Checks every register index against kCount; the static zero vector gives an out-of-range read
 * something lasting to refer to.
 */
#include "platform/effects/EffectConstants.h"

namespace gld {

const EffectConstants::Vec4& EffectConstants::at(std::size_t index) const {
    static const Vec4 zero{};
    return index < kCount ? regs_[index] : zero;
}

void EffectConstants::set(std::size_t index, const Vec4& value) {
    if (index < kCount) regs_[index] = value;
}

}  // namespace gld
