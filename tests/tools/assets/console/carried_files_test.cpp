/*
 * Checks the files the console assets carry as byte arrays: how each is laid out in memory, the
 * tags that mark them, the ELF headers of the modules and the starter, and the fixed fields of the
 * icon's description and model. The table kCarried names each file with its first byte and its
 * length word. bytesOf turns an entry into a view over those bytes. Each test walks the table or
 * reads one array through the little-endian readers.
 */
#include "carried_assets.h"
#include "carried_bytes.h"
#include <sdk/module_image.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// One carried array: a name for traces, its first byte, and the word holding its length, which
// also marks where the array's trailing words end.
struct Carried {
    const char* name;
    const unsigned char* start;
    const std::uint32_t* length;
    std::string tag; // what the simulated console recognises it by; empty for none
};

// The tag is the image tag, then the name, then a zero byte, so a match must stop at the name's
// end and cannot hit a longer name that begins with this one.
std::string moduleTag(const char* name)
{
    return std::string(kModuleImageTag) + name + '\0';
}

const Carried kCarried[] = {
    {"cdfs", cdfsIrx, &cdfsIrx_size, moduleTag(kModuleCdfs)},
    {"iomanX", iomanXIrx, &iomanXIrx_size, moduleTag(kModuleIomanX)},
    {"fileXio", fileXioIrx, &fileXioIrx_size, moduleTag(kModuleFileXio)},
    {"usbd", usbdIrx, &usbdIrx_size, moduleTag(kModuleUsbd)},
    {"usb_mass", usbMassIrx, &usbMassIrx_size, moduleTag(kModuleUsbMass)},
    {"qwerty", qwertyIrx, &qwertyIrx_size, moduleTag(kModuleQwerty)},
    {"starter", starterElf, &starterElf_size, kStarterTag},
    {"icon.sys", iconSys, &iconSys_size, {}},
    {"corvane.icn", corvaneIcn, &corvaneIcn_size, {}},
};

std::string_view bytesOf(const Carried& file)
{
    return {reinterpret_cast<const char*>(file.start), *file.length};
}

TEST(CarriedFiles, AreFollowedByPaddingAZeroWordAndTheirLength)
{
    for (const Carried& file : kCarried) {
        SCOPED_TRACE(file.name);
        const auto* lengthWord = reinterpret_cast<const unsigned char*>(file.length);
        const std::uint32_t length = le32(lengthWord);
        // Length rounded up to a whole word: 5 gives 8 and 8 stays 8, so for length 5 the zero
        // word sits at offset 8 and the length word at 12.
        const std::uint32_t padded = (length + 3) / 4 * 4;
        // The length word must directly follow the zero word that follows the padding.
        EXPECT_EQ(lengthWord, file.start + padded + 4);
        EXPECT_EQ(le32(file.start + padded), 0U);
        for (std::uint32_t i = length; i < padded; ++i)
            EXPECT_EQ(file.start[i], 0) << "padding byte " << i;
        // Each array must start on a 128-byte boundary.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(file.start) % 128, 0U);
    }
}

TEST(CarriedFiles, StandInsCarryTheTagOfWhatTheyStandFor)
{
    for (const Carried& file : kCarried) {
        if (file.tag.empty())
            continue;
        SCOPED_TRACE(file.name);
        EXPECT_NE(bytesOf(file).find(file.tag), std::string_view::npos);
        // find equals rfind only when the image tag occurs at most once, so a second copy anywhere
        // in the file fails.
        EXPECT_EQ(bytesOf(file).find(kModuleImageTag), bytesOf(file).rfind(kModuleImageTag)) << "one tag only";
    }
}

