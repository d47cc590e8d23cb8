#pragma once

#include "ui/layout/ResolutionFollower.h"

namespace carom {

// Hides its object for good once the screen has the shape it hides on. HideOnLandscape and
// HideOnPortrait choose the shape.
class HideOnScreenShape : public ResolutionFollower {
 protected:
  // Whether the object hides on a screen of this many pixels.
  virtual bool hidesOn(int width, int height) const = 0;
  void applyLayout() override;
};

// Hidden once the screen is wider than tall.
class HideOnLandscape : public HideOnScreenShape {
 protected:
  bool hidesOn(int width, int height) const override { return width > height; }
};

// Hidden once the screen is at least as tall as wide.
class HideOnPortrait : public HideOnScreenShape {
 protected:
  bool hidesOn(int width, int height) const override { return height >= width; }
};

}  // namespace carom
