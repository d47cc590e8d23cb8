#pragma once

#include <cstdint>
#include <vector>

#include "platform/canvas/RectOffset.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "platform/text/TextLayout.h"

namespace carom {

class RectTransform;

// Base of the groups that place their active children (those without ignoreLayout). Children are
// anchored to the group's upper-left corner while the group controls them. The layout pass
// arranges a group only when its rectangle, its settings or its children's sizes changed.
class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // The size this group asks for along an axis (0 horizontal, 1 vertical), padding included.
  virtual float preferredSize(int axis) const = 0;
  virtual void arrange() = 0;
  // A fingerprint of the settings (mixed into the pass's change check).
  virtual std::uint64_t settingsHash() const = 0;
  // Whether the children's own sizes matter to the arrangement (not for fixed cells).
  virtual bool dependsOnChildSizes() const { return true; }
  // Whether it reads the sizes a layout asks of the children (min, preferred, flexible), not only
  // their rectangles.
  virtual bool readsChildLayoutSizes() const { return dependsOnChildSizes(); }

  std::vector<RectTransform*> layoutChildren() const;

  // What the group depended on when it was last arranged; kept by the layout pass.
  std::uint64_t arrangedSignature = 0;
};

// Places children in a row (horizontal) or a column (vertical) with spacing. When it controls a
// child's size along an axis, the child gets its preferred size plus a share of the space left
// (flexible children, or every child when the group forces expansion).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  float preferredSize(int axis) const override;
  void arrange() override;
  std::uint64_t settingsHash() const override;
  // Children whose size it does not control keep their rectangles' sizes.
  bool readsChildLayoutSizes() const override { return childControlWidth || childControlHeight; }

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Places children in cells of one size, row by row from the upper-left.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  float preferredSize(int axis) const override;
  void arrange() override;
  std::uint64_t settingsHash() const override;
  bool dependsOnChildSizes() const override { return false; }
  // Columns and rows for the children the group has now.
  std::pair<int, int> gridShape() const;
};

}  // namespace carom
