/*
 * Carries out HTTP requests without blocking by driving libcurl's multi handle from poll().
 * fetch() builds a Transfer, configures its easy handle and files it in transfers_; poll() drops
 * what was refused or abandoned, lets curl move data, reports progress and then finishes the
 * transfers that ended. A Transfer holds its FetchRequest only weakly, so the caller's pointer
 * keeps the request going and letting go of it cancels the transfer. Progress and completion are
 * reported from poll(), not from fetch().
 */
#include "framework/CurlFetcher.h"

#include <curl/curl.h>

#include <vector>

#include "platform/base/Trace.h"

namespace gld {
namespace {

struct GlobalCurl {
    GlobalCurl() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~GlobalCurl() { curl_global_cleanup(); }
};

// The function-local static runs curl_global_init once, before the first multi handle is made, and
// the cleanup at program exit.
void ensureGlobal() { static GlobalCurl global; }

}  // namespace

// What one request needs while curl works on it. curl keeps raw pointers to this object, its body
// and its headers, so it must stay at one heap address until the easy handle is gone. A total of
// -1 marks a transfer that was refused before it started.
struct CurlFetcher::Transfer {
    std::weak_ptr<FetchRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;  // the request body (kept alive while curl reads it)
    std::string received;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    curl_off_t now = 0;
    curl_off_t total = 0;
    std::string url;

    ~Transfer() {
        // The easy handle goes first because it still points at the header list.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }

    static size_t write(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        // With maxBytes 10 and 6 bytes received, a block of 4 is taken and a block of 5 aborts.
        // tooLarge lets poll() tell this from other write errors.
        if (t->received.size() + n > t->maxBytes) {
            t->tooLarge = true;
            return 0;  // aborts the transfer
        }
        t->received.append(data, n);
        return n;
    }
    static int progress(void* self, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
        auto* t = static_cast<Transfer*>(self);
        t->total = dltotal;
        t->now = dlnow;
        auto r = t->request.lock();
        return (r && r->active()) ? 0 : 1;  // a dropped request aborts
    }
};

CurlFetcher::CurlFetcher() {
    ensureGlobal();
    multi_ = curl_multi_init();
}

CurlFetcher::~CurlFetcher() {
    while (!transfers_.empty()) drop(transfers_.begin()->first);
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlFetcher::drop(void* easy) {
    auto it = transfers_.find(easy);
    if (it == transfers_.end()) return;
    // The easy handle must leave the multi handle before its cleanup, which the erase below
    // triggers through ~Transfer.
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
    transfers_.erase(it);
}

std::shared_ptr<FetchRequest> CurlFetcher::fetch(const std::string& url, const FetchOptions& options,
                                                 FetchRequest::Progress onProgress, FetchRequest::Complete onComplete) {
    auto request = std::make_shared<FetchRequest>(std::move(onProgress), std::move(onComplete));
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->maxBytes = options.maxBytes;
    t->url = withoutQuery(url);
    t->easy = curl_easy_init();
    CURL* e = t->easy;
    if (e) {
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, 30L);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, 120L);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        // curl calls the progress function only with NOPROGRESS set to 0.
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::progress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
        // Refuses early when the server announces a larger size; write() covers answers that
        // announce none.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
        if (options.method == "POST") {
            t->body = options.body;
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // curl does not copy POSTFIELDS, hence the body kept in the Transfer; the explicit
            // size lets it contain zero bytes.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.c_str());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
            if (!options.contentType.empty()) {
                t->headers = curl_slist_append(t->headers, ("Content-Type: " + options.contentType).c_str());
                curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
            }
        }
    }
    // Without an easy handle the Transfer's own address is the key, so the refusal still has an
    // entry for poll() to find.
    void* key = e ? static_cast<void*>(e) : static_cast<void*>(t.get());
    const bool usable = multi_ && e && isHttp(url) && curl_multi_add_handle(static_cast<CURLM*>(multi_), e) == CURLM_OK;
    if (!usable) {
        // Refused before it started: it fails at the next poll, never inside this call.
        t->total = -1;
    }
    transfers_.emplace(key, std::move(t));
    return request;
}

void CurlFetcher::poll() {
    // Refused transfers and dropped requests first.
    std::vector<void*> gone;
    // The strong pointers keep each request alive until finish(), which waits until the map has
    // been tidied because a callback may call fetch() and change it.
    std::vector<std::pair<std::shared_ptr<FetchRequest>, std::string>> refused;
    for (auto& [key, t] : transfers_) {
        auto r = t->request.lock();
        if (!r || !r->active()) {
            gone.push_back(key);
        } else if (t->total < 0) {
            refused.emplace_back(r, "refused address " + t->url);
            gone.push_back(key);
        }
    }
    for (void* key : gone) {
        auto it = transfers_.find(key);
        if (it == transfers_.end()) continue;
        if (it->second->total < 0) {
            transfers_.erase(it);  // never added to the multi handle
        } else {
            drop(key);
        }
    }
    for (auto& [r, why] : refused) r->finish(FetchResult{false, 0, {}, why});

    if (!multi_ || transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);

    // The results are copied out first, because a message does not survive the removal of its
    // handle.
    std::vector<std::pair<void*, CURLcode>> done;
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &queued))
        if (msg->msg == CURLMSG_DONE) done.emplace_back(msg->easy_handle, msg->data.result);

    for (auto& [key, t] : transfers_) {
        auto r = t->request.lock();
        // total is 0 while the size is unknown, so progress may arrive with a received count and a
        // total of 0.
        if (r && r->active() && t->total >= 0 && (t->now > 0 || t->total > 0))
            r->reportProgress(static_cast<std::size_t>(t->now), static_cast<std::size_t>(t->total));
    }
    for (auto& [key, code] : done) {
        auto it = transfers_.find(key);
        if (it == transfers_.end()) continue;
        // Ownership moves to a local: inFlight() no longer counts the transfer when finish() runs,
        // yet the easy handle lives on for curl_easy_getinfo.
        std::unique_ptr<Transfer> t = std::move(it->second);
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
        transfers_.erase(it);
        auto r = t->request.lock();
        if (!r) continue;
        FetchResult result;
        long status = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        result.status = static_cast<int>(status);
        if (code == CURLE_OK && status >= 200 && status < 300) {
            result.ok = true;
            result.body = std::move(t->received);
            r->reportProgress(result.body.size(), result.body.size());
        } else if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            // An abort by write() reaches this point as an ordinary curl write error, so tooLarge
            // has to be tested before the general error branch.
            result.error = "answer larger than allowed from " + t->url;
        } else if (code != CURLE_OK) {
            result.error = std::string(curl_easy_strerror(code)) + " for " + t->url;
        } else {
            result.error = "status " + std::to_string(status) + " for " + t->url;
        }
        r->finish(result);
    }
}

}  // namespace gld
