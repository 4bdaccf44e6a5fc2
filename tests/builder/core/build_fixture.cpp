/*
 * Sets up the shared build tests. The constructor writes the tool folder files and the small
 * project's sources onto the temporary drives. small_project, small_install_script and
 * application_files describe that one project as the input, the expected INSTALL.DAT and the
 * expected tree on the medium. build passes the fixture's file system, message box, process
 * starter and window to run_build, and read_tree and both_drives turn the drives back into maps
 * for comparison.
 */
#include "build_fixture.h"

#include <fstream>
#include <sstream>

#include "core/install_script.h"
#include "fake_controls.h"

namespace corvane::testing {

std::string pattern(std::size_t size, int seed) {
  std::string bytes(size, '\0');
  // Gives a fixed byte sequence for each seed; the i / 251 term shifts the pattern every 251
  // bytes, so the bytes do not simply repeat every 256.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 31 + seed + i / 251);
  return bytes;
}

Tree read_tree(const std::filesystem::path& root) {
  Tree tree;
  for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
    // Keys always use '/' whatever the host separator, so expected trees can be written as plain
    // literals.
    const std::string name = item.path().lexically_relative(root).generic_string();
    if (item.is_directory()) {
      tree[name] = "<folder>";
      continue;
    }
    std::ifstream in(item.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    tree[name] = bytes.str();
  }
  return tree;
}

BuildFixture::BuildFixture() {
  tool = {{"cd-tool", "disc-image tool stand-in"},
          {"iso-template.bin", pattern(16 * 2352, 1)},
          {"corvane.elf", "\x7f" "ELF disc program supplied by the test"},
          {"0.00", pattern(2048, 2)}};
  for (const auto& [name, bytes] : tool) drives.put("C:\\CORVANE\\tool\\" + name, bytes);
  // unused.bin is on disk but in no application's list, and Level1.dat is empty, so a zero-byte
  // copy is built too.
  sources = {{"c:\\HOMEBREW\\Snake\\snake.elf", pattern(3000, 3)},
             {"c:\\HOMEBREW\\Snake\\Data.bin", pattern(2500, 4)},
             {"c:\\HOMEBREW\\Snake\\readme.txt", "Eat the apples.\r\n"},
             {"c:\\HOMEBREW\\Snake\\unused.bin", "not part of the project"},
             {"c:\\EXTRA\\Snake\\levels.elf", pattern(1024, 5)},
             {"c:\\EXTRA\\Snake\\Level1.dat", ""}};
  for (const auto& [path, bytes] : sources) drives.put(path, bytes);
}

Project BuildFixture::small_project() {
  Project project;
  app_rec snake = make_app("Snake", "Snake", {"Data.bin", "readme.txt"});
  snake.elffile.store("snake.elf");
  snake.description.store("Eat the apples");
  // Both applications name the folder Snake, but the second takes its files from c:\EXTRA\, so
  // both sets end up in the one SNAKE folder on the medium.
  app_rec levels = make_app("Snake Levels", "Snake", {"Level1.dat"});
  levels.fullpath.store("c:\\EXTRA\\");
  levels.elffile.store("levels.elf");
  levels.description.store("More levels");
  append(project, snake);
  append(project, make_separator("Tools", "Handy things"));
  append(project, levels);
  return project;
}

Tree BuildFixture::application_files() const {
  // On the medium, file and folder names are in upper case and the folder comes from the folder
  // name rather than from the title.
  return {{"SNAKE", "<folder>"},
          {"SNAKE/SNAKE.ELF", sources.at("c:\\HOMEBREW\\Snake\\snake.elf")},
          {"SNAKE/DATA.BIN", sources.at("c:\\HOMEBREW\\Snake\\Data.bin")},
          {"SNAKE/README.TXT", sources.at("c:\\HOMEBREW\\Snake\\readme.txt")},
          {"SNAKE/LEVELS.ELF", sources.at("c:\\EXTRA\\Snake\\levels.elf")},
          {"SNAKE/LEVEL1.DAT", sources.at("c:\\EXTRA\\Snake\\Level1.dat")},
          {"INSTALL.DAT", small_install_script()}};
}

std::string BuildFixture::small_install_script() {
  // Applications and the separator come in project order, each with its description; the separator
  // line has two spaces, and a blank line ends the script.
  return script_head() +
         "_TITLE Snake\r\n"
         "_DESCRIPTION Eat the apples\r\n"
         "_ELF SNAKE\\SNAKE.ELF\r\n"
         "_CPY SNAKE\\DATA.BIN\r\n"
         "_CPY SNAKE\\README.TXT\r\n"
         "_SEPARATOR  Tools\r\n"
         "_DESCRIPTION Handy things\r\n"
         "_TITLE Snake Levels\r\n"
         "_DESCRIPTION More levels\r\n"
         "_ELF SNAKE\\LEVELS.ELF\r\n"
         "_CPY SNAKE\\LEVEL1.DAT\r\n"
         "\r\n";
}

void BuildFixture::build(const Project& project) {
  run_build(project, paths, BuildContext{fs, messages, processes, window});
}

std::vector<std::string> BuildFixture::message_texts() const {
  std::vector<std::string> texts;
  for (const Message& message : messages.shown()) texts.push_back(message.text);
  return texts;
}

Tree BuildFixture::both_drives() const {
  Tree all;
  for (const auto& [name, bytes] : read_tree(drives.c_root())) all["c/" + name] = bytes;
  for (const auto& [name, bytes] : read_tree(drives.e_root())) all["e/" + name] = bytes;
  return all;
}

}  // namespace corvane::testing
