/*
 * Drives selection and pressing from controller actions, once per update. A move is reduced to one
 * of four directions and navigate passes it to findSelectable, which scores the candidates from
 * reachableSelectables; submit then acts on whatever is selected. Reachability is tested by a
 * raycast at the centre, in the same screen coordinates that the scoring uses, and y grows upward
 * there. Moving comes before submitting, so when both happen in one frame the newly selected
 * button is the one pressed.
 */
#include "platform/canvas/UIInputModule.h"

#include <cmath>

#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Selectable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/input/InputSystem.h"
#include "platform/input/controller/InputAction.h"
#include "platform/render/Screen.h"

namespace carom {
namespace {

// The result tells whether the centre is on screen. An off-screen centre is still written, but
// without a RectTransform the output is left as it was.
bool centreOf(const Selectable& selectable, Vector2& centre) {
  const auto* rect = selectable.gameObject()->getComponent<RectTransform>();
  if (!rect) return false;
  const Rect bounds = rect->screenRect();
  centre = {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
  return centre.x >= 0 && centre.y >= 0 && centre.x < static_cast<float>(Screen::width()) &&
         centre.y < static_cast<float>(Screen::height());
}

// Walks up from the hit object, so a hit on a button's label counts as a hit on the button. No hit
// gives false.
bool isWithin(const GameObject* hit, const GameObject& object) {
  for (const Transform* at = hit ? hit->transform() : nullptr; at; at = at->parent()) {
    if (at->gameObject() == &object) return true;
  }
  return false;
}

bool isReachable(const InputSystem& input, const Selectable& selectable) {
  Vector2 centre;
  if (!selectable.isActiveAndEnabled() || !selectable.isInteractable() || !centreOf(selectable, centre)) return false;
  return isWithin(input.raycast(centre), *selectable.gameObject());
}

constexpr float kSidewaysWeight = 2.0f;

Vector2 dominantDirection(Vector2 move) {
  // Equal strengths go sideways: (0.5, 0.5) becomes (1, 0).
  if (std::fabs(move.x) >= std::fabs(move.y)) return {move.x > 0 ? 1.0f : -1.0f, 0.0f};
  return {0.0f, move.y > 0 ? 1.0f : -1.0f};
}

}  // namespace

std::vector<Selectable*> UIInputModule::reachableSelectables() {
  std::vector<Selectable*> reachable;
  const InputSystem* input = InputSystem::current();
  if (!input) return reachable;
  // Layouts are brought up to date first, because the centres and raycasts below depend on where
  // elements now stand.
  for (Canvas* canvas : Canvas::rootCanvasesTopFirst()) canvas->updateLayout();
  for (Selectable* selectable : findObjectsOfType<Selectable>()) {
    if (isReachable(*input, *selectable)) reachable.push_back(selectable);
  }
  return reachable;
}

Selectable* UIInputModule::findSelectable(const Selectable& from, Vector2 direction) {
  Vector2 origin;
  centreOf(from, origin);
  Selectable* best = nullptr;
  float bestCost = 0.0f;
  for (Selectable* candidate : reachableSelectables()) {
    if (candidate == &from) continue;
    Vector2 centre;
    centreOf(*candidate, centre);
    const Vector2 offset{centre.x - origin.x, centre.y - origin.y};
    const float along = Vector2::dot(direction, offset);
    // Drops candidates behind or exactly level with the origin.
    if (along <= 0.0f) continue;
    // What lies straight ahead beats what is nearer but off to the side.
    const float across = std::fabs(direction.x * offset.y - direction.y * offset.x);
    // A candidate 100 ahead costs 100, while one 40 ahead and 40 aside costs 40 + 2 x 40 = 120, so
    // the farther one wins.
    const float cost = along + kSidewaysWeight * across;
    if (!best || cost < bestCost) {
      bestCost = cost;
      best = candidate;
    }
  }
  return best;
}

void UIInputModule::update() {
  InputSystem* input = InputSystem::current();
  if (!input) return;
  if (moveAction && moveAction->wasRepeatedThisFrame() && (moveAction->x() != 0.0f || moveAction->y() != 0.0f)) {
    navigate(*input, dominantDirection({moveAction->x(), moveAction->y()}));
  }
  if (submitAction && submitAction->wasPressedThisFrame()) submit(*input);
}

void UIInputModule::navigate(InputSystem& input, Vector2 direction) {
  GameObject* selected = input.currentSelectedGameObject();
  const Selectable* from = selected ? selected->getComponent<Selectable>() : nullptr;
  if (from && isReachable(input, *from)) {
    if (Selectable* next = findSelectable(*from, direction)) input.setSelectedGameObject(next->gameObject());
    // Returns even when nothing lies that way, so a move at the edge keeps the selection rather
    // than jumping to the first element.
    return;
  }
  Selectable* first = nullptr;
  Vector2 firstCentre;
  for (Selectable* candidate : reachableSelectables()) {
    Vector2 centre;
    centreOf(*candidate, centre);
    if (!first || centre.y > firstCentre.y || (centre.y == firstCentre.y && centre.x < firstCentre.x)) {
      first = candidate;
      firstCentre = centre;
    }
  }
  if (first) input.setSelectedGameObject(first->gameObject());
}

void UIInputModule::submit(InputSystem& input) {
  GameObject* selected = input.currentSelectedGameObject();
  Button* button = selected && selected->activeInHierarchy() ? selected->getComponent<Button>() : nullptr;
  // Raises the click directly; no pointer down or up is sent to the button.
  if (button && button->isActiveAndEnabled() && button->isInteractable()) button->onClick().emit();
}

}  // namespace carom
