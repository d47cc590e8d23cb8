#include "meta/map/MapSceneBuilder.h"

#include "meta/map/MapAvatarTemplate.h"
#include "meta/map/MapController.h"
#include "meta/map/MapScrollInput.h"
#include "meta/map/NarrativeMapRozazerTemplate.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"

namespace carom {

MapController* MapSceneBuilder::build(const std::optional<MapSectionList>& list) {
  GameObject* map = GameObject::create("Map");
  map->addComponent<RectTransform>();
  map->addComponent<Canvas>()->sortingOrder = kSortingOrder;
  // The map's height fills the screen whatever its shape; the width shows more or less of the strip.
  auto* scaler = map->addComponent<CanvasScaler>();
  scaler->referenceResolution = {1080.0f, kMapHeight};
  scaler->matchWidthOrHeight = 1.0f;

  RectTransform* mapRect = RectTransform::create("MapRect", map->transform());
  mapRect->sizeDelta = {1080.0f, kMapHeight};
  RectTransform* inputRect = RectTransform::create("MapScrollInput", mapRect->transform());
  inputRect->stretchToParent();
  // See-through, but it takes the presses and drags that miss every button.
  inputRect->gameObject()->addComponent<Image>()->color = Rgba{0.0f, 0.0f, 0.0f, 0.0f};
  auto* input = inputRect->gameObject()->addComponent<MapScrollInput>();
  RectTransform* scrollParent = RectTransform::create("MapScrollParent", inputRect->transform());
  scrollParent->sizeDelta = {0, 0};
  input->dragTarget = Ref<Transform>(scrollParent->transform());

  auto* controller = GameObject::create("MapController")->addComponent<MapController>();
  // After the scroll parent, so the avatar draws above every section.
  MapAvatarTemplate::build(inputRect->transform(), controller->art());
  NarrativeMapRozazerTemplate::build(inputRect->transform(), controller->art());
  controller->mapObject = Ref<GameObject>(map);
  controller->scrollInput = Ref<MapScrollInput>(input);
  if (list) {
    controller->sections = list->sections;
    controller->comingSoonSection = list->comingSoonSection;
  }
  return controller;
}

}  // namespace carom
