#pragma once
#include <string_view>

namespace gld {

// The kind of contest a knight is about to enter, kept in the record's battleType. A record whose
// battleType was never set (null) matches none of the kinds and counts as NONE.
class BattleTypes {
public:
    static constexpr std::string_view NONE = "none";
    static constexpr std::string_view COMBAT = "combat";
    static constexpr std::string_view ARCHERY = "archery";
    static constexpr std::string_view JOUSTING = "jousting";
};

}  // namespace gld
