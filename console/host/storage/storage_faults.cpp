/*
 * Keeps the planned failures in a list; answer counts down each plan that matches the call, and a
 * plan fires and is removed when its count reaches zero.
 */
#include "storage/storage_faults.h"

void StorageFaults::fail(const std::string& where, StorageCall call, int nth, int error) {
  planned_.push_back({where, call, nth, error});
}

int StorageFaults::answer(const std::string& device, const std::string& path, StorageCall call) {
  int error = 0;
  for (auto planned = planned_.begin(); planned != planned_.end();) {
    const bool here = planned->where == device || (!path.empty() && planned->where == path);
    if (!here || planned->call != call || --planned->callsLeft > 0) {
      ++planned;
      continue;
    }
    // When several plans fall due together, the first in the list gives the error, yet all of them
    // are spent.
    if (error == 0) error = planned->error;
    planned = planned_.erase(planned);
  }
  return error;
}
