#pragma once
#include <filesystem>
#include <string_view>

namespace gld {

// The folder the player's saves live in, decided in one place for the whole program:
// - a folder chosen on the command line (--data-dir) always wins;
// - otherwise a headless run gets a fresh temporary folder of its own, removed when the run
//   ends, so scripted play never touches the player's saves;
// - otherwise the standard folder: $XDG_DATA_HOME/galdimere when XDG_DATA_HOME is an absolute
//   path, else $HOME/.local/share/galdimere, else (no usable home) ./galdimere-data.
// The folder is created when it does not exist; a folder that cannot be made is traced and the
// saves then report their own failures.
class DataFolder {
public:
    // The environment the standard folder is read from (tests give their own).
    struct Environment {
        const char* xdgDataHome = nullptr;
        const char* home = nullptr;
        static Environment process();
    };

    static DataFolder resolve(const std::filesystem::path& chosen, bool headless);
    static std::filesystem::path standard(const Environment& env = Environment::process());

    DataFolder(DataFolder&& other) noexcept;
    DataFolder& operator=(DataFolder&& other) noexcept;
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    ~DataFolder();

    const std::filesystem::path& path() const { return path_; }
    // True for the temporary folder of a headless run, which goes with this object.
    bool temporary() const { return temporary_; }

private:
    DataFolder(std::filesystem::path path, bool temporary);
    void removeTemporary() noexcept;

    std::filesystem::path path_;
    bool temporary_ = false;
};

}  // namespace gld
