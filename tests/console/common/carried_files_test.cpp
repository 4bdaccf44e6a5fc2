// The built program images hold every file their program carries, laid out as the loading code
// reads it: the bytes, zero bytes up to a multiple of four, a zero word and the length word. The
// pictures and the font are carried as bytes alone.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A carried file as it stands in an image: with its padding, zero word and length word, or,
// for a picture, its bytes alone.
std::string carriedForm(const std::string& bytes, bool withLength) {
  if (!withLength) return bytes;
  std::string form = bytes;
  form.resize((form.size() + 3) / 4 * 4 + 4, '\0');
  for (int shift = 0; shift < 32; shift += 8) form.push_back(static_cast<char>(bytes.size() >> shift & 0xFF));
  return form;
}

bool holds(const std::string& image, const std::string& part) {
  return memmem(image.data(), image.size(), part.data(), part.size()) != nullptr;
}

struct Carried {
  fs::path file;
  bool withLength;
};

void expectCarries(const fs::path& image, const std::vector<Carried>& files) {
  const std::string bytes = fileBytes(image);
  ASSERT_FALSE(bytes.empty()) << image;
  for (const Carried& carried : files) {
    const std::string file = fileBytes(carried.file);
    ASSERT_FALSE(file.empty()) << carried.file;
    EXPECT_TRUE(holds(bytes, carriedForm(file, carried.withLength))) << image.filename() << " lacks " << carried.file;
  }
}

Carried module(const char* name) { return {fs::path(CONSOLE_ASSETS) / name, true}; }
Carried picture(const char* name) { return {fs::path(CONSOLE_ASSETS) / name, false}; }

// qwerty and the program starter are carried by the disc program although it never loads them.
TEST(CarriedFiles, TheDiscProgramCarriesEveryFileItLoadsOrWritesAndItsCopies) {
  expectCarries(DISC_PROGRAM,
                {{BOOT_PACKED, true}, module("cdfs.irx"), module("iomanX.irx"), module("fileXio.irx"),
                 module("usbd.irx"), module("usb_mass.irx"), module("qwerty.irx"), module("starter.elf"),
                 module("icon.sys"), module("corvane.icn"), picture("disc_background1.iif"),
                 picture("disc_background2.iif"), picture("disc_background3.iif"), picture("glyphs.iif"),
                 picture("font.bfnt")});
}

TEST(CarriedFiles, TheBootProgramCarriesQwertyItsDriversAndTheStarter) {
  expectCarries(BOOT_PROGRAM, {module("qwerty.irx"), module("iomanX.irx"), module("fileXio.irx"), module("usbd.irx"),
                               module("usb_mass.irx"), module("starter.elf"), picture("boot_background.iif"),
                               picture("glyphs.iif"), picture("font.bfnt")});
}

}  // namespace
