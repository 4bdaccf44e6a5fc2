// Stand-in images for the carried I/O-processor modules and the program starter.
//
// On the simulated console a carried module image does not run: the simulated I/O processor
// reads which module it stands for and switches on that service. Each stand-in is a small MIPS
// ELF whose loadable segment begins with kStandInTag followed by the module's name and a zero
// byte. qwerty's stand-in names "qwerty", whose own entry the simulated processor then runs.
#pragma once

#include <cstddef>
#include <string_view>

namespace corvane::standin {

inline constexpr std::string_view kStandInTag = "CORVANE-STAND-IN:";

// Names the stand-ins carry: the modules' own names.
inline constexpr std::string_view kCdfs = "cdfs"; // disc file system
inline constexpr std::string_view kIoManX = "IOX/File_Manager"; // extended I/O manager
inline constexpr std::string_view kFileXio = "IOX/File_Manager_Rpc"; // extended file server
inline constexpr std::string_view kUsbd = "usbd"; // USB host driver
inline constexpr std::string_view kUsbMass = "usb_mass"; // USB mass storage
inline constexpr std::string_view kQwerty = "qwerty"; // our drive module
inline constexpr std::string_view kStarter = "starter"; // the program starter

// The name a stand-in image carries, or an empty view when the image carries none.
inline std::string_view standInName(const unsigned char* image, std::size_t length)
{
    const std::string_view bytes(reinterpret_cast<const char*>(image), length);
    const std::size_t tag = bytes.find(kStandInTag);
    if (tag == std::string_view::npos)
        return {};
    const std::string_view rest = bytes.substr(tag + kStandInTag.size());
    const std::size_t end = rest.find('\0');
    return end == std::string_view::npos ? std::string_view{} : rest.substr(0, end);
}

} // namespace corvane::standin
