// Which destination names the plugin writes, and how ISO 9660 identifiers are shown.
#include <gtest/gtest.h>

#include "directory_record.h"
#include "target_path.h"

namespace iso {
namespace {

TEST(TargetPath, NamesThatLeaveTheFolderAreRefused) {
    const struct {
        const char* name;
        bool inside;
    } cases[] = {
        {"SYSTEM.CNF", true},     {"DATA\\FILE.BIN", true}, {"DATA/SUB/X", true},  {"..X", true},
        {"", false},              {"..", false},            {"DATA\\..\\X", false}, {"A/../../X", false},
        {"\\X", false},           {"/etc/x", false},        {"\\\\host\\x", false}, {"C:X", false},
        {"DATA\\", false},        {"A\\\\B", false},        {"X:..", false},        {"A/./X", false},
        {".", false},
    };
    for (const auto& c : cases) EXPECT_EQ(stays_inside(c.name), c.inside) << c.name;
}

TEST(TargetPath, SplitsTheNameIntoPartsBelowTheFolder) {
    using Parts = std::vector<std::string>;
    const auto place = [](const char* folder, const char* name) {
        const auto path = target_path(folder, name);
        return path ? std::make_optional(std::make_pair(path->folder, path->parts)) : std::nullopt;
    };
    EXPECT_EQ(place("/pen/", "DATA\\X.BIN"), std::make_pair(std::string("/pen/"), Parts{"DATA", "X.BIN"}));
    EXPECT_EQ(place("/pen/DATA\\", "X.BIN"), std::make_pair(std::string("/pen/DATA/"), Parts{"X.BIN"}));
    EXPECT_EQ(place("/pen", "DATA/SUB/X"), std::make_pair(std::string("/pen"), Parts{"DATA", "SUB", "X"}));
    // No folder: the name is the whole path.
    EXPECT_EQ(place(nullptr, "/pen/DATA/X.BIN"), std::make_pair(std::string("/pen/DATA"), Parts{"X.BIN"}));
    EXPECT_EQ(place("", "/X.BIN"), std::make_pair(std::string("/"), Parts{"X.BIN"}));
    EXPECT_EQ(place("", "X.BIN"), std::make_pair(std::string("."), Parts{"X.BIN"}));
    EXPECT_EQ(place("", "/pen/"), std::nullopt);
    EXPECT_EQ(place("", "/pen/.."), std::nullopt);
    EXPECT_EQ(place(nullptr, "."), std::nullopt);
    EXPECT_EQ(place("/pen/", "..\\X.BIN"), std::nullopt);
    EXPECT_EQ(place("/pen/", nullptr), std::nullopt);
}

// The name below the folder is the image's, in Windows-1252, and is written under its UTF-8 form;
// the folder is the host's own and stays as given.
TEST(TargetPath, TheNamesBelowTheFolderTakeTheirUtf8Form) {
    using Parts = std::vector<std::string>;
    const std::string pen = "/p\xC3\xA9n/";  // "pén" as the host names it
    auto path = target_path(pen.c_str(), "\xC4PP\\D\xC4T\xC4.TXT");
    ASSERT_TRUE(path);
    EXPECT_EQ(path->folder, pen);
    EXPECT_EQ(path->parts, (Parts{"\xC3\x84PP", "D\xC3\x84T\xC3\x84.TXT"}));
    path = target_path(nullptr, (pen + "\x80\x81").c_str());  // the euro sign and an unassigned byte
    ASSERT_TRUE(path);
    EXPECT_EQ(path->folder, "/p\xC3\xA9n");
    EXPECT_EQ(path->parts, (Parts{"\xE2\x82\xAC\xC2\x81"}));
}

TEST(DisplayName, DropsTheVersionAndAnEmptyExtension) {
    const struct {
        const char* identifier;
        const char* shown;
    } cases[] = {
        {"SYSTEM.CNF;1", "SYSTEM.CNF"}, {"README.;1", "README"}, {"DATA", "DATA"}, {"A.B;12", "A.B"},
        {"A;B", "A;B"},                 {"..;1", ".."},          {";1", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(display_name(c.identifier), c.shown) << c.identifier;
}

}  // namespace
}  // namespace iso
