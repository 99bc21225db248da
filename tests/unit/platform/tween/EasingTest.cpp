/*
 * Checks the easing curves, which map progress to an eased value and are looked up by name. Fixed
 * points pin each formula, then rules of symmetry and range are tried at many points, where single
 * values could miss a fault. The last test covers the lookup that the others reach through
 * curve().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/tween/Easing.h"

namespace gld {
namespace {

const char* const kFamilies[] = {"Quad", "Cubic", "Quart", "Quint",   "Sine",
                                 "Expo", "Circ",  "Back",  "Elastic", "Bounce"};

Easing::Function curve(const std::string& name) {
    Easing::Function f = Easing::byName(name);
    EXPECT_NE(f, nullptr) << name;
    // The failed expectation above does not stop the test, so an unknown name falls back to linear
    // instead of making the caller use a null pointer.
    return f ? f : &Easing::linear;
}

// Values worked out from the curves' formulas by hand.
TEST(EasingTest, KeyPoints) {
    struct Case {
        const char* name;
        double p, f;
    };
    // An in-out curve runs the in curve at double speed and half height: easeInOutQuad at 0.25 is
    // 0.5 * 0.5 * 0.5 = 0.125, and at 0.75 it mirrors that to 1 - 0.125 = 0.875. easeInCirc at 0.6
    // is 1 - sqrt(1 - 0.36) = 0.2.
    const Case cases[] = {
        {"linear", 0.3, 0.3},
        {"easeInQuad", 0.5, 0.25},
        {"easeOutQuad", 0.5, 0.75},
        {"easeInOutQuad", 0.25, 0.125},
        {"easeInOutQuad", 0.75, 0.875},
        {"easeInCubic", 0.5, 0.125},
        {"easeOutCubic", 0.5, 0.875},
        {"easeInOutCubic", 0.25, 0.0625},
        {"easeInQuart", 0.5, 0.0625},
        {"easeOutQuart", 0.5, 0.9375},
        {"easeInOutQuart", 0.25, 0.03125},
        {"easeInQuint", 0.5, 0.03125},
        {"easeOutQuint", 0.5, 0.96875},
        {"easeInOutQuint", 0.25, 0.015625},
        {"easeInSine", 0.5, 1 - std::sqrt(0.5)},
        {"easeOutSine", 0.5, std::sqrt(0.5)},
        {"easeInOutSine", 0.25, (1 - std::sqrt(0.5)) / 2},
        {"easeInExpo", 0.5, 0.03125},
        {"easeOutExpo", 0.5, 0.96875},
        {"easeInOutExpo", 0.25, 0.015625},
        {"easeInCirc", 0.6, 0.2},
        {"easeOutCirc", 0.4, 0.8},
        {"easeInOutCirc", 0.3, 0.1},
        {"easeInBack", 0.5, -0.0876975},
        {"easeOutBack", 0.5, 1.0876975},
        {"easeInOutBack", 0.25, -0.0996818},
        {"easeOutElastic", 0.5, 1.015625},
        {"easeOutElastic", 0.25, 0.911612},
        {"easeInElastic", 0.5, -0.015625},
        {"easeInOutElastic", 0.25, 0.0119694},
        {"easeOutBounce", 0.5, 0.765625},
        {"easeOutBounce", 0.2, 0.3025},
        {"easeInBounce", 0.5, 0.234375},
        {"easeInOutBounce", 0.25, 0.1171875},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " at " << c.p);
        // The tolerance covers expected values written with rounded decimals, such as 0.911612.
        EXPECT_NEAR(curve(c.name)(c.p), c.f, 1e-6);
    }
}

// Shape rules every family keeps: exact ends, the in curve mirrors the out curve, the in-out curve
// is the in curve on its first half and passes the middle at one half.
TEST(EasingTest, EveryFamilyHasThreeFormsWithExactEndsAndMirroredHalves) {
    for (const char* family : kFamilies) {
        SCOPED_TRACE(family);
        const std::string f = family;
        Easing::Function in = curve("easeIn" + f), out = curve("easeOut" + f), inOut = curve("easeInOut" + f);
        for (Easing::Function e : {in, out, inOut}) {
            // The ends are compared exactly because a near miss is easy to make: the bare
            // exponential formula gives 2^-10, about 0.001, at progress 0.
            EXPECT_EQ(e(0), 0.0);
            EXPECT_EQ(e(1), 1.0);
            EXPECT_EQ(e(-0.5), 0.0);  // progress outside 0..1 is held at the ends
            EXPECT_EQ(e(1.5), 1.0);
        }
        EXPECT_NEAR(inOut(0.5), 0.5, 1e-12);
        for (double p : {0.1, 0.3, 0.45, 0.7, 0.9}) {
            // At p = 0.3 this compares in(0.3) with 1 - out(0.7). A small tolerance is needed
            // since 1 - p is itself rounded.
            EXPECT_NEAR(in(p), 1 - out(1 - p), 1e-12) << p;
            EXPECT_NEAR(inOut(p), 1 - inOut(1 - p), 1e-12) << p;
        }
    }
}

TEST(EasingTest, OvershootOnlyWhereTheCurveSwings) {
    for (const char* name : {"easeOutBounce", "easeInBounce", "easeInOutSine", "easeOutCirc", "easeInOutExpo"}) {
        // Steps of 0.01 take in both ends, and the bounds have no tolerance, so a rounding error
        // just above 1 fails too.
        for (int i = 0; i <= 100; ++i) {
            const double f = curve(name)(i / 100.0);
            EXPECT_GE(f, 0) << name;
            EXPECT_LE(f, 1) << name;
        }
    }
    // Starting from the normal range, low and high move only if a curve leaves it.
    double low = 0, high = 1;
    for (int i = 0; i <= 1000; ++i) {
        low = std::min(low, curve("easeInBack")(i / 1000.0));
        high = std::max(high, curve("easeOutElastic")(i / 1000.0));
    }
    EXPECT_NEAR(low, -0.1, 1e-4);  // the classic 10 % pull-back
    EXPECT_GT(high, 1.3);
}

TEST(EasingTest, NamesAreTheOnesLookedUp) {
    EXPECT_EQ(Easing::names().front(), "linear");
    for (std::string_view n : Easing::names()) EXPECT_NE(Easing::byName(n), nullptr) << n;
    // The lookup takes exact names only: a missing family, a capital first letter, a trailing
    // blank and a family without its form each give null.
    for (const char* bad : {"", "easeOut", "EaseOutQuad", "easeOutQuad ", "bounce"})
        EXPECT_EQ(Easing::byName(bad), nullptr) << bad;
}

}  // namespace
}  // namespace gld
