// Any file under a record's name reads as a record, as unreadable (kept aside) or as failed, and
// never changes the file.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/Trace.h"
#include "platform/storage/RecordStore.h"

namespace {
// A private folder for the run, removed when the run ends.
class Folder {
public:
    Folder() {
        char tmpl[] = "/tmp/gld-fuzz-records-XXXXXX";
        if (!::mkdtemp(tmpl)) std::abort();
        path_ = tmpl;
        gld::Trace::setQuiet(true);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

const std::filesystem::path& folder() {
    static const Folder f;
    return f.path();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gld::RecordStore store(folder());
    const std::filesystem::path file = store.pathOf("GLDM_Settings");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    gld::StoreResult r = store.read("GLDM_Settings");
    if (!r.value.isObject()) std::abort();
    if (r.status != gld::StoreStatus::Ok && r.status != gld::StoreStatus::Unreadable) std::abort();
    if (std::filesystem::file_size(file) != size) std::abort();
    if (r.status == gld::StoreStatus::Unreadable) {
        std::filesystem::path copy = file;
        copy += ".bad-1";
        if (!std::filesystem::exists(copy)) std::abort();
        std::filesystem::remove(copy);
    }
    return 0;
}
