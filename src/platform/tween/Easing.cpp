/*
 * Computes the easing curves as plain functions of one double and finds them by name. Each public
 * curve first runs GLD_EASE_ENDS, which also turns a NaN into 0, so the formula after it only sees
 * values strictly between 0 and 1. Except for sine, the in-out forms join two half-size pieces
 * that meet at 0.5 when p is 0.5. A table near the end pairs names with functions, and both the
 * lookup and the list of names read it.
 */
#include "platform/tween/Easing.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace gld {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBackOvershoot = 1.70158;
// Each half of an in-out curve is drawn at half height, so the constant is raised to keep the dip
// alike: backIn falls to about -0.1, and the half curve here falls to about -0.2 before halving,
// which is about -0.1 again.
constexpr double kBackInOutOvershoot = kBackOvershoot * 1.525;
constexpr double kElasticPeriod = 0.3;
constexpr double kElasticInOutPeriod = 0.45;

// Progress outside 0..1 is held at the ends, and the ends are exact, so a tween lands on its
// target whatever rounding the curve does on the way.
#define GLD_EASE_ENDS(p)      \
    if (!((p) > 0)) return 0; \
    if ((p) >= 1) return 1

// Four parabolas of the same steepness, each meeting the next at 1. k is d squared, so the first
// reaches 1 at p = 1 / d; the others are centred by the subtraction and lifted by the offset. For
// p = 0.5 the second applies: p becomes about -0.0455, k * p * p is 0.015625 and the result is
// 0.765625. Changing k, d or one offset alone opens a jump between the arcs.
double bounceOutCurve(double p) {
    constexpr double k = 7.5625, d = 2.75;
    if (p < 1 / d) return k * p * p;
    if (p < 2 / d) {
        p -= 1.5 / d;
        return k * p * p + 0.75;
    }
    if (p < 2.5 / d) {
        p -= 2.25 / d;
        return k * p * p + 0.9375;
    }
    p -= 2.625 / d;
    return k * p * p + 0.984375;
}

}  // namespace

double Easing::linear(double p) {
    GLD_EASE_ENDS(p);
    return p;
}

double Easing::quadIn(double p) {
    GLD_EASE_ENDS(p);
    return p * p;
}
double Easing::quadOut(double p) {
    GLD_EASE_ENDS(p);
    // Equal to 1 - (1 - p) * (1 - p), quadIn turned around: 0.5 gives 0.75.
    return p * (2 - p);
}
double Easing::quadInOut(double p) {
    GLD_EASE_ENDS(p);
    if (p < 0.5) return 2 * p * p;
    // q runs from 1 down to 0 over the second half, which mirrors the first: p = 0.75 gives q =
    // 0.5 and a result of 0.875.
    const double q = 2 - 2 * p;
    return 1 - q * q / 2;
}

double Easing::cubicIn(double p) {
    GLD_EASE_ENDS(p);
    return p * p * p;
}
double Easing::cubicOut(double p) {
    GLD_EASE_ENDS(p);
    const double q = p - 1;
    // q is negative and an odd power keeps its sign, so the 1 is added: p = 0.5 gives -0.125 + 1 =
    // 0.875.
    return q * q * q + 1;
}
double Easing::cubicInOut(double p) {
    GLD_EASE_ENDS(p);
    if (p < 0.5) return 4 * p * p * p;
    const double q = 2 - 2 * p;
    return 1 - q * q * q / 2;
}

double Easing::quartIn(double p) {
    GLD_EASE_ENDS(p);
    return p * p * p * p;
}
double Easing::quartOut(double p) {
    GLD_EASE_ENDS(p);
    const double q = p - 1;
    // An even power loses the sign of q, so it is subtracted from 1, unlike in cubicOut and
    // quintOut.
    return 1 - q * q * q * q;
}
double Easing::quartInOut(double p) {
    GLD_EASE_ENDS(p);
    if (p < 0.5) return 8 * p * p * p * p;
    const double q = 2 - 2 * p;
    return 1 - q * q * q * q / 2;
}

