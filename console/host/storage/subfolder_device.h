// A folder of another device seen as a device of its own: "host:" standing for the
// running program's folder. The other device is looked up at each call, so a card
// taken out or a driver that went shows here too.
#pragma once

#include <functional>

#include "storage/device.h"

class SubfolderDevice : public Device {
 public:
  // base gives the other device as things stand, or nullptr.
  SubfolderDevice(std::function<Device*()> base, std::vector<std::string> folder)
      : base_(std::move(base)), folder_(std::move(folder)) {}

  int open(const std::vector<std::string>& path, int flags, std::unique_ptr<OpenFile>& file) override;
  int openFolder(const std::vector<std::string>& path, std::unique_ptr<OpenFolder>& folder) override;
  int makeFolder(const std::vector<std::string>& path) override;
  int remove(const std::vector<std::string>& path) override;
  int removeFolder(const std::vector<std::string>& path) override;

 private:
  // Calls operation on the other device with the path inside the folder.
  int forward(const std::vector<std::string>& path,
              const std::function<int(Device&, const std::vector<std::string>&)>& operation) const;

  std::function<Device*()> base_;
  std::vector<std::string> folder_;
};
