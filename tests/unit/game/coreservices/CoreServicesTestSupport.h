/*
 * Records trace lines for a test by replacing the trace sink with one that appends to a list, and
 * restores the earlier sink when destroyed.
 */
#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Trace.h"

namespace gld {

// Collects the trace lines printed while it lives.
class TraceCapture {
public:
    TraceCapture() : previous_(Trace::setSink([this](std::string_view l) { lines.emplace_back(l); })) {}
    ~TraceCapture() { Trace::setSink(previous_); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    bool has(std::string_view line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    bool mentions(std::string_view part) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    // Declared before previous_, so the list already exists when the constructor installs the sink
    // that writes to it.
    std::vector<std::string> lines;

private:
    Trace::Sink previous_;
};

}  // namespace gld