double Easing::quintIn(double p) {
    GLD_EASE_ENDS(p);
    return p * p * p * p * p;
}
double Easing::quintOut(double p) {
    GLD_EASE_ENDS(p);
    const double q = p - 1;
    return q * q * q * q * q + 1;
}
double Easing::quintInOut(double p) {
    GLD_EASE_ENDS(p);
    // The factor 16 brings the fifth power of 0.5, which is 1/32, to 0.5 where the second half
    // takes over; 2, 4 and 8 do the same for the lower powers.
    if (p < 0.5) return 16 * p * p * p * p * p;
    const double q = 2 - 2 * p;
    return 1 - q * q * q * q * q / 2;
}

double Easing::sineIn(double p) {
    GLD_EASE_ENDS(p);
    return 1 - std::cos(p * kPi / 2);
}
double Easing::sineOut(double p) {
    GLD_EASE_ENDS(p);
    return std::sin(p * kPi / 2);
}
double Easing::sineInOut(double p) {
    GLD_EASE_ENDS(p);
    return (1 - std::cos(kPi * p)) / 2;
}

double Easing::expoIn(double p) {
    GLD_EASE_ENDS(p);
    // Near p = 0 this tends to 2^-10, about 0.001, and not to 0, so the exact start comes from the
    // end check alone.
    return std::pow(2.0, 10 * (p - 1));
}
double Easing::expoOut(double p) {
    GLD_EASE_ENDS(p);
    return 1 - std::pow(2.0, -10 * p);
}
double Easing::expoInOut(double p) {
    GLD_EASE_ENDS(p);
    if (p < 0.5) return std::pow(2.0, 20 * p - 10) / 2;
    return (2 - std::pow(2.0, -20 * p + 10)) / 2;
}

double Easing::circIn(double p) {
    GLD_EASE_ENDS(p);
    // With p held below 1 the root never gets a negative argument; p = 0.6 gives 1 - 0.8 = 0.2.
    return 1 - std::sqrt(1 - p * p);
}
double Easing::circOut(double p) {
    GLD_EASE_ENDS(p);
    const double q = p - 1;
    return std::sqrt(1 - q * q);
}
double Easing::circInOut(double p) {
    GLD_EASE_ENDS(p);
    if (p < 0.5) return (1 - std::sqrt(1 - 4 * p * p)) / 2;
    const double q = 2 - 2 * p;
    return (1 + std::sqrt(1 - q * q)) / 2;
}

double Easing::backIn(double p) {
    GLD_EASE_ENDS(p);
    // The bracket is negative until p reaches about 0.63, so the value first moves backwards: p =
    // 0.5 gives about -0.088.
    return p * p * ((kBackOvershoot + 1) * p - kBackOvershoot);
}
double Easing::backOut(double p) {
    GLD_EASE_ENDS(p);
    const double q = p - 1;
    return q * q * ((kBackOvershoot + 1) * q + kBackOvershoot) + 1;
}
double Easing::backInOut(double p) {
    GLD_EASE_ENDS(p);
    constexpr double s = kBackInOutOvershoot;
    if (p < 0.5) {
        const double q = 2 * p;
        return q * q * ((s + 1) * q - s) / 2;
    }
    const double q = 2 * p - 2;
    return (q * q * ((s + 1) * q + s) + 2) / 2;
}

