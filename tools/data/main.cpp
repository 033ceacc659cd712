// tsfrec-data: the data command, run in the data directory.
#include <filesystem>
#include <iostream>

#include "data_command.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::error_code ec;
    auto dir = std::filesystem::current_path(ec);
    if (ec) {
        std::cerr << "tsfrec-data: cannot read the current directory: " << ec.message() << "\n";
        return 2;
    }
    return datacmd::run(args, dir, std::cout, std::cerr);
}
