/*
 * Waking destroys the owning game object, and this component with it.
 */
#include "foundation/grid/Workspace.h"

#include "platform/core/Objects.h"

namespace carom {

void Workspace::awake() { destroyImmediate(gameObject()); }

}  // namespace carom
