#pragma once
#include <cstddef>
#include <string>

namespace gld {

// How one fetch goes. A body longer than `maxBytes` fails the fetch as soon as it is seen.
struct FetchOptions {
    static constexpr std::size_t kDefaultMaxBytes = std::size_t{32} << 20;

    std::string method = "GET";  // "GET" or "POST"
    std::string body;            // POST only
    std::string contentType;     // POST only, e.g. "application/x-www-form-urlencoded"
    std::size_t maxBytes = kDefaultMaxBytes;
};

}  // namespace gld
