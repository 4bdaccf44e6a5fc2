/*
 * Hands the program's arguments to work as paths only when their count matches, and turns any
 * std::exception that work throws into a message prefixed with the program's name.
 */
#include "generator_main.h"

#include <exception>
#include <iostream>

namespace corvane::assets {

int runGenerator(int argc, char** argv, int argumentCount, const char* usage,
                 const std::function<void(const std::vector<std::filesystem::path>& arguments)>& work)
{
    if (argc != argumentCount + 1) {
        std::cerr << "usage: " << usage << '\n';
        return 2;
    }
    try {
        // Starting at argv + 1 skips the program's own name, so arguments[0] is the first named
        // argument and work always gets exactly argumentCount paths.
        work(std::vector<std::filesystem::path>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::cerr << argv[0] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace corvane::assets
