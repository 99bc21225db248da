/*
 * Stores a turn angle and hands the base class the horizontal scale it stands for, with the angle
 * also reachable by property name.
 */
#include "platform/display/Sprite3D.h"

#include <cmath>

#include "platform/base/Trace.h"

namespace gld {

void Sprite3D::setRotationY(double radians) {
    if (!std::isfinite(radians)) {
        Trace::once("Sprite3D '" + name() + "': a turn that is not a finite number counts as 0");
        radians = 0;
    }
    // Compared after the replacement above, since not-a-number would never equal the stored angle.
    if (radians == rotationY_) return;
    rotationY_ = radians;
    // 60° gives 0.5; 180° gives 1, not -1, so the back is not mirrored.
    setTurnScaleX(std::abs(std::cos(radians)));
    changed();
}

bool Sprite3D::isBackFacing() const { return std::cos(rotationY_) < 0; }

bool Sprite3D::setProperty(std::string_view name, double value) {
    if (name == "rotationY") {
        setRotationY(value);
        return true;
    }
    return Sprite::setProperty(name, value);
}

std::optional<double> Sprite3D::getProperty(std::string_view name) const {
    if (name == "rotationY") return rotationY_;
    return Sprite::getProperty(name);
}

std::vector<std::string> Sprite3D::propertyNames() const {
    auto names = Sprite::propertyNames();
    names.emplace_back("rotationY");
    return names;
}

}  // namespace gld
