/*
 * Finishes its boot step in a single call: completion runs after offers->bootstrap() has returned
 * and also on the error branch, so a missing controller doesn't hold up the boot.
 */
#include "economy/offers/SpecialOfferControllerBooter.h"

#include "engine/logging/KDebug.h"
#include "platform/core/Objects.h"

namespace carom {

void SpecialOfferControllerBooter::bootstrap(BootCompletion completion) {
  SpecialOfferController* offers = itemToBoot.get();
  if (offers == nullptr) offers = findObjectOfType<SpecialOfferController>();
  if (offers == nullptr) {
    KDebug::LogError("[SpecialOfferControllerBooter] Cannot find SpecialOfferController to boot it.");
  } else {
    offers->bootstrap();
  }
  completion();
}

}  // namespace carom
