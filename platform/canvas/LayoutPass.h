#pragma once

#include <cstdint>
#include <vector>

namespace carom {

class ContentSizeFitter;
class GameObject;
class LayoutGroup;
class RectTransform;

// Brings a canvas subtree's layout up to date, top-down: content size fitters, then groups. A
// group is arranged again only when something it depends on changed.
class LayoutPass {
 public:
  static void run(RectTransform& root, bool force = false);
  // The sizes a layout uses for an element along an axis (0 horizontal, 1 vertical).
  static float minSize(const RectTransform& element, int axis);
  static float preferredSize(const RectTransform& element, int axis);
  static float flexibleSize(const RectTransform& element, int axis);
};

// The elements of one canvas subtree that the layout pass works on (those with a content size
// fitter or a layout group), in the pass's top-down order. The subtree is walked again only when
// its objects or their components change, so a frame costs a look at each of these elements
// rather than a walk of every element.
class LayoutPlan {
 public:
  void run(RectTransform& root, bool force = false);

 private:
  struct Step {
    const GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    LayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
  };
  void collect(RectTransform& rect);

  std::vector<Step> steps_;
  const RectTransform* root_ = nullptr;
  std::uint64_t stamp_ = 0;
};

// Runs the layout of an element's canvas at once, whether or not anything looks changed.
class LayoutRebuilder {
 public:
  static void forceRebuildLayoutImmediate(RectTransform* element);
};

}  // namespace carom
