#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Trace.h"

// Collects the trace lines written while it lives, and puts the previous sink back after.
class TraceCapture {
public:
    TraceCapture() {
        previous_ = gld::Trace::setSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~TraceCapture() { gld::Trace::setSink(std::move(previous_)); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    // Lines that contain `part`.
    int count(std::string_view part) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    bool any(std::string_view part) const { return count(part) > 0; }
    bool mentions(std::string_view part) const { return any(part); }
    bool contains(std::string_view part) const { return any(part); }
    // A line that contains both parts (the second may be empty).
    bool saw(std::string_view a, std::string_view b = {}) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(a) != std::string::npos && (b.empty() || l.find(b) != std::string::npos);
        });
    }
    // A line exactly equal to `line`.
    bool has(std::string_view line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

    std::vector<std::string> lines;

private:
    gld::Trace::Sink previous_;
};
