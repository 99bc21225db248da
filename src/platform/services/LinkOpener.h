#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace gld {

// Opens web addresses in the desktop's browser, and nothing else. An address is opened only when
// it is an absolute http or https address with a host, at most kMaxBytes long, without blanks or
// control characters and well-formed UTF-8; anything else (other schemes such as file: or
// javascript:, relative addresses, a leading "-") is refused and traced. It is opened with
// SDL_OpenURL, or else by starting xdg-open with the address as its one argument (never through a
// shell).
//
// Until setOpensForReal(true) (the windowed game does that) nothing is opened at all: every ask is
// only recorded, as headless runs and tests need. Every ask is recorded in both cases, with
// whether it was accepted.
class LinkOpener {
public:
    static constexpr std::size_t kMaxBytes = 2048;

    struct Ask {
        std::string address;
        bool accepted = false;
    };

    // The process's opener.
    static LinkOpener& shared();

    // Whether an address may be opened; `why` (optional) receives the reason when not.
    static bool acceptable(std::string_view address, std::string* why = nullptr);

    // True when the address was accepted (and, opening for real, handed to the desktop).
    bool open(std::string_view address);

    void setOpensForReal(bool real) { real_ = real; }
    bool opensForReal() const { return real_; }

    const std::vector<Ask>& asks() const { return asks_; }
    // The accepted addresses, oldest first.
    std::vector<std::string> opened() const;
    void forget() { asks_.clear(); }

    // Asks kept; older ones are dropped past this many.
    static constexpr std::size_t kMaxAsks = 256;

private:
    bool launch(const std::string& address);

    bool real_ = false;
    std::vector<Ask> asks_;
};

}  // namespace gld
