#pragma once

namespace gld {

// A sound loaded once and held for as long as anything refers to it. Backends that keep decoded
// samples derive from it; the silent backend needs nothing but the length.
class AudioClip {
public:
    explicit AudioClip(double durationMs) : durationMs_(durationMs > 0 ? durationMs : 0) {}
    virtual ~AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Length of one run through the sound.
    double durationMs() const { return durationMs_; }

private:
    double durationMs_;
};

}  // namespace gld
