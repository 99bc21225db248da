#pragma once
#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <string>

#include "framework/FetchRequest.h"

namespace gld {

// Fetches one XML document as text through the framework's fetcher and parses it. The callback
// gets the document, or nullptr when the file cannot be fetched or is not well-formed XML (each
// traced). At most kMaxBytes are read.
class XMLLoader : public std::enable_shared_from_this<XMLLoader> {
public:
    using Complete = std::function<void(std::shared_ptr<pugi::xml_document>)>;
    static constexpr std::size_t kMaxBytes = std::size_t{8} << 20;

    XMLLoader() = default;
    XMLLoader(const XMLLoader&) = delete;
    XMLLoader& operator=(const XMLLoader&) = delete;

    void load(const std::string& url, Complete onComplete);
    // Bytes loaded / bytes total; 0 while the total is 0.
    double progress() const { return progress_; }
    bool loading() const { return request_ && request_->active(); }

    // The document in `text`, or nullptr (with the parser's description in `error`).
    static std::shared_ptr<pugi::xml_document> parse(std::string_view text, std::string* error = nullptr);

private:
    std::string url_;
    Complete onComplete_;
    std::shared_ptr<FetchRequest> request_;
    double progress_ = 0;
};

}  // namespace gld
