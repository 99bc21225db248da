#pragma once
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
    ~TraceCapture() { gld::Trace::setSink(previous_); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    bool any(std::string_view part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> lines;

private:
    gld::Trace::Sink previous_;
};
