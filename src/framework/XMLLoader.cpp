/*
 * Fetches an XML file by URL, parses the body with pugixml and hands the document to a callback
 * that is moved out before it runs, so it fires at most once per load(). Both fetch callbacks hold
 * the loader weakly: it has to be owned by a shared_ptr until the end, or they return without
 * reporting.
 */
#include "framework/XMLLoader.h"

#include "framework/FrameworkServices.h"
#include "platform/base/Trace.h"

namespace gld {

std::shared_ptr<pugi::xml_document> XMLLoader::parse(std::string_view text, std::string* error) {
    auto doc = std::make_shared<pugi::xml_document>();
    // No entity expansion beyond the predefined ones, no external anything: pugixml reads none.
    const pugi::xml_parse_result r =
        doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    // A returned document has a root element: a parse that succeeds without one counts as a
    // failure too.
    if (!r || !doc->document_element()) {
        if (error)
            *error = r ? "no root element" : std::string(r.description()) + " at byte " + std::to_string(r.offset);
        return nullptr;
    }
    return doc;
}

void XMLLoader::load(const std::string& url, Complete onComplete) {
    url_ = url;
    onComplete_ = std::move(onComplete);
    progress_ = 0;
    std::weak_ptr<XMLLoader> weak = weak_from_this();
    FetchOptions options;
    options.maxBytes = kMaxBytes;
    request_ = FrameworkServices::fetcher().fetch(
        url, options,
        [weak](std::size_t loaded, std::size_t total) {
            // A total of 0 would divide by zero; 256 of 1024 bytes give 0.25.
            if (auto self = weak.lock())
                self->progress_ = total == 0 ? 0.0 : static_cast<double>(loaded) / static_cast<double>(total);
        },
        [weak](const FetchResult& r) {
            auto self = weak.lock();
            if (!self) return;
            std::shared_ptr<pugi::xml_document> doc;
            if (!r.ok) {
                Trace::line("[Skellow] XMLLoader: Error retrieving XML object. Error type: " +
                            std::string(r.status == 0 ? "ioError" : "httpStatus ") +
                            (r.status == 0 ? "" : std::to_string(r.status)));
            } else {
                std::string error;
                doc = parse(r.body, &error);
                if (!doc) Trace::line("[Skellow] XMLLoader: Error parsing XML object: " + error);
            }
            // Taken out of the member before the call, so the callback may start another load()
            // without losing its new callback. The assignment is needed because a moved-from
            // std::function has an unspecified value.
            Complete fn = std::move(self->onComplete_);
            self->onComplete_ = nullptr;
            if (fn) fn(std::move(doc));
        });
}

}  // namespace gld
