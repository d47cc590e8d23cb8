/*
 * Works out what pressing a cell with the brush does to it, without touching the board. strokeFor
 * tries its rules in a fixed order on the two tiles and returns a stroke for the caller to apply.
 * A default-made stroke means that the cell copies the brush.
 */
#include "editor/playfield/LevelEditorBrush.h"

#include "levels/kinds/BlockKinds.h"

namespace carom {
namespace {

using Kind = BrushStroke::Kind;

BrushStroke set(BlockType base, BlockType secondary, BlockTreasureType treasure, bool rotationStep) {
  return {Kind::setTile, base, secondary, treasure, rotationStep};
}

bool pairOf(BlockType a, BlockType b, BlockType one, BlockType other) {
  return (a == one && b == other) || (a == other && b == one);
}

// One of the two is the swallowing kind and they differ: it takes the other inside.
bool swallows(BlockType kind, const BrushTile& brush, const BrushTile& cell, BrushStroke& stroke) {
  const BlockType s = brush.base;
  const BlockType t = cell.base;
  if (s == t || (s != kind && t != kind)) return false;
  // The treasure comes from the tile taken inside: a jelly brush keeps the cell's treasure, and a
  // brush holding only a treasure gives it to a jelly cell.
  stroke = s == kind ? set(kind, t, cell.treasure, false) : set(kind, s, brush.treasure, false);
  return true;
}

}  // namespace

bool LevelEditorBrush::isJellyMissileSpecialCase(BlockType selected, BlockType target) {
  return pairOf(selected, target, BlockType::jelly, BlockType::knock);
}

bool LevelEditorBrush::isHermitMissileSpecialCase(BlockType selected, BlockType target) {
  return pairOf(selected, target, BlockType::hermit, BlockType::knock);
}

BrushStroke LevelEditorBrush::strokeFor(const BrushTile& brush, const BrushTile& cell) {
  const BlockType s = brush.base;
  const BlockType t = cell.base;
  if (brush.procedural) return {};
  if (s == BlockType::none && brush.treasure == BlockTreasureType::none) return {Kind::empty};
  if (s != BlockType::none) {
    // Has to come before swallows, which would put knock inside jelly. Here knock is the outer
    // kind whichever of the two is the brush.
    if (isJellyMissileSpecialCase(s, t)) return set(BlockType::knock, BlockType::jelly, BlockTreasureType::none, false);
    if (isHermitMissileSpecialCase(s, t)) {
      return set(BlockType::knock, BlockType::hermit, BlockTreasureType::none, false);
    }
  }
  BrushStroke stroke;
  // Jelly is tried first, so when jelly and hermit meet, jelly ends up outside.
  if (swallows(BlockType::jelly, brush, cell, stroke) || swallows(BlockType::hermit, brush, cell, stroke))
    return stroke;
  const bool brushHolds = BlockKinds::blockTypeCanHaveSecondaryBlock(s);
  const bool cellHolds = BlockKinds::blockTypeCanHaveSecondaryBlock(t);
  // Exactly one side must be able to hold another kind, and that side becomes the base. When both
  // or neither can, the cell copies the brush.
  if (cellHolds && !brushHolds) return set(t, s, cell.treasure, false);
  if (brushHolds && !cellHolds) return set(s, t, brush.treasure, true);
  return {};
}

}  // namespace carom
