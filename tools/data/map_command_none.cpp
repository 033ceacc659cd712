// tsfrec-data map in a build without Qt: it says so.
#include "map_command.h"

namespace datacmd {

int drawMap(const std::vector<std::string>&, const std::filesystem::path&,
            const std::filesystem::path&, std::ostream&, std::ostream& err) {
    err << "tsfrec-data: map is not built in this copy (it needs Qt: TSFREC_BUILD_GUI)\n";
    return 2;
}

}  // namespace datacmd
