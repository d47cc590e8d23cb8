/*
 * Keeps the list of enabled canvases and, for a root canvas, sizes it to the screen, lays it out,
 * paints its subtree and finds the graphics under a point. Painting and hit collection walk the
 * tree in the same order, parent before children, passing group state down by value, so reversing
 * the collected hits puts the last drawn first. Both bring the layout up to date before they read
 * a rectangle.
 */
#include "platform/canvas/Canvas.h"

#include <algorithm>

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/CanvasPaint.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/LayoutPass.h"
#include "platform/canvas/RaycastFilter.h"
#include "platform/canvas/RectMask2D.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Screen.h"

namespace carom {
namespace {

std::vector<Canvas*>& enabledCanvases() {
  // Never freed: canvases destroyed during exit still unregister.
  static auto* list = new std::vector<Canvas*>();
  return *list;
}

SDL_FRect toClip(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

void Canvas::awake() {
  if (!gameObject()->getComponent<RectTransform>()) gameObject()->addComponent<RectTransform>();
}

void Canvas::onEnable() {
  enabledCanvases().push_back(this);
  // A nested canvas registers no painter, because the walk from the canvas above already paints
  // its graphics.
  if (isRootCanvas()) registerPainter();
}

void Canvas::onDisable() {
  std::erase(enabledCanvases(), this);
  unregisterPainter();
}

bool Canvas::isRootCanvas() const {
  const Transform* parent = transform()->parent();
  // The search starts at the parent, so this canvas is not taken for its own ancestor.
  return !parent || !parent->gameObject()->getComponentInParent<Canvas>(true);
}

float Canvas::scaleFactor() const {
  const CanvasScaler* scaler = gameObject()->getComponent<CanvasScaler>();
  return scaler && scaler->enabled() ? scaler->scaleFor(Screen::width(), Screen::height()) : 1.0f;
}

RectTransform* Canvas::rectTransform() const { return gameObject()->getComponent<RectTransform>(); }

void Canvas::updateLayout() {
  RectTransform* root = rectTransform();
  if (!root) return;
  const float scale = scaleFactor();
  root->anchorMin = root->anchorMax = {0, 0};
  root->pivot = {0.5f, 0.5f};
  // A 1080 by 1920 screen at scale 2 gives a root of 540 by 960 canvas units.
  root->sizeDelta = {static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale};
  root->setAnchoredPosition({0, 0});
  transform()->setLocalRotation(0);
  transform()->setLocalScale(Vector3::one());
  // Must follow the sizing above, since layout groups arrange their children inside rectangles
  // that derive from the root's.
  layoutPlan_.run(*root);
}

void Canvas::paint(RenderContext& context) {
  updateLayout();
  CanvasPaint painter{context, scaleFactor(), 1.0f};
  paintNode(*gameObject(), painter, 1.0f);
}

void Canvas::paintNode(const GameObject& object, CanvasPaint& painter, float alpha) {
  if (!object.activeInHierarchy()) return;
  if (const CanvasGroup* group = object.getComponent<CanvasGroup>(); group && group->enabled()) {
    // Under an incoming alpha of 0.5, a group of 0.5 gives 0.25, or 0.5 if it ignores its parents.
    alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
  }
  if (alpha <= 0.0f) return;
  const RectMask2D* mask = object.getComponent<RectMask2D>();
  const bool clipping = mask && mask->enabled();
  // The clip covers the object's own graphics and its children; nothing returns between here and
  // the matching pop, which keeps the clip stack balanced.
  if (clipping) painter.context.draws.pushClip(toClip(object.getComponent<RectTransform>()->screenRect()));
  // The painter is shared by the whole walk and deeper calls overwrite its alpha, so it is set
  // just before this object's graphics, while children receive the local value.
  painter.alpha = alpha;
  for (Graphic* graphic : object.getComponents<Graphic>()) {
    if (graphic->enabled()) graphic->paint(painter);
  }
  for (const Transform* child : object.transform()->children()) paintNode(*child->gameObject(), painter, alpha);
  if (clipping) painter.context.draws.popClip();
}

std::vector<Graphic*> Canvas::raycast(Vector2 screen) {
  updateLayout();
  std::vector<Graphic*> hits;
  collectHits(*gameObject(), screen, hits, false);
  std::reverse(hits.begin(), hits.end());
  return hits;
}

bool Canvas::acceptsHitAt(const GameObject& object, Vector2 screen) {
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    const Component* component = object.componentAt(i);
    const auto* filter = fastCast<const RaycastFilter>(component);
    if (filter && component->enabled() && !filter->isRaycastLocationValid(screen)) return false;
  }
  return true;
}

void Canvas::collectHits(const GameObject& object, Vector2 screen, std::vector<Graphic*>& hits, bool blocked) {
  if (!object.activeInHierarchy()) return;
  if (const CanvasGroup* group = object.getComponent<CanvasGroup>(); group && group->enabled()) {
    // Once a group lets pointers through, everything below it does too, until a group that ignores
    // its parents starts again from its own flag.
    blocked = group->ignoreParentGroups ? !group->blocksRaycasts : blocked || !group->blocksRaycasts;
  }
  if (const RectMask2D* mask = object.getComponent<RectMask2D>(); mask && mask->enabled()) {
    if (!object.getComponent<RectTransform>()->screenRect().contains(screen)) return;
  }
  // Being blocked skips only this object's graphics and not the descent, because a group further
  // down may take hits again. A missed mask, by contrast, ends the whole branch.
  if (!blocked && acceptsHitAt(object, screen)) {
    for (Graphic* graphic : object.getComponents<Graphic>()) {
      if (graphic->enabled() && graphic->raycastTarget && graphic->hitTest(screen)) hits.push_back(graphic);
    }
  }
  for (const Transform* child : object.transform()->children())
    collectHits(*child->gameObject(), screen, hits, blocked);
}

std::vector<Canvas*> Canvas::rootCanvasesTopFirst() {
  std::vector<Canvas*> roots;
  for (Canvas* canvas : enabledCanvases()) {
    if (canvas->isRootCanvas()) roots.push_back(canvas);
  }
  // The stable sort keeps equal orders as they were enabled, so after the reversal the later one
  // comes first: A(0), C(1), B(0) becomes C, B, A.
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::reverse(roots.begin(), roots.end());
  return roots;
}

}  // namespace carom
