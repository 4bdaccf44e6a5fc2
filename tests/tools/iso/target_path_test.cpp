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
        {"DATA\\", false},        {"A\\\\B", false},        {"X:..", false},
    };
    for (const auto& c : cases) EXPECT_EQ(stays_inside(c.name), c.inside) << c.name;
}

TEST(TargetPath, JoinsFolderAndNameWithHostSeparators) {
    EXPECT_EQ(target_path("/pen/", "DATA\\X.BIN"), "/pen/DATA/X.BIN");
    EXPECT_EQ(target_path("/pen/DATA\\", "X.BIN"), "/pen/DATA/X.BIN");
    EXPECT_EQ(target_path("/pen", "X.BIN"), "/pen/X.BIN");
    EXPECT_EQ(target_path(nullptr, "/pen/X.BIN"), "/pen/X.BIN");  // no folder: the name is the path
    EXPECT_EQ(target_path("/pen/", "..\\X.BIN"), std::nullopt);
    EXPECT_EQ(target_path("/pen/", nullptr), std::nullopt);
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
