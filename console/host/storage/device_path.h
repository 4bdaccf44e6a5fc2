// Splitting a console path ("mc0:/BOOT/X", "cdrom0:\A\B.ELF;1", "rom0:ROMVER") into
// its device and the components inside that device's root.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DevicePath {
  std::string device;                   // the part before the first ':'
  std::vector<std::string> components;  // folders and the final name
};

// Components are separated by "/" or "\"; empty and "." components are dropped.
// nullopt when there is no device or a component is "..", so no path leaves the
// root. On the disc ("cdrom0:" and its file system "cdfs:") a trailing ";<digits>"
// of the last component goes, the version that ISO 9660 names carry; elsewhere it
// is part of the name.
std::optional<DevicePath> splitDevicePath(std::string_view path);

// A program's path as a message on the host shows it: its Windows-1252 characters in UTF-8,
// and control characters (the code page's unassigned bytes among them) as "?", so that no name
// read from a medium can steer the terminal.
std::string shownDevicePath(std::string_view path);

// Host text a message shows, such as a path or a word of the command line: UTF-8 with its
// control and invisible format characters, and bytes that are not UTF-8, as "?".
std::string shownHostText(std::string_view text);
