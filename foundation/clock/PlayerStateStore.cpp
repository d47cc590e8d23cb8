#include "foundation/clock/PlayerStateStore.h"

namespace carom {
namespace {

PlayerStateStore*& installed() {
  static PlayerStateStore* store = nullptr;
  return store;
}

}  // namespace

PlayerStateStore* PlayerStateStore::current() { return installed(); }
void PlayerStateStore::install(PlayerStateStore* store) { installed() = store; }

}  // namespace carom
