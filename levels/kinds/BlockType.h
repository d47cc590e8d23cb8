#pragma once

#include <cstdint>

namespace carom {

// The kinds of block on the board. Values are part of stored level data; 14 to 22 and 34 are unused.
enum class BlockType : std::int32_t {
  none = 0,
  square = 1,
  angle = 2,
  diamond = 3,
  rotating = 4,
  squareHard = 5,
  squareVeryHard = 6,
  giftCrate = 7,
  ballCrate = 8,
  bombSquare = 9,
  bombHorizontal = 10,
  bombVertical = 11,
  rareDropCrate = 12,
  iceLeftRight = 13,
  blobGreen = 23,
  edge = 24,
  angleEdge = 25,
  boulder = 26,
  angleSmall = 27,
  sand = 28,
  unbreakable = 29,
  lockBlock = 30,
  keyBlock = 31,
  boulderRolling = 32,
  iceRolling = 33,
  gem = 35,
  randomizer = 36,
  plusOnePowerup = 37,
  pineapple = 38,
  ooze = 39,
  scatter = 40,
  scatterPiece = 41,
  pinata = 42,
  armouredSquareOneSide = 43,
  armouredSquareTwoSides = 44,
  armouredAngle = 45,
  polymorph = 46,
  goldBallCrate = 47,
  jelly = 48,
  direction = 49,
  knock = 50,
  painting = 51,
  anchor = 52,
  shelled = 53,
  sinkHole = 54,
  sinkHoleExit = 55,
  hermit = 56,
};

}  // namespace carom
