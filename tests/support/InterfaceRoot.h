#pragma once

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelHelper.h"

namespace carom {

// The interface root as the game builds it: a scaled canvas holding the panel stack and its registry.
// Screens are built under it and the stack is booted by the test.
inline MenuController* createInterfaceRoot() {
  GameObject* root = GameObject::create("UI Root");
  root->addComponent<RectTransform>();
  root->addComponent<Canvas>();
  root->addComponent<CanvasScaler>();
  auto* helper = root->addComponent<PanelHelper>();
  auto* menu = root->addComponent<MenuController>();
  menu->panelHelper = Ref<PanelHelper>(helper);
  return menu;
}

}  // namespace carom
