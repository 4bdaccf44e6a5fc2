// Generates the stand-in images of the carried I/O-processor modules (IRX envelopes whose
// code returns at once) and the program starter (an executable ELF loaded at 0x90000). Each
// carries the tags of sdk/module_image.h by which the simulated console recognises it.
// Usage: generate_modules <output folder>
#include "byte_writer.h"
#include "generator_main.h"
#include <sdk/module_image.h>

#include <string>

namespace corvane::assets {
namespace {

constexpr std::uint16_t kIopRelocatable = 0xFF80;
constexpr std::uint16_t kExecutable = 2;
constexpr std::uint32_t kIopModuleHeader = 0x70000080;
constexpr std::uint32_t kLoad = 1;
constexpr std::uint32_t kElfHeaderSize = 52;
constexpr std::uint32_t kProgramHeaderSize = 32;
constexpr std::uint32_t kStarterAddress = 0x90000;

void alignTo(Bytes& out, std::size_t alignment)
{
    out.resize((out.size() + alignment - 1) / alignment * alignment, 0);
}

void appendElfHeader(Bytes& out, std::uint16_t type, std::uint32_t entry, std::uint16_t programHeaders)
{
    out.insert(out.end(), {0x7F, 'E', 'L', 'F', 1, 1, 1, 0});
    out.insert(out.end(), 8, 0);
    appendLe16(out, type);
    appendLe16(out, 8); // MIPS
    appendLe32(out, 1);
    appendLe32(out, entry);
    appendLe32(out, kElfHeaderSize);
    appendLe32(out, 0); // no section headers
    appendLe32(out, 0);
    appendLe16(out, kElfHeaderSize);
    appendLe16(out, kProgramHeaderSize);
    appendLe16(out, programHeaders);
    appendLe16(out, 0);
    appendLe16(out, 0);
    appendLe16(out, 0);
}

struct Segment {
    std::uint32_t type, offset, address, fileSize, memorySize, flags, alignment;
};

void appendProgramHeader(Bytes& out, const Segment& s)
{
    for (std::uint32_t value : {s.type, s.offset, s.address, s.address, s.fileSize, s.memorySize, s.flags, s.alignment})
        appendLe32(out, value);
}

// Code that returns 0 at once (or loops), then the tag text and a zero byte.
Bytes standInText(std::string_view tag, std::uint32_t firstWord)
{
    Bytes text;
    appendLe32(text, firstWord);
    appendLe32(text, 0x00001021); // move v0, zero (in the delay slot)
    appendText(text, tag);
    text.push_back(0);
    alignTo(text, 16);
    return text;
}

// An IRX envelope: the module header segment (.iopmod) and one loadable segment.
Bytes moduleImage(std::string_view name, std::string_view moduleName, std::uint16_t version)
{
    const Bytes text = standInText(std::string(kModuleImageTag) + std::string(name), 0x03E00008); // jr ra
    Bytes iopmod;
    appendLe32(iopmod, 0xFFFFFFFF); // no module-ID record
    appendLe32(iopmod, 0);          // entry: start of the text
    appendLe32(iopmod, 0);          // gp
    appendLe32(iopmod, static_cast<std::uint32_t>(text.size()));
    appendLe32(iopmod, 0);
    appendLe32(iopmod, 0);
    appendLe16(iopmod, version);
    appendText(iopmod, moduleName);
    iopmod.push_back(0);

    const std::uint32_t iopmodOffset = kElfHeaderSize + 2 * kProgramHeaderSize;
    const auto textOffset = static_cast<std::uint32_t>((iopmodOffset + iopmod.size() + 15) / 16 * 16);
    const auto textSize = static_cast<std::uint32_t>(text.size());
    Bytes out;
    appendElfHeader(out, kIopRelocatable, 0, 2);
    appendProgramHeader(out, {kIopModuleHeader, iopmodOffset, 0, static_cast<std::uint32_t>(iopmod.size()), 0, 4, 4});
    appendProgramHeader(out, {kLoad, textOffset, 0, textSize, textSize, 7, 16});
    out.insert(out.end(), iopmod.begin(), iopmod.end());
    alignTo(out, 16);
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

// The starter: one loadable segment at 0x90000 that loops, followed by zero-filled memory.
Bytes starterImage()
{
    const Bytes text = standInText(kStarterTag, 0x1000FFFF); // b . (forever)
    const std::uint32_t textOffset = 96;
    const auto textSize = static_cast<std::uint32_t>(text.size());
    Bytes out;
    appendElfHeader(out, kExecutable, kStarterAddress, 1);
    appendProgramHeader(out, {kLoad, textOffset, kStarterAddress, textSize, textSize + 64, 7, 16});
    alignTo(out, 16);
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

} // namespace
} // namespace corvane::assets

int main(int argc, char** argv)
{
    using namespace corvane::assets;
    return runGenerator(argc, argv, 1, "generate_modules <output folder>", [](const std::vector<std::filesystem::path>& arguments) {
        const std::filesystem::path& out = arguments[0];
        writeFile(out / "cdfs.irx", moduleImage(kModuleCdfs, "cdfs", 0x0101));
        writeFile(out / "iomanX.irx", moduleImage(kModuleIomanX, "IOX/File_Manager", 0x0101));
        writeFile(out / "fileXio.irx", moduleImage(kModuleFileXio, "IOX/File_Manager_Rpc", 0x0101));
        writeFile(out / "usbd.irx", moduleImage(kModuleUsbd, "usbd", 0x0101));
        writeFile(out / "usb_mass.irx", moduleImage(kModuleUsbMass, "usb_mass", 0x0101));
        // qwerty's own module information has no name and version 0.
        writeFile(out / "qwerty.irx", moduleImage(kModuleQwerty, "", 0));
        writeFile(out / "starter.elf", starterImage());
    });
}
