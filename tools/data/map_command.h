// tsfrec-data map: the map of the whole log drawn off screen into a PNG, as the map window
// draws it (tsfrec_map_qt). Without the windows' libraries (TSFREC_BUILD_GUI off) the command
// says that it was not built.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace datacmd {

// `args`: FILE [--size N] [--world]. `file` is FILE as the shell means it. Reads the data
// directory `dir` only. Returns the exit status (0 written, 2 refused or failed).
int drawMap(const std::vector<std::string>& args, const std::filesystem::path& dir,
            const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace datacmd
