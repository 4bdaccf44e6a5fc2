// Writes the disc build's own tool-folder files: `iso-template.bin`, the template image whose
// system area and volume descriptor cd-tool starts from, and "0.00", the dummy file laid first
// into the disc's root.
#include "output_image.h"
#include "volume.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// An empty CD-XA volume: blank system area (sectors 12 to 15 in Form 2, as on PlayStation
// discs), a descriptor that names the system, and an empty root.
void writeTemplate(const std::string& path) {
  std::vector<cdtool::SystemSector> systemArea(cdtool::Volume::kSystemSectors);
  for (std::size_t i = 12; i < systemArea.size(); ++i) systemArea[i].form2 = true;
  cdtool::PvdFields pvd;
  pvd.sysid = "PLAYSTATION";
  pvd.volid = "CORVANE";
  pvd.appid = "PLAYSTATION";
  pvd.volcreat = pvd.modif = pvd.voleff = {2005, 5, 7, 18, 0, 0, 0, 0};
  cdtool::Volume volume;
  volume.setSystemArea(std::move(systemArea));
  volume.setBasics(pvd);
  cdtool::OutputImage image(path);
  volume.write(image);
  image.commit();
}

void writeDummy(const std::string& path) {
  const std::vector<char> block(2048, 0);  // one logical block of zeros
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(block.data(), static_cast<std::streamsize>(block.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make-disc-files TOOL_FOLDER\n";
    return 2;
  }
  try {
    const std::string folder = argv[1];
    writeTemplate(folder + "/iso-template.bin");
    writeDummy(folder + "/0.00");
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "make-disc-files: " << e.what() << '\n';
    return 1;
  }
}
