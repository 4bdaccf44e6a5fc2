// Memory card 1 as the boot program finds it after installs: "mc0:/BOOT/CORVANE.CNF" with
// applications APP00, APP01 ..., each in its folder with its start file APPnn.ELF and a data
// file.
#pragma once

#include <cstdint>
#include <filesystem>

void writeInstalledApps(const std::filesystem::path& card, int count, int32_t language, int32_t videoMode);

// The test application installed alone, as "mc0:/BOOT/TESTAPP/TESTAPP.ELF" with its data file
// DATA.TXT beside it, taken from the build's image and the source folder.
void writeTestApplication(const std::filesystem::path& card, const std::filesystem::path& image,
                          const std::filesystem::path& data);
