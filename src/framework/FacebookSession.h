#pragma once
#include <string>

#include "platform/values/Value.h"

namespace gld {

// A session with the social network: the user's id and access token and, on mobile, the user's
// profile (an object with at least id and name). Never traced.
struct FacebookSession {
    std::string uid;
    std::string accessToken;
    Value user;
};

}  // namespace gld
