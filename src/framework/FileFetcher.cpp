#include "framework/FileFetcher.h"

#include "platform/storage/AtomicFile.h"

namespace gld {

FileFetcher::FileFetcher(std::filesystem::path base) : base_(std::move(base)) {}

std::filesystem::path FileFetcher::resolve(const std::filesystem::path& base, const std::string& url) {
    std::string path = url;
    if (path.rfind("file:", 0) == 0) path = path.substr(5);
    const std::size_t cut = path.find_first_of("?#");
    if (cut != std::string::npos) path = path.substr(0, cut);
    if (path.empty() || path.find('\0') != std::string::npos) return {};
    const std::filesystem::path rel(path);
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return {};
    for (const auto& part : rel)
        if (part == "..") return {};
    return base / rel;
}

std::shared_ptr<FetchRequest> FileFetcher::fetch(const std::string& url, const FetchOptions& options,
                                                 FetchRequest::Progress onProgress,
                                                 FetchRequest::Complete onComplete) {
    auto request = std::make_shared<FetchRequest>(std::move(onProgress), std::move(onComplete));
    pending_.push_back({request, url, options});
    return request;
}

void FileFetcher::poll() {
    std::vector<Pending> now;
    now.swap(pending_);
    for (Pending& p : now) {
        std::shared_ptr<FetchRequest> request = p.request.lock();
        if (!request || !request->active()) continue;
        FetchResult result;
        const std::filesystem::path file = resolve(base_, p.url);
        if (p.options.method != "GET") {
            result.error = "files cannot take a " + p.options.method;
        } else if (file.empty()) {
            result.error = "refused address " + withoutQuery(p.url);
        } else {
            AtomicFile::Read read = AtomicFile::read(file, p.options.maxBytes);
            if (read.status == AtomicFile::Status::Ok) {
                result.ok = true;
                result.status = 200;
                result.body.assign(read.bytes.begin(), read.bytes.end());
                request->reportProgress(result.body.size(), result.body.size());
            } else {
                result.status = read.status == AtomicFile::Status::Missing ? 404 : 0;
                result.error = read.status == AtomicFile::Status::Missing ? "no file " + withoutQuery(p.url)
                                                                         : "cannot read " + withoutQuery(p.url);
            }
        }
        request->finish(result);
    }
}

std::size_t FileFetcher::inFlight() const {
    std::size_t n = 0;
    for (const Pending& p : pending_) {
        auto r = p.request.lock();
        if (r && r->active()) ++n;
    }
    return n;
}

}  // namespace gld
