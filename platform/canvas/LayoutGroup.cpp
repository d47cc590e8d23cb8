/*
 * Measures and positions the children of row, column and grid groups. Both kinds gather the
 * participating children through layoutChildren, report a preferred size that includes padding,
 * and write results through place, one axis at a time, measured from the group's upper-left
 * corner. Arranging reads the group's own rectangle, so that has to be sized beforehand. The
 * settings hashes let a changed setting be noticed by comparing numbers.
 */
#include "platform/canvas/LayoutGroup.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutPass.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"

namespace carom {
namespace {

// Works on the float's bits, so 0 and -0 hash differently, and the result depends on the order in
// which values are mixed.
std::uint64_t mix(std::uint64_t h, float v) { return (h ^ std::bit_cast<std::uint32_t>(v)) * 1099511628211ull; }

float axisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Fraction of the free space that goes before the content for an alignment, per axis.
float alignmentFraction(TextAnchor anchor, int axis) {
  // The anchors are read as three rows of three: index 5 gives 5 % 3 = 2, so 1.0 across, and 5 / 3
  // = 1, so 0.5 down. The integer division is needed to get the row.
  const int index = static_cast<int>(anchor);
  return axis == 0 ? (index % 3) * 0.5f : (index / 3) * 0.5f;
}

// Puts a child's rectangle at `position` (from the group's upper-left, y down) with `size`.
void place(RectTransform& child, int axis, float position, float size) {
  child.anchorMin = {0, 1};
  child.anchorMax = {0, 1};
  // Starting from the current position leaves the other axis as it was, so the two axes can be
  // placed by separate calls.
  Vector2 anchored = child.anchoredPosition();
  if (axis == 0) {
    child.sizeDelta.x = size;
    anchored.x = position + size * child.pivot.x;
  } else {
    child.sizeDelta.y = size;
    // Anchored y points up while position counts down, hence the sign. Position 10 and size 40
    // with a centred pivot give -(10 + 20) = -30.
    anchored.y = -(position + size * (1 - child.pivot.y));
  }
  child.setAnchoredPosition(anchored);
}

}  // namespace

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
  std::vector<RectTransform*> children;
  for (const Transform* t : transform()->children()) {
    const GameObject* object = t->gameObject();
    // Tests the child's own switch and not the whole hierarchy, so children still count while a
    // parent of the group is inactive.
    if (!object->activeSelf()) continue;
    RectTransform* rt = object->getComponent<RectTransform>();
    const LayoutElement* element = object->getComponent<LayoutElement>();
    if (rt && !(element && element->enabled() && element->ignoreLayout)) children.push_back(rt);
  }
  return children;
}

std::uint64_t HorizontalOrVerticalLayoutGroup::settingsHash() const {
  std::uint64_t h = 7;
  for (float v : {padding.left, padding.right, padding.top, padding.bottom, spacing}) h = mix(h, v);
  // The switches take bits 0 to 4 and the alignment the bits above, so different combinations
  // cannot collide here; a float holds integers this small exactly.
  const unsigned flags = (childControlWidth ? 1u : 0u) | (childControlHeight ? 2u : 0u) |
                         (childForceExpandWidth ? 4u : 0u) | (childForceExpandHeight ? 8u : 0u) |
                         (vertical_ ? 16u : 0u) | (static_cast<unsigned>(childAlignment) << 5);
  return mix(h, static_cast<float>(flags));
}

float HorizontalOrVerticalLayoutGroup::preferredSize(int axis) const {
  const int mainAxis = vertical_ ? 1 : 0;
  const bool controls = axis == 0 ? childControlWidth : childControlHeight;
  const std::vector<RectTransform*> children = layoutChildren();
  float size = 0;
  for (const RectTransform* child : children) {
    const float childSize = controls ? LayoutPass::preferredSize(*child, axis) : axisOf(child->rect().size(), axis);
    // Sizes add up along the main axis, while across it the largest child decides. Three children
    // of 50 with spacing 10 and padding 5 on both ends ask for 150 + 20 + 10 = 180.
    size = axis == mainAxis ? size + childSize : std::max(size, childSize);
  }
  if (axis == mainAxis && children.size() > 1) size += spacing * static_cast<float>(children.size() - 1);
  return size + (axis == 0 ? padding.horizontal() : padding.vertical());
}

