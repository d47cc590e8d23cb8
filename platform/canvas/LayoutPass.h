#pragma once

namespace carom {

class RectTransform;

// Brings a canvas subtree's layout up to date, top-down: content size fitters, then groups. A
// group is arranged again only when something it depends on changed, so an unchanged canvas
// costs one walk.
class LayoutPass {
 public:
  static void run(RectTransform& root, bool force = false);
  // The sizes a layout uses for an element along an axis (0 horizontal, 1 vertical).
  static float minSize(const RectTransform& element, int axis);
  static float preferredSize(const RectTransform& element, int axis);
  static float flexibleSize(const RectTransform& element, int axis);
};

// Runs the layout of an element's canvas at once, whether or not anything looks changed.
class LayoutRebuilder {
 public:
  static void forceRebuildLayoutImmediate(RectTransform* element);
};

}  // namespace carom
