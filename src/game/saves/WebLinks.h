#pragma once
#include <string>

namespace gld {

// Opens an address in the player's browser: the save service's doNavURL asks it. targetPage
// names the window on a web page ("_self", "_blank"). Nothing on the desktop fills it yet: the
// web links arrive with the title screen's links (tracker issue 19), set on the save service by
// the composition root. An implementation may throw; the save service traces and goes on.
class WebLinks {
public:
    virtual ~WebLinks() = default;
    virtual void open(const std::string& url, const std::string& targetPage) = 0;
};

}  // namespace gld
