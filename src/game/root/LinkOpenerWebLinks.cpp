/*
 * Passes the address to the shared link opener and drops the window target.
 */
#include "game/root/LinkOpenerWebLinks.h"

#include "platform/services/LinkOpener.h"

namespace gld {

void LinkOpenerWebLinks::open(const std::string& url, const std::string&) { LinkOpener::shared().open(url); }

}  // namespace gld
