#pragma once
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

namespace gld {

class TextField;

// The display framework's statistics display: frames a second and the memory the process holds,
// in a small box for the top-left corner of the stage, over everything (the root puts it in the
// stage's overlay layer). It counts the display frames it hears while on a stage and writes the
// figures twice a second of the platform loop's clock.
class StatsDisplay : public Sprite {
    struct Key {
        explicit Key() = default;
    };

public:
    static constexpr double kWidth = 84;
    static constexpr double kHeight = 30;
    static constexpr double kUpdateMs = 500;

    static std::shared_ptr<StatsDisplay> create();
    explicit StatsDisplay(Key) {}

    double fps() const { return fps_; }
    double memoryMb() const { return memoryMb_; }
    // What the box reads now ("FPS: 60" and "MEM: 41.2" on two lines).
    std::string text() const;

    std::string className() const override { return "StatsDisplay"; }

private:
    void frame();
    void write();

    std::shared_ptr<TextField> field_;
    double fps_ = 0;
    double memoryMb_ = 0;
    double since_ = -1;
    int frames_ = 0;
};

}  // namespace gld
