/*
 * Checks the conversions between world, screen and viewport coordinates for an orthographic
 * camera. Each case pairs a world point with its pixel and is converted in both directions, then
 * once more by way of the viewport. Screen y grows upwards. A last test feeds in zero sizes.
 */
#include <gtest/gtest.h>

#include "platform/render/CameraProjection.h"

namespace carom {
namespace {

struct Case {
  const char* name;
  CameraProjection camera;
  Vector2 world;
  Vector2 screen;
};

// The defaults show 5 units either side of the centre over 1920 pixels, 192 pixels per unit. The
// half width is 5 * 1080 / 1920 = 2.8125 units.
CameraProjection portrait() { return CameraProjection{}; }

CameraProjection lowerHalfShaken() {
  CameraProjection c;
  c.orthographicSize = 2.0f;
  c.position = {10.0f, 0.0f};
  // Shake adds to the position, so the view is centred on x = 11.
  c.shakeOffset = {1.0f, 0.0f};
  c.viewport = {0.0f, 0.0f, 1.0f, 0.5f};
  return c;
}

TEST(CameraProjection, ConvertsBetweenWorldScreenAndViewport) {
  const Case cases[] = {
      {"centre", portrait(), {0, 0}, {540, 960}},
      {"top edge", portrait(), {0, 5}, {540, 1920}},
      {"right edge", portrait(), {5.0f * 1080 / 1920, -5}, {1080, 0}},
      // Viewport 1080x960 px: 2 units half height, aspect 1.125; centre at 11 after shake.
      {"shaken lower half", lowerHalfShaken(), {11, 0}, {540, 480}},
      {"shaken lower half corner", lowerHalfShaken(), {11 - 2.25f, 2}, {0, 960}},
  };
  for (const Case& c : cases) {
    const Vector2 s = c.camera.worldToScreen(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-2f) << c.name;
    EXPECT_NEAR(s.y, c.screen.y, 1e-2f) << c.name;
    const Vector2 w = c.camera.screenToWorld(c.screen);
    // Tighter than the pixel checks because the unit is larger: 1e-4 of a unit is about 0.02
    // pixels for the default camera.
    EXPECT_NEAR(w.x, c.world.x, 1e-4f) << c.name;
    EXPECT_NEAR(w.y, c.world.y, 1e-4f) << c.name;
    const Vector2 v = c.camera.worldToViewport(c.world);
    const Vector2 back = c.camera.viewportToScreen(v);
    EXPECT_NEAR(back.x, c.screen.x, 1e-2f) << c.name;
    EXPECT_NEAR(back.y, c.screen.y, 1e-2f) << c.name;
  }
}

TEST(CameraProjection, DegenerateCameraStaysFinite) {
  CameraProjection c;
  c.orthographicSize = 0.0f;
  c.viewport.width = 0.0f;
  const Vector2 v = c.worldToViewport({3, 4});
  // With no height to divide by, the point falls back to the middle of the viewport instead of
  // becoming infinite.
  EXPECT_FLOAT_EQ(v.x, 0.5f);
  EXPECT_FLOAT_EQ(c.pixelsPerUnit(), 0.0f);
  const Vector2 s = c.screenToViewport({10, 10});
  EXPECT_FLOAT_EQ(s.x, 0.0f);
}

}  // namespace
}  // namespace carom
