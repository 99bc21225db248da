/*
 * Describes the local machine from uname and the kernel's display files, and keeps one description
 * that the process shares. The display search walks /sys/class/drm, reads each output's status and
 * hands the first mode line of a connected one to parseModeLine. A failed step there ends in fixed
 * fallback values, so localDesktop still yields a description.
 */
#include "platform/services/DeviceInfo.h"

#include <sys/utsname.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <vector>

#include "platform/base/Trace.h"
#include "platform/values/DataFile.h"

namespace gld {
namespace {

constexpr int kFallbackWidth = 800;
constexpr int kFallbackHeight = 600;
// Sysfs files are short; anything longer is not what we look for.
constexpr std::size_t kMaxFileBytes = 4096;

std::optional<std::string> readSmallFile(const std::filesystem::path& path) {
    return DataFile::readBytes(path, kMaxFileBytes, DataFile::Oversize::KeepStart).text;
}

std::string_view firstLine(std::string_view text) { return text.substr(0, text.find('\n')); }

// The mode of the first connected display that the kernel lists, in name order.
std::optional<std::pair<int, int>> connectedDisplayMode() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(fs::path("/sys/class/drm"), ec);
    if (ec) return std::nullopt;
    std::vector<fs::path> outputs;
    // Stepping with an error code: a folder that vanishes mid-walk ends the walk, it never throws.
    for (; it != fs::directory_iterator() && outputs.size() < 256; it.increment(ec)) {
        outputs.push_back(it->path());
    }
    // A failed step ends the loop with ec set, so a partly read list is dropped here instead of
    // used.
    if (ec) return std::nullopt;
    // Directory order is unspecified; sorting makes the choice among several connected displays
    // repeatable.
    std::sort(outputs.begin(), outputs.end());
    for (const fs::path& output : outputs) {
        const auto status = readSmallFile(output / "status");
        // The whole first line must match, since "disconnected" contains the word too. Entries
        // without a readable status are passed over.
        if (!status || firstLine(*status) != "connected") continue;
        const auto modes = readSmallFile(output / "modes");
        if (!modes) continue;
        if (auto mode = DeviceInfo::parseModeLine(firstLine(*modes))) return mode;
    }
    return std::nullopt;
}

DeviceInfo& currentSlot() {
    static DeviceInfo info = DeviceInfo::localDesktop();
    return info;
}

}  // namespace

std::optional<std::pair<int, int>> DeviceInfo::parseModeLine(std::string_view line) {
    int width = 0;
    int height = 0;
    const char* const end = line.data() + line.size();
    const auto w = std::from_chars(line.data(), end, width);
    // Testing w.ptr against end comes before reading it, because the view need not be followed by
    // a readable character.
    if (w.ec != std::errc() || w.ptr == end || *w.ptr != 'x') return std::nullopt;
    const auto h = std::from_chars(w.ptr + 1, end, height);
    if (h.ec != std::errc()) return std::nullopt;
    // from_chars accepts a minus sign, so "-5x600" gets this far and is refused here.
    if (width <= 0 || height <= 0) return std::nullopt;
    return std::make_pair(width, height);
}

DeviceInfo DeviceInfo::localDesktop(std::string_view applicationId) {
    DeviceInfo info;
    info.manufacturer = "Linux";
    utsname names{};
    if (uname(&names) == 0) {
        info.os = std::string(names.sysname) + " " + names.release;
    } else {
        info.os = "Linux";
        Trace::line("DeviceInfo: uname failed; the operating system is reported as \"Linux\"");
    }
    const auto mode = connectedDisplayMode();
    info.screenResolutionX = mode ? mode->first : kFallbackWidth;
    info.screenResolutionY = mode ? mode->second : kFallbackHeight;
    info.localConnectionAvailable = true;
    info.localConnectionDomain = "app#" + std::string(applicationId);
    info.hostPageAvailable = false;
    return info;
}

bool DeviceInfo::manufacturerMentions(std::string_view lowerWord) const {
    // Lowers a copy, and only A to Z, whatever the locale. lowerWord is compared unchanged, so it
    // must already be in lower case.
    std::string maker = manufacturer;
    for (char& c : maker) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return maker.find(lowerWord) != std::string::npos;
}

std::string DeviceInfo::lastOsWord() const {
    // Trailing blanks are skipped first: for "Linux 3.4 " end is 8 and blank is 5, so begin is 6
    // and the result is "3.4".
    const std::size_t end = os.find_last_not_of(' ');
    if (end == std::string::npos) return {};
    const std::size_t blank = os.find_last_of(' ', end);
    const std::size_t begin = blank == std::string::npos ? 0 : blank + 1;
    return os.substr(begin, end + 1 - begin);
}

DeviceInfo DeviceInfo::iPad() {
    DeviceInfo info;
    info.manufacturer = "iOS";
    info.os = "iPhone OS 6.1 iPad1,1";
    info.screenResolutionX = 768;
    info.screenResolutionY = 1024;
    return info;
}

DeviceInfo DeviceInfo::androidPhone() {
    DeviceInfo info;
    info.manufacturer = "Android Linux";
    info.os = "Linux 3.4.0";
    info.screenResolutionX = 480;
    info.screenResolutionY = 800;
    return info;
}

const DeviceInfo& DeviceInfo::current() { return currentSlot(); }

// Assigns into the same object, so a reference got earlier from current() shows the new values.
void DeviceInfo::setCurrent(DeviceInfo info) { currentSlot() = std::move(info); }

void DeviceInfo::restoreDefault() { currentSlot() = localDesktop(); }

}  // namespace gld
