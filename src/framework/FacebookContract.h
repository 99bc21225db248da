#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Bitmap.h"
#include "platform/values/Value.h"

namespace gld {

// What both social connections do alike: the friends request, the avatar load, the wall post's
// parameters, the invitation address and the social hits.
class FacebookContract {
public:
    using Api = std::function<void(const std::string& path, const Value& params, const std::string& method,
                                   std::function<void(std::optional<Value>, std::string)> answer)>;
    using AvatarComplete = std::function<void(std::optional<Bitmap> avatar)>;

    // "installed,name" without a list, else the names joined by ",".
    static std::string friendFields(const std::optional<std::vector<std::string>>& fields);
    // Sends "/me/friends" and fills the friend list; `done(true)` on an answer.
    static void requestFriends(const Api& api, const std::optional<std::vector<std::string>>& fields,
                               std::function<void(bool)> done);
    // Ids of the social network: ASCII letters, digits, '_' and '.', 1 to 64 of them.
    static bool validUserId(std::string_view id);
    // Queues the user's square picture (50 × 50, EXACT, cached); false when the id is refused.
    // The callback gets a copy of the picture's own pixels, or nothing when the load was cancelled.
    static bool loadAvatar(const std::string& userId, AvatarComplete onComplete);
    // The request dialog's address, or nothing (traced) while the redirect address is empty.
    static std::optional<std::string> inviteAddress(const std::string& message, const std::string& prompt_title,
                                                    bool touch);
    // The wall post's parameters.
    static Value wallParams(const std::string& picture, const std::string& postName, const std::string& link,
                            const std::string& caption, const std::string& description,
                            const std::optional<std::string>& message);
    // The social hit, only while a tracking id is set.
    static void socialHit(const std::string& action);
    static void traceError(const std::string& cls, const std::string& text);
};

}  // namespace gld
