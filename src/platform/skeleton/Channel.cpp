/*
 * Samples one animated value at a given time by finding the two keys around it and easing between
 * them with the earlier key's curve.
 */
#include "platform/skeleton/Channel.h"

#include <algorithm>

namespace gld {

double Channel::valueAt(double time, double rest) const {
    if (keys_.empty()) return rest;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The last key at or before `time`.
    auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](double t, const TimelineKey& k) { return t < k.time; });
    // The end keys have returned already, so a key exists on both sides here.
    const TimelineKey& a = *(next - 1);
    const TimelineKey& b = *next;
    const double span = b.time - a.time;
    if (!(span > 0)) return b.value;
    return a.value + (b.value - a.value) * a.curve.ease((time - a.time) / span);
}

}  // namespace gld
