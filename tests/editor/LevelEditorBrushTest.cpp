/*
 * Checks LevelEditorBrush::strokeFor, which compares the brush's tile with the cell's and returns
 * the stroke to make: copy the brush, empty the cell, or set a combined tile. It works on plain
 * values, so no game or board is set up. Many pairs fit more than one rule, which makes the order
 * of the rules part of the result.
 */
#include <gtest/gtest.h>

#include "editor/playfield/LevelEditorBrush.h"

namespace carom {
namespace {

using B = BlockType;
using T = BlockTreasureType;
using K = BrushStroke::Kind;

// A tile written with fewer values takes the defaults for the rest, so {B::jelly} has no inner
// block and no treasure. The rule text is printed when a case fails.
struct BrushCase {
  const char* rule;
  BrushTile brush;
  BrushTile cell;
  BrushStroke stroke;
};

TEST(LevelEditorBrush, TheFirstMatchingRuleDecides) {
  // Two cases show whose treasure wins: a jelly with a gem over a square with a key keeps the
  // cell's key, while a square with a gem over a bare jelly brings its gem along.
  const BrushCase cases[] = {
      {"a procedural brush is copied, whatever it meets",
       {B::square, B::none, T::none, true},
       {B::jelly},
       {K::copyBrush}},
      {"an empty brush empties", {B::none}, {B::jelly, B::square, T::gem}, {K::empty}},
      {"a treasure alone on a jelly goes inside it",
       {B::none, B::none, T::gem},
       {B::jelly},
       {K::setTile, B::jelly, B::none, T::gem, false}},
      {"a treasure alone on a square is copied", {B::none, B::none, T::gem}, {B::square}, {K::copyBrush}},
      {"jelly on knock becomes knock holding jelly",
       {B::jelly},
       {B::knock},
       {K::setTile, B::knock, B::jelly, T::none, false}},
      {"knock on jelly too", {B::knock}, {B::jelly, B::square}, {K::setTile, B::knock, B::jelly, T::none, false}},
      {"hermit and knock in either order", {B::knock}, {B::hermit}, {K::setTile, B::knock, B::hermit, T::none, false}},
      {"a jelly brush swallows the cell and keeps its treasure",
       {B::jelly, B::none, T::gem},
       {B::square, B::none, T::key},
       {K::setTile, B::jelly, B::square, T::key, false}},
      {"a square brush on a jelly goes inside with the brush's treasure",
       {B::square, B::none, T::gem},
       {B::jelly},
       {K::setTile, B::jelly, B::square, T::gem, false}},
      {"hermit swallows like jelly", {B::angle}, {B::hermit}, {K::setTile, B::hermit, B::angle, T::none, false}},
      {"a holder keeps its kind and takes the brush inside",
       {B::square, B::none, T::gem},
       {B::polymorph, B::none, T::key},
       {K::setTile, B::polymorph, B::square, T::key, false}},
      {"a holder brush takes the cell inside",
       {B::polymorph, B::none, T::gem},
       {B::angle},
       {K::setTile, B::polymorph, B::angle, T::gem, true}},
      {"the same kind is copied (and turns)", {B::angle}, {B::angle}, {K::copyBrush}},
      {"two holders are copied", {B::polymorph}, {B::knock}, {K::copyBrush}},
      {"plain on plain is copied", {B::square}, {B::diamond}, {K::copyBrush}},
      {"jelly on jelly is copied", {B::jelly}, {B::jelly, B::square}, {K::copyBrush}},
  };
  // Strokes are compared whole, so a right kind with a wrong tile or flag still fails.
  for (const BrushCase& c : cases) EXPECT_EQ(LevelEditorBrush::strokeFor(c.brush, c.cell), c.stroke) << c.rule;
}

}  // namespace
}  // namespace carom
