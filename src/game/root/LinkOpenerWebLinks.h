#pragma once
#include <string>

#include "game/saves/WebLinks.h"

namespace gld {

// The save service's browser: doNavURL's addresses go to the platform's link opener, which opens
// absolute http(s) addresses only and refuses (and traces) anything else. The window target of a
// web page has no meaning on the desktop and is not used.
class LinkOpenerWebLinks : public WebLinks {
public:
    void open(const std::string& url, const std::string& targetPage) override;
};

}  // namespace gld
