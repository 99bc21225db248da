#pragma once
#include <functional>
#include <optional>
#include <string>

namespace gld {

// The records' calls into the flavour modules: knight and horse names (tomeOfCharacterNames),
// nicknames by best stat (tomeOfNicknames) and the greetings opponents speak (tomeOfInsults).
// Each call goes through a replaceable function; an empty one calls the flavour module itself.
// Tests put their own in to see what a record asks for.
class CharacterFlavour {
public:
    CharacterFlavour() = delete;

    // random_name(level, allowPrefix, allowSuffix, descent, horse).
    using RandomName = std::function<std::string(int level, bool allowPrefix, bool allowSuffix,
                                                 const std::string& descent, bool horse)>;
    // getNickname(stat, bizarre): nothing for a stat without a list.
    using Nickname = std::function<std::optional<std::string>(const std::string& stat, bool bizarre)>;
    // getInsult() and getCompliment().
    using Greeting = std::function<std::string()>;

    static inline RandomName randomName;
    static inline Nickname nickname;
    static inline Greeting insult;
    static inline Greeting compliment;

    // The calls the records make.
    static std::string random_name(int level, bool allowPrefix, bool allowSuffix, const std::string& descent = "",
                                   bool horse = false);
    static std::optional<std::string> getNickname(const std::string& stat, bool bizarre = false);
    static std::string getInsult();
    static std::string getCompliment();

    // Back to the flavour modules (tests).
    static void reset();
};

}  // namespace gld
