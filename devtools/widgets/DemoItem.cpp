/*
 * Destroys the object it sits on from awake, start and onEnable alike.
 */
#include "devtools/widgets/DemoItem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"

namespace carom {

void DemoItem::removeSelf() { destroy(gameObject()); }

}  // namespace carom
