#pragma once

#include <vector>

#include "platform/canvas/LayoutPass.h"
#include "platform/canvas/Rect.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "platform/render/ScreenPainter.h"

namespace carom {

class Graphic;
class RectTransform;
struct CanvasPaint;

// The root of a screen-space canvas drawn over the world. Its rectangle is the screen divided
// by the scale factor (from a CanvasScaler on the same object, else 1). Each frame it brings the
// layout up to date, then draws its active subtree in hierarchy order; canvases draw in
// ascending sortingOrder. A canvas below another canvas is part of that one.
class Canvas : public Component, public ScreenPainter {
 public:
  int sortingOrder = 0;

  float scaleFactor() const;
  RectTransform* rectTransform() const;
  bool isRootCanvas() const;

  // Sizes the root to the screen and runs the layout groups that changed.
  void updateLayout();
  // Graphics under the screen point that take pointer hits, top-most first.
  std::vector<Graphic*> raycast(Vector2 screen);
  // Root canvases, top-most (last drawn) first.
  static std::vector<Canvas*> rootCanvasesTopFirst();

  int paintOrder() const override { return sortingOrder; }
  void paint(RenderContext& context) override;
  void layOut() override { updateLayout(); }

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void paintNode(const GameObject& object, CanvasPaint& paint, float alpha);
  // No enabled raycast filter on the object turns the point down.
  static bool acceptsHitAt(const GameObject& object, Vector2 screen);
  void collectHits(const GameObject& object, Vector2 screen, std::vector<Graphic*>& hits, bool blocked);

  LayoutPlan layoutPlan_;
};

}  // namespace carom
