#pragma once
#include <vector>

#include "platform/skeleton/TimelineKey.h"

namespace gld {

// The keys of one animated value of a bone, in time order (the reader refuses any other order).
// Before the first key the first value holds, after the last the last; no keys: the rest value.
class Channel {
public:
    Channel() = default;
    explicit Channel(std::vector<TimelineKey> keys) : keys_(std::move(keys)) {}

    bool empty() const { return keys_.empty(); }
    const std::vector<TimelineKey>& keys() const { return keys_; }
    double valueAt(double time, double rest) const;

private:
    std::vector<TimelineKey> keys_;
};

}  // namespace gld
