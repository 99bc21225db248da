#pragma once
#include <glib.h>

#include <string>

namespace gld {

// Owns the GError a glib-style call may fill in, and frees it when it goes or before it is reused.
class GlibError {
public:
    GlibError() = default;
    ~GlibError() { clear(); }
    GlibError(const GlibError&) = delete;
    GlibError& operator=(const GlibError&) = delete;

    // The slot to pass to the call; any earlier error is freed first.
    GError** out() {
        clear();
        return &error_;
    }
    explicit operator bool() const { return error_ != nullptr; }
    std::string message() const {
        return error_ && error_->message ? std::string(error_->message) : std::string("no reason given");
    }
    void clear() {
        if (error_) g_error_free(error_);
        error_ = nullptr;
    }

private:
    GError* error_ = nullptr;
};

}  // namespace gld
