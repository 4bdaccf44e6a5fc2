// The frame every asset generator's main shares: the argument check and the report of a failure.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

namespace corvane::assets {

// Runs work with the program's arguments as paths when there are as many as usage names
// (usage lists them after the program's name, for example "generate_font <output folder>
// <DejaVu folder>"). Returns 0, 2 for a wrong argument count, or 1 when work threw; both
// failures are told on the error stream.
int runGenerator(int argc, char** argv, int argumentCount, const char* usage,
                 const std::function<void(const std::vector<std::filesystem::path>& arguments)>& work);

} // namespace corvane::assets
