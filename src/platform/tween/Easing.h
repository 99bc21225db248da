#pragma once
#include <string_view>
#include <vector>

namespace gld {

// The easing curves of the time-based tweens: each takes the progress p of a tween (0 at its start,
// 1 at its end) and gives the fraction of the way the property has moved. Every curve gives 0 at
// p = 0 and 1 at p = 1; back and elastic curves overshoot in between, bounce curves stay within.
//
// Names: "linear", and for each of quad, cubic, quart, quint, sine, expo, circ, back, elastic and
// bounce the three forms "easeIn<Kind>", "easeOut<Kind>" and "easeInOut<Kind>" ("easeOutSine").
// Back curves overshoot by 1.70158; elastic curves swing with a period of 0.3 (0.45 for in-out)
// and an amplitude of 1.
class Easing {
public:
    using Function = double (*)(double p);

    // The curve of that name, or null when there is none.
    static Function byName(std::string_view name);
    // Every name, "linear" first.
    static const std::vector<std::string_view>& names();

    static double linear(double p);
    static double quadIn(double p);
    static double quadOut(double p);
    static double quadInOut(double p);
    static double cubicIn(double p);
    static double cubicOut(double p);
    static double cubicInOut(double p);
    static double quartIn(double p);
    static double quartOut(double p);
    static double quartInOut(double p);
    static double quintIn(double p);
    static double quintOut(double p);
    static double quintInOut(double p);
    static double sineIn(double p);
    static double sineOut(double p);
    static double sineInOut(double p);
    static double expoIn(double p);
    static double expoOut(double p);
    static double expoInOut(double p);
    static double circIn(double p);
    static double circOut(double p);
    static double circInOut(double p);
    static double backIn(double p);
    static double backOut(double p);
    static double backInOut(double p);
    static double elasticIn(double p);
    static double elasticOut(double p);
    static double elasticInOut(double p);
    static double bounceIn(double p);
    static double bounceOut(double p);
    static double bounceInOut(double p);
};

}  // namespace gld
