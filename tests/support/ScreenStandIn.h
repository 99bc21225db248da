#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "game/menu/MenuName.h"

namespace gld::testsupport {

// A test's own screen under a registered screen's name (a plain town in place of the real one),
// and the real factory put back after; putting back twice, or without a stand-in, does nothing.
class ScreenStandIn {
public:
    void install(std::string_view name, MenuName::Factory standIn) {
        name_ = std::string(name);
        real_ = MenuName::factory(name);
        MenuName::unregisterScreen(name);
        MenuName::registerScreen(name, std::move(standIn));
    }
    void restore() {
        if (name_.empty()) return;
        MenuName::unregisterScreen(name_);
        if (real_) MenuName::registerScreen(name_, std::move(real_));
        real_ = nullptr;
        name_.clear();
    }

private:
    std::string name_;
    MenuName::Factory real_;
};

}  // namespace gld::testsupport