double Easing::elasticIn(double p) {
    GLD_EASE_ENDS(p);
    // A shift of a quarter period puts the sine at -1 when q is 0, so the negated product arrives
    // at 1 as p reaches 1.
    constexpr double shift = kElasticPeriod / 4;
    const double q = p - 1;
    return -std::pow(2.0, 10 * q) * std::sin((q - shift) * 2 * kPi / kElasticPeriod);
}
double Easing::elasticOut(double p) {
    GLD_EASE_ENDS(p);
    constexpr double shift = kElasticPeriod / 4;
    return std::pow(2.0, -10 * p) * std::sin((p - shift) * 2 * kPi / kElasticPeriod) + 1;
}
double Easing::elasticInOut(double p) {
    GLD_EASE_ENDS(p);
    constexpr double shift = kElasticInOutPeriod / 4;
    // q runs from -1 to 1 and the swing is widest around q = 0. There wave is -1, so the two
    // branches give 0.5 and -0.5 + 1 and join without a jump.
    const double q = 2 * p - 1;
    const double wave = std::sin((q - shift) * 2 * kPi / kElasticInOutPeriod);
    if (q < 0) return -0.5 * std::pow(2.0, 10 * q) * wave;
    return 0.5 * std::pow(2.0, -10 * q) * wave + 1;
}

double Easing::bounceIn(double p) {
    GLD_EASE_ENDS(p);
    return 1 - bounceOutCurve(1 - p);
}
double Easing::bounceOut(double p) {
    GLD_EASE_ENDS(p);
    return bounceOutCurve(p);
}
double Easing::bounceInOut(double p) {
    GLD_EASE_ENDS(p);
    // The first half is the bounce turned over and halved: p = 0.25 uses bounceOutCurve(0.5) =
    // 0.765625 and gives about 0.117.
    if (p < 0.5) return (1 - bounceOutCurve(1 - 2 * p)) / 2;
    return bounceOutCurve(2 * p - 1) / 2 + 0.5;
}

#undef GLD_EASE_ENDS

namespace {

// names() reports this order, so "linear" has to stay first. The names are string literals, so
// views of them stay valid for the whole run.
const std::pair<std::string_view, Easing::Function> kCurves[] = {
    {"linear", &Easing::linear},
    {"easeInQuad", &Easing::quadIn},
    {"easeOutQuad", &Easing::quadOut},
    {"easeInOutQuad", &Easing::quadInOut},
    {"easeInCubic", &Easing::cubicIn},
    {"easeOutCubic", &Easing::cubicOut},
    {"easeInOutCubic", &Easing::cubicInOut},
    {"easeInQuart", &Easing::quartIn},
    {"easeOutQuart", &Easing::quartOut},
    {"easeInOutQuart", &Easing::quartInOut},
    {"easeInQuint", &Easing::quintIn},
    {"easeOutQuint", &Easing::quintOut},
    {"easeInOutQuint", &Easing::quintInOut},
    {"easeInSine", &Easing::sineIn},
    {"easeOutSine", &Easing::sineOut},
    {"easeInOutSine", &Easing::sineInOut},
    {"easeInExpo", &Easing::expoIn},
    {"easeOutExpo", &Easing::expoOut},
    {"easeInOutExpo", &Easing::expoInOut},
    {"easeInCirc", &Easing::circIn},
    {"easeOutCirc", &Easing::circOut},
    {"easeInOutCirc", &Easing::circInOut},
    {"easeInBack", &Easing::backIn},
    {"easeOutBack", &Easing::backOut},
    {"easeInOutBack", &Easing::backInOut},
    {"easeInElastic", &Easing::elasticIn},
    {"easeOutElastic", &Easing::elasticOut},
    {"easeInOutElastic", &Easing::elasticInOut},
    {"easeInBounce", &Easing::bounceIn},
    {"easeOutBounce", &Easing::bounceOut},
    {"easeInOutBounce", &Easing::bounceInOut},
};

}  // namespace

// Walks the table and compares exactly, case included. Tween::ease relies on the null result to
// fall back to linear.
Easing::Function Easing::byName(std::string_view name) {
    for (const auto& [n, f] : kCurves)
        if (n == name) return f;
    return nullptr;
}

const std::vector<std::string_view>& Easing::names() {
    static const std::vector<std::string_view> all = [] {
        std::vector<std::string_view> v;
        for (const auto& c : kCurves) v.push_back(c.first);
        return v;
    }();
    return all;
}

}  // namespace gld