TEST(CarriedFiles, ModuleStandInsAreIopModuleEnvelopes)
{
    for (const Carried& file : kCarried) {
        // Only entries whose tag begins with the image tag are checked; an empty tag or any other
        // tag gives a find other than 0 and is skipped.
        if (file.tag.find(kModuleImageTag) != 0)
            continue;
        SCOPED_TRACE(file.name);
        const unsigned char* elf = file.start;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(elf), 4), "\x7F" "ELF");
        EXPECT_EQ(le16(elf + 16), 0xFF80);
        EXPECT_EQ(le16(elf + 18), 8);
        // ASSERT, since the reads below take two 32-byte program headers from the offset stored at
        // byte 28.
        ASSERT_EQ(le16(elf + 44), 2);
        const unsigned char* headers = elf + le32(elf + 28);
        EXPECT_EQ(le32(headers), 0x70000080U);
        EXPECT_EQ(le32(headers + 32), 1U);
        // The second header must be loadable, and its file offset plus file size must lie within
        // the carried length.
        const std::uint32_t loadEnd = le32(headers + 32 + 4) + le32(headers + 32 + 16);
        EXPECT_LE(loadEnd, *file.length);
    }
}

TEST(CarriedFiles, StarterIsAnExecutableLoadedFrom0x90000)
{
    const unsigned char* elf = starterElf;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(elf), 4), "\x7F" "ELF");
    EXPECT_EQ(elf[4], 1); // 32-bit
    EXPECT_EQ(elf[5], 1); // little-endian
    EXPECT_EQ(le16(elf + 16), 2);
    EXPECT_EQ(le16(elf + 18), 8);
    const std::uint16_t count = le16(elf + 44);
    ASSERT_GE(count, 1);
    int loadable = 0;
    for (std::uint16_t i = 0; i < count; ++i) {
        const unsigned char* header = elf + le32(elf + 28) + 32U * i;
        // Only PT_LOAD segments count; each must load at or above 0x90000, lie within the file and
        // take no more file bytes than memory bytes.
        if (le32(header) != 1)
            continue;
        ++loadable;
        EXPECT_GE(le32(header + 8), 0x90000U);
        EXPECT_LE(le32(header + 4) + le32(header + 16), starterElf_size);
        EXPECT_LE(le32(header + 16), le32(header + 20));
    }
    EXPECT_GE(loadable, 1);
    // The entry point must also lie at or above 0x90000.
    EXPECT_GE(le32(elf + 24), 0x90000U);
}

TEST(CarriedFiles, IconSysNamesTheModelAndCarriesAFullWidthTitle)
{
    ASSERT_EQ(iconSys_size, 964U);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(iconSys), 4), "PS2D");
    // The model's file name sits at three fixed offsets, each a zero-terminated string.
    for (int offset : {260, 324, 388})
        EXPECT_STREQ(reinterpret_cast<const char*>(iconSys + offset), "corvane.icn");
    const unsigned char* title = iconSys + 192;
    // "ＣＯＲＶＡＮＥ" on the first line, "１．０" on the second.
    const std::string expected = "\x82\x62\x82\x6E\x82\x71\x82\x75\x82\x60\x82\x6D\x82\x64"
                                 "\x82\x50\x81\x44\x82\x4F";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(title)), expected);
    EXPECT_EQ(le16(iconSys + 6), 14);
    // ASSERT, so a nonzero tail reports once rather than once per byte.
    for (int offset = 452; offset < 964; ++offset)
        ASSERT_EQ(iconSys[offset], 0) << offset;
}

TEST(CarriedFiles, IconModelHasItsHeaderAndUncompressedTexture)
{
    ASSERT_EQ(corvaneIcn_size, 33112U);
    EXPECT_EQ(le32(corvaneIcn), 0x00010000U);
    EXPECT_EQ(le32(corvaneIcn + 4), 1U);
    EXPECT_EQ(le32(corvaneIcn + 8), 7U);
    const std::uint32_t vertices = le32(corvaneIcn + 16);
    EXPECT_EQ(vertices % 3, 0U);
    const unsigned char* animation = corvaneIcn + 20 + vertices * 24;
    EXPECT_EQ(le32(animation), 1U);
    EXPECT_EQ(le32(animation + 16), 1U);  // one frame
    EXPECT_EQ(le32(animation + 24), 1U);  // with one key
    // The texture of 128 × 128 two-byte points ends the file. At 33112 bytes this leaves 308 for
    // the header and vertex records, so there are 12 vertices of 24 bytes each.
    EXPECT_EQ(animation + 20 + 16 + 128 * 128 * 2, corvaneIcn + corvaneIcn_size);
}

} // namespace
