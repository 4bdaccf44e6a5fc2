// How the I/O processor's module loader recognises a module image that a program
// carries, and how the kernel recognises the program starter.
//
// A driver image is any byte string that holds the tag kModuleImageTag followed
// directly by the module's name and a zero byte, for example
// "CORVANE-IOP-MODULE:usb_mass\0". The loader takes the first tag in the image and
// starts the service of that name; an image without a known name is refused. The
// tag may stand anywhere, so an image may also be a complete module file that
// carries the tag in its data.
//
// The program starter is an executable whose loaded segments hold kStarterTag; the
// kernel hands over to it only when the memory it is started in holds that tag.
#pragma once

inline constexpr char kModuleImageTag[] = "CORVANE-IOP-MODULE:";
inline constexpr char kStarterTag[] = "CORVANE-EE-STARTER";

// Module names the loader knows.
inline constexpr char kModuleCdfs[] = "cdfs";               // disc file-system driver, device "cdfs"
inline constexpr char kModuleIomanX[] = "iomanX";           // extended I/O manager (IOX/File_Manager)
inline constexpr char kModuleFileXio[] = "fileXio";         // extended file server (IOX/File_Manager_Rpc)
inline constexpr char kModuleUsbd[] = "usbd";               // USB host driver
inline constexpr char kModuleUsbMass[] = "usb_mass";        // USB mass-storage driver, device "mass"
inline constexpr char kModuleQwerty[] = "qwerty";           // runs the entry declared with IOP_MODULE_ENTRY("qwerty", ...)
