// The memory-card library on the simulated cards.
#include <sdk/memcard.h>

#include <algorithm>

#include "run/console.h"

namespace {

constexpr int kNotReady = -1;
// The result of the last information call, delivered by mcSync.
int pendingResult = 0;

bool cardServiceThere() { return Console::current().modules.has(IopService::MemoryCard); }

}  // namespace

int mcInit(int) { return cardServiceThere() ? 0 : kNotReady; }

int mcGetInfo(int port, int slot, int* type, int* freeKB, int* formatted) {
  if (!cardServiceThere() || port < 0 || port > 1 || slot != 0) return kNotReady;
  MemoryCard& card = Console::current().cards[port];
  if (type) *type = card.type();
  // A card whose room cannot be counted reports none.
  if (freeKB) *freeKB = std::max(0, card.freeKB());
  if (formatted) *formatted = card.formatted() ? 1 : 0;
  pendingResult = card.informationResult();
  return 0;
}

int mcSync(int, int*, int* result) {
  if (result) *result = pendingResult;
  return 1;
}
