#pragma once
#include <string>

namespace gld {

// What a finished fetch hands back. `ok` only for a whole answer with a 2xx status (files: read
// whole); otherwise `error` says why in words without the address's query (no tokens in traces).
struct FetchResult {
    bool ok = false;
    int status = 0;  // the HTTP status; 200 for a file read whole; 0 when nothing was answered
    std::string body;
    std::string error;
};

}  // namespace gld
