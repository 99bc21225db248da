/*
 * Checks each address, records the ask and, only when opening for real, passes it on to the
 * desktop. The verdict of acceptable is stored before open acts on it, so refused addresses are
 * listed as well. launch tries SDL first and falls back to a spawned xdg-open, whose process id
 * goes into a list shared by the process; finished children are collected at the next fallback.
 */
#include "platform/services/LinkOpener.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/base/Trace.h"
#include "platform/text/Utf8.h"

extern char** environ;

namespace gld {
namespace {

// The prefix must be given in lower case, since only the letters of s are lowered.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = s[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[i]) return false;
    }
    return true;
}

// Reaps the xdg-open processes started earlier that have finished.
void reapFinished(std::vector<pid_t>& children) {
    for (auto it = children.begin(); it != children.end();) {
        int status = 0;
        // WNOHANG keeps the call from waiting: 0 means the child still runs and stays listed, and
        // any other result drops the entry.
        const pid_t r = waitpid(*it, &status, WNOHANG);
        if (r == 0) ++it;
        else it = children.erase(it);
    }
}

std::vector<pid_t>& startedChildren() {
    static std::vector<pid_t> children;
    return children;
}

}  // namespace

LinkOpener& LinkOpener::shared() {
    static LinkOpener opener;
    return opener;
}

bool LinkOpener::acceptable(std::string_view a, std::string* why) {
    auto no = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (a.empty()) return no("it is empty");
    if (a.size() > kMaxBytes) return no("it is longer than 2048 bytes");
    for (char ch : a) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters; the cast lets UTF-8 letters through.
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F) return no("it holds a blank or a control character");
    }
    // Well-formed UTF-8 without control characters is exactly what the text layer keeps as it is.
    if (Utf8::sanitize(a) != a) return no("it is not well-formed UTF-8 text without control characters");
    std::size_t rest = 0;
    if (startsWithNoCase(a, "https://")) rest = 8;
    else if (startsWithNoCase(a, "http://")) rest = 7;
    else return no("it is not an absolute http or https address");
    // The authority runs to the first '/', '?' or '#'; its host is what is left without the
    // user part and the port.
    const std::string_view tail = a.substr(rest);
    const std::size_t end = tail.find_first_of("/?#\\");
    std::string_view authority = tail.substr(0, end);
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    std::string_view host = authority;
    // An IPv6 host holds colons itself, so it is cut at its bracket before a port is looked for.
    // Each branch leaves only the port and its colon in authority: "[::1]:80" gives host "[::1]"
    // and authority ":80".
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos || close == 1) return no("its host is not a complete IPv6 address");
        const std::string_view after = host.substr(close + 1);
        if (!after.empty() && after.front() != ':') return no("its host is followed by something other than a port");
        host = host.substr(0, close + 1);
        authority = after.empty() ? std::string_view{} : after;
    } else if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
        authority = host.substr(colon);
        host = host.substr(0, colon);
    } else {
        authority = {};
    }
    if (host.empty()) return no("it has no host");
    if (!authority.empty()) {
        const std::string_view port = authority.substr(1);
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos)
            return no("its port is not a number");
    }
    return true;
}

bool LinkOpener::open(std::string_view address) {
    std::string why;
    const bool ok = acceptable(address, &why);
    // The oldest ask goes before the new one is added, so the list stays within kMaxAsks.
    if (asks_.size() >= kMaxAsks) asks_.erase(asks_.begin());
    // What is kept of a refused address is bounded too.
    asks_.push_back({std::string(address.substr(0, kMaxBytes + 1)), ok});
    if (!ok) {
        std::string shown(address.substr(0, 120));
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
        Trace::line("link: refused to open \"" + shown + (address.size() > 120 ? "...\"" : "\"") + ": " + why);
        return false;
    }
    if (!real_) return true;
    return launch(std::string(address));
}

bool LinkOpener::launch(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    Trace::line(std::string("link: SDL cannot open the address (") + SDL_GetError() + "); trying xdg-open");
    auto& children = startedChildren();
    reapFinished(children);
    // argv takes pointers to writable characters, hence these local copies.
    std::string program = "xdg-open";
    std::string arg = address;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns the error number itself, which is why rc goes to
    // strerror. Zero means only that the process started, not that a page opened.
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Trace::line(std::string("link: cannot start xdg-open: ") + std::strerror(rc));
        return false;
    }
    children.push_back(pid);
    return true;
}

std::vector<std::string> LinkOpener::opened() const {
    std::vector<std::string> out;
    for (const Ask& a : asks_)
        if (a.accepted) out.push_back(a.address);
    return out;
}

}  // namespace gld
