#include "carried_assets.h"
#include "carried_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

int advance(int code)
{
    return static_cast<signed char>(consoleFont[32 + code]);
}

int alphaAt(int x, int y)
{
    return consoleFont[288 + (y * 256 + x) * 4 + 3];
}

// Largest alpha inside the first `width` columns of a code's cell.
int inkOf(int code, int width)
{
    int ink = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < width; ++x)
            ink = std::max(ink, alphaAt(code % 16 * 16 + x, code / 16 * 16 + y));
    return ink;
}

// Blank columns before and after a code's ink within its advance.
std::pair<int, int> marginsOf(int code)
{
    std::vector<int> inked;
    for (int x = 0; x < advance(code); ++x)
        for (int y = 0; y < 16; ++y)
            if (alphaAt(code % 16 * 16 + x, code / 16 * 16 + y) > 0) {
                inked.push_back(x);
                break;
            }
    if (inked.empty())
        return {advance(code), 0};
    return {inked.front(), advance(code) - 1 - inked.back()};
}

TEST(Font, HeaderDescribesASixteenBySixteenGridOfCells)
{
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(consoleFont), 4), "BFNT");
    const std::uint32_t expected[] = {256, 256, 0, 16, 16, 16, 16};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(le32(consoleFont + 4 + 4 * i), expected[i]) << "field " << i;
}

TEST(Font, AdvancesAreProportional)
{
    const struct {
        int code, advance;
    } fixed[] = {{' ', 4}, {'i', 4}, {'l', 4}, {'0', 8}, {'7', 8}, {'a', 8}, {'e', 9}, {'m', 12},
                 {'I', 4}, {'A', 9}, {'O', 11}, {'M', 13}, {'W', 13}, {9, 56}, {10, 0}, {13, 0},
                 {0, 11}, {31, 11}, {127, 11}, {0x81, 11}};
    for (const auto& entry : fixed)
        EXPECT_EQ(advance(entry.code), entry.advance) << "code " << entry.code;
    for (int code = 0x20; code < 0x100; ++code)
        if (code != 0x7F) {
            EXPECT_GT(advance(code), 0) << "code " << code;
            EXPECT_LE(advance(code), 16) << "code " << code;
        }
}

TEST(Font, GlyphsAreWhiteOnTransparentInTheWindows1252Layout)
{
    // Printable ASCII, the euro sign at 0x80 and accented letters from 0xC0 show ink within their
    // advance; the blank and the no-break space show none.
    for (int code : {int{'A'}, int{'g'}, int{'~'}, 0x80, 0xC0, 0xE8, 0xFF, 0})
        EXPECT_GT(inkOf(code, advance(code)), 0x40) << "code " << code;
    EXPECT_EQ(inkOf(' ', 16), 0);
    EXPECT_EQ(inkOf(0xA0, 16), 0);
    for (int i = 288; i < 288 + 256 * 256 * 4; i += 4)
        ASSERT_EQ(consoleFont[i] & consoleFont[i + 1] & consoleFont[i + 2], 0xFF);
}

TEST(Font, GlyphsWidenedForTheScreensStandCentredInTheirAdvance)
{
    // The screens set these with advances at least as wide as the typeface's own (13 for "M" and
    // "W"); the ink sits in the middle, so "Video Mode" and "REMOVE" show no gap after the "M".
    for (int code : {'e', 'O', 'M', 'W'}) {
        const auto [before, after] = marginsOf(code);
        EXPECT_LE(std::abs(before - after), 1) << "code " << static_cast<char>(code) << ": " << before
                                               << " blank columns before, " << after << " after";
    }
}

} // namespace
