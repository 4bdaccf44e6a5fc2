// Calls on the console's storage that are told to fail, so that a program can be seen taking a
// failed call (a flaky card, an I/O error): the nth call of one kind on one device, or on one
// path, answers with an error and does nothing.
#pragma once

#include <string>
#include <vector>

enum class StorageCall {
  Open,
  Close,
  Read,
  Write,
  Seek,
  MakeFolder,
  OpenFolder,
  ReadFolder,
  CloseFolder,
  Remove,
  RemoveFolder,
  OpenCheck,  // a card's check of the file an open found, before the file is handed out
  CountRoom,  // a card's count of its free room
};

class StorageFaults {
 public:
  // The nth call of that kind from now on (1: the next one) on `where` fails with error, a
  // negative errno value. `where` is a device name ("mc0"), or a path as the program gives it
  // ("mc0:/BOOT/CORVANE.CNF"), which the calls on a file opened by that path share.
  void fail(const std::string& where, StorageCall call, int nth, int error);
  // Counts a call on the device, at the path when it has one: the error it fails with, or 0
  // when it goes ahead.
  int answer(const std::string& device, const std::string& path, StorageCall call);

 private:
  struct Planned {
    std::string where;
    StorageCall call;
    int callsLeft;
    int error;
  };
  std::vector<Planned> planned_;
};
