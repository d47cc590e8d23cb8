/*
 * Finds an active interface element by name below a panel, depth first in child order, and has the
 * input system click it.
 */
#include "tests/support/ScreenTaps.h"

#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"

namespace carom {
namespace {

RectTransform* activeDescendant(const Transform& parent, std::string_view name) {
  for (Transform* child : parent.children()) {
    GameObject* object = child->gameObject();
    // An inactive object hides its whole subtree, so its children are not searched either.
    if (!object->activeInHierarchy()) continue;
    if (object->name() == name) {
      // A name match without a RectTransform does not end the search, which goes on into its
      // children.
      if (auto* rect = object->getComponent<RectTransform>()) return rect;
    }
    if (RectTransform* found = activeDescendant(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

RectTransform* ScreenTaps::element(std::string_view panel, std::string_view name) {
  GameObject* root = GameObject::find(panel);
  if (root == nullptr || !root->activeInHierarchy()) return nullptr;
  return activeDescendant(*root->transform(), name);
}

bool ScreenTaps::tap(std::string_view panel, std::string_view name) {
  RectTransform* rect = element(panel, name);
  InputSystem* input = InputSystem::current();
  return rect != nullptr && input != nullptr && input->injectClickOn(*rect);
}

}  // namespace carom
