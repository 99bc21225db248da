/*
 * Cuts addresses down for traces and tells web addresses from the rest.
 */
#include "framework/Fetcher.h"

#include <cctype>

namespace gld {

std::string Fetcher::withoutQuery(const std::string& url) {
    const std::size_t cut = url.find_first_of("?#");
    return cut == std::string::npos ? url : url.substr(0, cut);
}

bool Fetcher::isHttp(const std::string& url) {
    auto starts = [&](const char* p) {
        const std::string prefix(p);
        if (url.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (static_cast<char>(std::tolower(static_cast<unsigned char>(url[i]))) != prefix[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

}  // namespace gld
