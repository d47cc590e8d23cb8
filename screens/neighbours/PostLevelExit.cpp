/*
 * Runs the steps between a finished level and whatever follows it, ending with the caller's
 * continuation.
 */
#include "screens/neighbours/PostLevelExit.h"

#include "playfield/director/PlaytimeOverseer.h"
#include "services/adverts/Adverts.h"
#include "screens/neighbours/CloseAction.h"

namespace carom {

void PostLevelExit::leave(std::function<void()> then) {
  if (PlaytimeOverseer* director = PlaytimeOverseer::instance()) director->cleanUpAfterLevelClose();
  // Cleared before `then` can run, so a handler that `then` installs survives.
  CloseAction::clear();
  Adverts::current().showInterstitial(Adverts::kPostLevelInterstitial, [then = std::move(then)](bool) {
    if (then) then();
  });
}

}  // namespace carom
