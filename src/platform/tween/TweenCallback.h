#pragma once
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace gld {

// A callback of a tween. It may be replaced or cleared while it runs (a callback that sets a new
// callback on its own tween, or stops the tween and lets it go): the running call keeps what it
// runs alive until it returns. Copying one shares the callable and allocates nothing, so tweens
// call their callbacks without allocating; arguments are bound into the callable by the caller.
class TweenCallback {
public:
    TweenCallback() = default;
    TweenCallback(std::nullptr_t) {}  // NOLINT: `onComplete = nullptr` clears it
    template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, TweenCallback> &&
             !std::same_as<std::remove_cvref_t<F>, std::nullptr_t> && std::invocable<std::remove_cvref_t<F>&>)
        TweenCallback(F&& f)  // NOLINT: implicit on purpose, callers assign lambdas
    {
        std::function<void()> fn(std::forward<F>(f));
        if (fn) fn_ = std::make_shared<const std::function<void()>>(std::move(fn));
    }

    explicit operator bool() const { return fn_ != nullptr; }
    void operator()() const {
        const std::shared_ptr<const std::function<void()>> hold = fn_;
        if (hold) (*hold)();
    }
    void reset() { fn_.reset(); }
    // Hands the callback over and leaves this one empty.
    TweenCallback take() {
        TweenCallback out;
        out.fn_ = std::move(fn_);
        fn_.reset();
        return out;
    }

private:
    std::shared_ptr<const std::function<void()>> fn_;
};

}  // namespace gld
