/*
 * Maps each ball kind to its lowercase name, with standard for values outside the enum.
 */
#include "playfield/balls/BallType.h"

namespace carom {

std::string ballTypeName(BallType type) {
  switch (type) {
    case BallType::standard:
      return "standard";
    case BallType::super:
      return "super";
    case BallType::bomb:
      return "bomb";
  }
  return "standard";
}

}  // namespace carom
