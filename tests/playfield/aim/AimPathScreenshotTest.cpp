/*
 * Renders the dotted aiming path without a window and checks the captured pixels. The fixture
 * builds a walled board with a launcher near the bottom and has the path template build its chain
 * of nodes on that launcher. The test then aims, steps the game, captures a frame and samples it
 * along the segments that the nodes themselves report. World points become pixels through a fixed
 * orthographic camera, so the camera setup and the two pixel functions have to agree on scale and
 * eye height.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "playfield/aim/AimPathTemplate.h"
#include "playfield/aim/BallPathNode.h"
#include "playfield/aim/DottedArrowPointer.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/balls/LowerEdgeCollector.h"
#include "playfield/balls/WallCollider.h"
#include "playfield/physics/PlayfieldPhysics.h"
#include "tests/playfield/balls/BallField.h"
#include "tests/support/TestGame.h"
#include "tests/support/board/ShippedLevel.h"

namespace carom {
namespace {

// 360 x 480 pixels seeing 18 x 24 units: the seven columns from the launcher to row 1.
constexpr int kWidth = 360;
constexpr int kHeight = 480;
constexpr float kPixelsPerUnit = 20.0f;
constexpr Vector3 kEye{0.0f, 0.5f, -10.0f};
constexpr float kFloor = -10.75f;

// World x 0 falls on the middle column, so x = 4.5 gives 180 + 90 = 270. The eye's x is 0 and
// needs no subtraction.
int pixelX(float x) { return kWidth / 2 + static_cast<int>(x * kPixelsPerUnit); }
// Rows count downward while world y grows upward, hence the minus. The launcher's y of -10 lies
// 10.5 below the eye and gives 240 + 210 = 450.
int pixelY(float y) { return kHeight / 2 - static_cast<int>((y - kEye.y) * kPixelsPerUnit); }

class AimPathScreenshotTest : public ::testing::Test {
 protected:
  AimPathScreenshotTest()
      : render(game.game().addSystem<RenderSystem>(
            RenderSurfaceOptions{.headless = true, .width = kWidth, .height = kHeight})) {
    PlayfieldPhysics::applyLayers(game.game().addSystem<PhysicsSystem>().layers());
    GameObject* eye = GameObject::create("Main Camera");
    eye->setTag("MainCamera");
    eye->transform()->setPosition(kEye);
    // The orthographic size is half the visible height: 480 / 20 / 2 = 12 units. Any other value
    // would break the 20 pixels per unit that the pixel functions assume.
    eye->addComponent<Camera>()->orthographicSize = kHeight / kPixelsPerUnit / 2.0f;
    const float x = PlayfieldPhysics::kWallX;
    edge("left wall", PlayfieldPhysics::kWallLayer, {{-x, kFloor}, {-x, 8.925f}});
    edge("right wall", PlayfieldPhysics::kWallLayer, {{x, kFloor}, {x, 8.925f}});
    edge("upperEdge", PlayfieldPhysics::kWallLayer, {{-x, 8.925f}, {x, 8.925f}});
    edge("lowerEdge", PlayfieldPhysics::kLowerEdgeLayer, {{-x, kFloor}, {x, kFloor}});
    GameObject* launcherObject = GameObject::create("launcher");
    launcherObject->transform()->setPosition({0.0f, -10.0f, 0.0f});
    launcher = launcherObject->addComponent<BallLauncher>();
    launcher->setDirector(&director);
    launcher->bootstrap();
    pointer = AimPathTemplate::build(*launcher, kFloor, nullptr);
  }

  void edge(const char* name, int layer, std::vector<Vector2> points) {
    GameObject* object = GameObject::create(name);
    object->setLayer(layer);
    object->addComponent<EdgeCollider2D>(std::move(points));
    if (layer == PlayfieldPhysics::kWallLayer) object->addComponent<WallCollider>();
  }

  // Pixels of the path's own colour on the straight line between two world points.
  int pathPixelsBetween(const PixelBuffer& frame, Vector2 from, Vector2 to, bool yellow) const {
    int count = 0;
    // Both ends are sampled, which makes 201 points. Neighbouring points can fall on the same
    // pixel, so the result counts samples and not distinct pixels.
    for (int i = 0; i <= 200; ++i) {
      const Vector2 p = from + (to - from) * (static_cast<float>(i) / 200.0f);
      const std::uint32_t rgba = frame.at(pixelX(p.x), pixelY(p.y));
      // Red sits in the top byte and alpha in the lowest. For example 0xFFCC00FF splits into 255,
      // 204 and 0, which passes the yellow test and fails the white one on blue.
      const int r = static_cast<int>(rgba >> 24);
      const int g = static_cast<int>((rgba >> 16) & 0xff);
      const int b = static_cast<int>((rgba >> 8) & 0xff);
      count += yellow ? (r > 200 && g > 150 && b < 120) : (r > 200 && g > 200 && b > 200);
    }
    return count;
  }

  void keep(const char* name) {
    // A failed assertion returns from this helper only; the calling test is marked as failed but
    // carries on.
    ASSERT_TRUE(render.saveCapture(game.dataFolder() / name));
    if (const char* folder = std::getenv("CAROM_SCREENSHOT_DIR")) render.saveCapture(std::filesystem::path(folder) / name);
  }

  // Must stay above render: members initialise in declaration order, and render is obtained from
  // this game.
  TestGame game;
  RenderSystem& render;
  test::RecordingDirector director;
  BallLauncher* launcher = nullptr;
  DottedArrowPointer* pointer = nullptr;
};

TEST_F(AimPathScreenshotTest, TheDottedPathAndItsArrowheadAreDrawnOverTheBoard) {
  GameObject* playfield = GameObject::create("Playfield");
  ProceduralLevelFactory& factory = testing::addBoardWithShippedRows(*playfield);
  factory.resetLevel(testing::shippedLevel("50"));
  factory.buildAllRows(std::uint64_t{20261226});
  // Each round presents one row and then moves the board a step, with prepare, advance and finish
  // in that order.
  while (factory.rowsPresented < 4) {
    factory.presentRow(false);
    factory.prepareAdvance(1);
    factory.advance(1);
    factory.finishAdvance(1);
  }
  BallPathNode& root = *pointer->megascopeRootNode;
  BallPathNode& second = *root.nextNode;
  for (const bool bounceVision : {false, true}) {
    director.bounceVision = bounceVision;
    // A refused angle returns false, and the rest of the round would then measure an old aim.
    ASSERT_TRUE(launcher->setArrowLaunchAngle(40.0f));
    launcher->showArrow();
    game.step();
    launcher->showArrow();
    game.step();
    keep(bounceVision ? "aim-path-bounce-vision.png" : "aim-path.png");
    const PixelBuffer frame = render.capture();
    const Vector2 start = root.forwardTangent->position().xy();
    const Vector2 contact = root.hit().centroid;
    // The path is yellow with bounce vision and white without it. Its dots leave gaps, so 40 of
    // the 201 samples is enough.
    EXPECT_GT(pathPixelsBetween(frame, start, contact, bounceVision), 40) << "the first segment's dots";
    const Vector3 head = root.arrowHead->position();
    // The shift drops the alpha byte, so an opaque black pixel does not pass.
    EXPECT_NE(frame.at(pixelX(head.x), pixelY(head.y)) >> 8, 0u) << "the arrowhead";
    const int secondPixels = pathPixelsBetween(frame, second.forwardTangent->position().xy(), second.hit().centroid, true);
    if (bounceVision)
      EXPECT_GT(secondPixels, 20) << "bounce vision draws on past the first contact";
    else
      EXPECT_EQ(secondPixels, 0);
  }
}

}  // namespace
}  // namespace carom