void HorizontalOrVerticalLayoutGroup::arrange() {
  const RectTransform* self = gameObject()->getComponent<RectTransform>();
  if (!self) return;
  const std::vector<RectTransform*> children = layoutChildren();
  if (children.empty()) return;
  const Rect area = self->rect();
  const int mainAxis = vertical_ ? 1 : 0;
  // Widths are placed before heights are measured, so the second turn sees the children at their
  // new widths.
  for (int axis = 0; axis < 2; ++axis) {
    const bool controls = axis == 0 ? childControlWidth : childControlHeight;
    const bool expands = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float before = axis == 0 ? padding.left : padding.top;
    const float available = axisOf(area.size(), axis) - (axis == 0 ? padding.horizontal() : padding.vertical());
    std::vector<float> sizes;
    float flexTotal = 0;
    for (const RectTransform* child : children) {
      sizes.push_back(controls ? LayoutPass::preferredSize(*child, axis) : axisOf(child->rect().size(), axis));
      // Forced expansion gives each child a weight of at least 1, so children without a flexible
      // size share in the free space too.
      flexTotal +=
          expands ? std::max(1.0f, LayoutPass::flexibleSize(*child, axis)) : LayoutPass::flexibleSize(*child, axis);
    }
    if (axis == mainAxis) {
      float used = spacing * static_cast<float>(children.size() - 1);
      for (float s : sizes) used += s;
      float free = available - used;
      // Needs a positive total weight, which also guards the division below. With 300 available
      // and sizes 50 and 100 at weights 1 and 2, the free 150 splits into 50 and 100, giving 100
      // and 200.
      if (controls && free > 0 && flexTotal > 0) {
        for (std::size_t i = 0; i < children.size(); ++i) {
          const float flex = expands ? std::max(1.0f, LayoutPass::flexibleSize(*children[i], axis))
                                     : LayoutPass::flexibleSize(*children[i], axis);
          sizes[i] += free * flex / flexTotal;
        }
        free = 0;
      } else if (!controls && expands && free > 0) {
        // Expansion without control spreads the children over the space instead.
        const float share = free / static_cast<float>(children.size());
        // Each child gets half its share on either side: 60 free among three children is 20 each,
        // so the first starts 10 after the padding.
        float position = before;
        for (std::size_t i = 0; i < children.size(); ++i) {
          place(*children[i], axis, position + share * 0.5f, sizes[i]);
          position += sizes[i] + share + spacing;
        }
        // Goes on to the next axis, since the aligned placement below would overwrite these
        // positions.
        continue;
      }
      // Negative free space counts as zero, so children that do not fit start at the padding and
      // run over the far end, whatever the alignment.
      float position = before + std::max(0.0f, free) * alignmentFraction(childAlignment, axis);
      for (std::size_t i = 0; i < children.size(); ++i) {
        place(*children[i], axis, position, sizes[i]);
        position += sizes[i] + spacing;
      }
    } else {
      for (std::size_t i = 0; i < children.size(); ++i) {
        float size = sizes[i];
        // A stretched child fills the cross axis but is not pushed below its preferred size.
        if (controls && (expands || LayoutPass::flexibleSize(*children[i], axis) > 0)) size = std::max(size, available);
        // The difference may be negative here: a centred child of 140 in 100 starts 20 before the
        // padding edge.
        place(*children[i], axis, before + (available - size) * alignmentFraction(childAlignment, axis), size);
      }
    }
  }
}

std::uint64_t GridLayoutGroup::settingsHash() const {
  std::uint64_t h = 11;
  for (float v :
       {padding.left, padding.right, padding.top, padding.bottom, cellSize.x, cellSize.y, spacing.x, spacing.y,
        static_cast<float>(constraint), static_cast<float>(constraintCount), static_cast<float>(childAlignment)}) {
    h = mix(h, v);
  }
  return h;
}

std::pair<int, int> GridLayoutGroup::gridShape() const {
  const int n = static_cast<int>(layoutChildren().size());
  if (n == 0) return {0, 0};
  int columns = 1;
  if (constraint == Constraint::FixedColumnCount) {
    columns = std::max(1, constraintCount);
  } else if (constraint == Constraint::FixedRowCount) {
    // Rounds up, so seven children in three rows need (7 + 2) / 3 = 3 columns.
    columns = (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount);
  } else if (const RectTransform* self = gameObject()->getComponent<RectTransform>()) {
    const float width = self->rect().width - padding.horizontal();
    // The last column has no gap after it, so one spacing is added to the width: 320 with cells of
    // 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps a rounding error from losing a
    // column that just fits.
    columns = std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
  }
  // Capped at the number of children, so alignment works with the width really occupied and not
  // with empty columns.
  columns = std::min(columns, n);
  return {columns, (n + columns - 1) / columns};
}

float GridLayoutGroup::preferredSize(int axis) const {
  // Without a fixed row or column count the shape follows the current width, so the preferred
  // height holds only for that width.
  const auto [columns, rows] = gridShape();
  const int count = axis == 0 ? columns : rows;
  const float cell = axis == 0 ? cellSize.x : cellSize.y;
  const float gap = axis == 0 ? spacing.x : spacing.y;
  const float content = count > 0 ? count * cell + (count - 1) * gap : 0;
  return content + (axis == 0 ? padding.horizontal() : padding.vertical());
}

void GridLayoutGroup::arrange() {
  const RectTransform* self = gameObject()->getComponent<RectTransform>();
  if (!self) return;
  const std::vector<RectTransform*> children = layoutChildren();
  const auto [columns, rows] = gridShape();
  // No children means no columns, and the remainder and division below would then be by zero.
  if (columns == 0) return;
  const Rect area = self->rect();
  const float blockWidth = columns * cellSize.x + (columns - 1) * spacing.x;
  const float blockHeight = rows * cellSize.y + (rows - 1) * spacing.y;
  // The block is aligned as a whole; a short last row still fills from its left edge.
  const float left =
      padding.left + (area.width - padding.horizontal() - blockWidth) * alignmentFraction(childAlignment, 0);
  const float top =
      padding.top + (area.height - padding.vertical() - blockHeight) * alignmentFraction(childAlignment, 1);
  for (std::size_t i = 0; i < children.size(); ++i) {
    // Cells fill row by row: with three columns, child 5 lands in column 2 of row 1.
    const int column = static_cast<int>(i) % columns;
    const int row = static_cast<int>(i) / columns;
    place(*children[i], 0, left + column * (cellSize.x + spacing.x), cellSize.x);
    place(*children[i], 1, top + row * (cellSize.y + spacing.y), cellSize.y);
  }
}

}  // namespace carom
