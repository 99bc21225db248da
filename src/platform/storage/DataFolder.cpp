/*
 * Decides which folder holds the saves, makes it, and deletes it again when it was a temporary
 * one. resolve() takes the chosen path first, then a temporary folder for a headless run, then the
 * standard path, and wraps the result in a DataFolder. The temporary_ flag means that this object
 * owns the folder on disk; moves hand it on, so a single object removes the folder.
 */
#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include "platform/base/Trace.h"

namespace gld {
namespace {

constexpr std::string_view kFolderName = "galdimere";

// A variable that is set but empty counts as unset.
bool usable(const char* v) { return v != nullptr && *v != '\0'; }

// A fresh folder under the system's temporary folder; empty (traced) when none can be made.
std::filesystem::path makeTemporaryFolder() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        Trace::line("data folder: there is no temporary folder (" + ec.message() + ")");
        return {};
    }
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable string, and
    // afterwards it holds the real folder name.
    std::string pattern = (base / "galdimere-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        Trace::line("data folder: no temporary folder could be made under " + base.string());
        return {};
    }
    return pattern;
}

void create(const std::filesystem::path& folder) {
    std::error_code ec;
    // Makes missing parents too; a folder that already exists is no error.
    std::filesystem::create_directories(folder, ec);
    if (ec) Trace::line("data folder: " + folder.string() + " could not be made (" + ec.message() + ")");
}

}  // namespace

DataFolder::Environment DataFolder::Environment::process() {
    // The pointers belong to the process environment and are not copied, so use them before
    // anything changes it.
    return {std::getenv("XDG_DATA_HOME"), std::getenv("HOME")};
}

std::filesystem::path DataFolder::standard(const Environment& env) {
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    if (usable(env.xdgDataHome) && std::filesystem::path(env.xdgDataHome).is_absolute())
        return std::filesystem::path(env.xdgDataHome) / kFolderName;
    if (usable(env.home)) return std::filesystem::path(env.home) / ".local" / "share" / kFolderName;
    return std::filesystem::path("galdimere-data");
}

DataFolder DataFolder::resolve(const std::filesystem::path& chosen, bool headless) {
    if (!chosen.empty()) {
        create(chosen);
        return DataFolder(chosen, false);
    }
    if (headless) {
        std::filesystem::path temp = makeTemporaryFolder();
        if (!temp.empty()) return DataFolder(std::move(temp), true);
        // Without a temporary folder a headless run still needs somewhere to save.
    }
    std::filesystem::path folder = standard();
    create(folder);
    return DataFolder(std::move(folder), false);
}

DataFolder::DataFolder(std::filesystem::path path, bool temporary) : path_(std::move(path)), temporary_(temporary) {}

// Clearing the source's flag keeps its destructor from deleting the folder that now belongs here.
DataFolder::DataFolder(DataFolder&& other) noexcept
    : path_(std::move(other.path_)), temporary_(std::exchange(other.temporary_, false)) {
    other.path_.clear();
}

DataFolder& DataFolder::operator=(DataFolder&& other) noexcept {
    if (this != &other) {
        // The folder owned so far must go before path_ is overwritten, since its name is lost
        // afterwards.
        removeTemporary();
        path_ = std::move(other.path_);
        temporary_ = std::exchange(other.temporary_, false);
        other.path_.clear();
    }
    return *this;
}

DataFolder::~DataFolder() { removeTemporary(); }

void DataFolder::removeTemporary() noexcept {
    // Chosen and standard folders have the flag unset, so the recursive delete below does not
    // reach them.
    if (!temporary_ || path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    temporary_ = false;
}

}  // namespace gld
