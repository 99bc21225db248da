#pragma once
#include <pugixml.hpp>

#include <string_view>
#include <vector>

#include "platform/clips/ClipLabel.h"

namespace gld {

// The frames of a clip or of one of its named children: the frame groups in order (none for a
// clip of one frame, which then shows all of its content) and the labels they carry.
struct ClipTimeline {
    std::vector<pugi::xml_node> frames;
    std::vector<ClipLabel> labels;

    int totalFrames() const { return frames.empty() ? 1 : static_cast<int>(frames.size()); }
    // The frame carrying the label (the first one when labels repeat); 0 when none does.
    int frameOf(std::string_view label) const {
        for (const ClipLabel& l : labels) {
            if (l.name == label) return l.frame;
        }
        return 0;
    }
    // The label of the frame, or of the nearest labelled frame before it; empty when none.
    std::string_view labelAt(int frame) const {
        std::string_view found;
        for (const ClipLabel& l : labels) {
            if (l.frame <= frame) found = l.name;
        }
        return found;
    }
};

}  // namespace gld
