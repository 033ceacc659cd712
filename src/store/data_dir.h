// The data directory: every data file has a fixed name there, matched without regard to
// letter case, so "menus.dat" on disk serves for "Menus.DAT".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace store {

// Path of the file `name` in `dir`: an existing entry whose name equals `name` ignoring ASCII
// letter case, else dir / name as written (the name a new file gets).
std::filesystem::path resolveFile(const std::filesystem::path& dir, std::string_view name);

// True when a file of that name (any letter case) exists in `dir`.
bool fileExists(const std::filesystem::path& dir, std::string_view name);

}  // namespace store
