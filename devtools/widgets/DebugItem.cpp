/*
 * Destroys its object from awake and onEnable unless DeveloperBuild reports the debug buttons'
 * switch on. The switch is read afresh at both points, and an object once destroyed does not
 * return when it is turned on.
 */
#include "devtools/widgets/DebugItem.h"

#include "devtools/panels/DeveloperBuild.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"

namespace carom {

void DebugItem::removeUnlessWanted() {
  if (!DeveloperBuild::switchIsOn(DeveloperBuild::kDebugButtonsKey)) destroy(gameObject());
}

}  // namespace carom
