/*
 * Samples a cubic Bezier curve between two blocks and tweens the renderer's width to show or hide
 * it. computeControlPoints fills pos, generateLine turns it into points, and tweenWidthTo does
 * both the appearing and the fading. The exit stays remembered through fades and switch-offs, so
 * regenerateLine can redraw toward it until removeLine forgets it.
 */
#include "playfield/sinkholes/ConnectSinkholesWithLine.h"

#include <cstdlib>
#include <vector>

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/blocks/BlockLayout.h"

namespace carom {

namespace {

Vector3 bezier(const std::array<Vector3, 4>& p, float t) {
  const float u = 1.0f - t;
  return p[0] * (u * u * u) + p[1] * (3.0f * u * u * t) + p[2] * (3.0f * u * t * t) + p[3] * (t * t * t);
}

}  // namespace

void ConnectSinkholesWithLine::start() {
  auto& bus = NotificationServer::instance();
  // A used shuffler only fades the line; exitSinkholeTransform survives, so the curve can be
  // rebuilt from the blocks' positions once the shuffle animation is complete.
  observers_.push_back(
      bus.subscribe(gameObject(), "ShufflerWasUsed", NotificationServer::SimpleAction([this] { tweenWidthTo(0.0f); })));
  observers_.push_back(bus.subscribe(gameObject(), "ShufflePowerupAnimationComplete",
                                     NotificationServer::SimpleAction([this] { regenerateLine(); })));
  for (const char* name : {"LevelDidContinue", "ScreenCleared", "TurnThrowComplete"}) {
    observers_.push_back(
        bus.subscribe(gameObject(), name, NotificationServer::SimpleAction([this] { disableLine(); })));
  }
}

void ConnectSinkholesWithLine::onEnable() { disableLine(); }

void ConnectSinkholesWithLine::computeControlPoints(const BlockController& exitBlock) {
  if (!entranceSinkholeBlock) entranceSinkholeBlock = getComponentInParent<BlockController>(true);
  const Vector3 p0 = entranceSinkholeBlock ? entranceSinkholeBlock->transform()->position() : transform()->position();
  const Vector3 p3 = exitBlock.transform()->position();
  const Vector3 d = p0 - p3;
  const float m = offsetMidpoint;
  float s = 0.0f;
  float a1 = 0.0f;
  float a2 = 0.0f;
  const BlockLayout* from = entranceSinkholeBlock ? entranceSinkholeBlock->layout() : nullptr;
  const BlockLayout* to = exitBlock.layout();
  if (from != nullptr && to != nullptr) {
    const int k = to->rowInPlayfield - from->rowInPlayfield;
    if (from->columnSpawnedIn == to->columnSpawnedIn && std::abs(k) == 1) {
      // Columns above 0 bend toward negative x, the rest toward positive x. a1 and a2 get opposite
      // signs, so for k = 1 the first inner point rises by 3.25 and the second drops by 3.25.
      s = from->columnSpawnedIn > 0 ? -kAdjacentOffset : kAdjacentOffset;
      a1 = -kAdjacentOffset * static_cast<float>(k);
      a2 = kAdjacentOffset * static_cast<float>(k);
    } else if (k == 0 && std::abs(to->columnSpawnedIn - from->columnSpawnedIn) == 1) {
      a1 = a2 = -kAdjacentOffset;
    }
  }
  // Before the adjacent-block offsets, each inner point lies 1/m of the way to the other end in y
  // and z. With ends at y 10 and 5.4 and m at 2.3, d.y / m is 2, giving inner heights of 8 and
  // 7.4. m must not be zero.
  pos = {p0, Vector3{p0.x + s, p0.y - d.y / m - a1, p0.z - d.z / m},
         Vector3{p3.x + s, p3.y + d.y / m - a2, p3.z + d.z / m}, p3};
}

void ConnectSinkholesWithLine::generateLine(const BlockController& exitBlock) {
  exitSinkholeTransform = exitBlock.transform();
  computeControlPoints(exitBlock);
  if (!line) return;
  // At least one step, so the division below never meets zero; 15 steps give 16 points, ends
  // included.
  const int steps = std::max(lineResolution, 1);
  std::vector<Vector3> points;
  points.reserve(static_cast<std::size_t>(steps) + 1);
  for (int i = 0; i <= steps; ++i) points.push_back(bezier(pos, static_cast<float>(i) / static_cast<float>(steps)));
  line->positions = std::move(points);
  line->setEnabled(true);
  tweenWidthTo(lineThickness);
}

void ConnectSinkholesWithLine::removeLine() {
  exitSinkholeTransform = nullptr;
  tweenWidthTo(0.0f);
}

void ConnectSinkholesWithLine::regenerateLine() {
  // If an exit block is still known, generateLine's tween replaces this fade at once; otherwise
  // the line fades out.
  tweenWidthTo(0.0f);
  const Transform* exit = exitSinkholeTransform.get();
  if (const BlockController* exitBlock = exit ? exit->getComponent<BlockController>() : nullptr) generateLine(*exitBlock);
}

void ConnectSinkholesWithLine::disableLine() {
  if (line) line->setEnabled(false);
}

void ConnectSinkholesWithLine::tweenWidthTo(float width) {
  if (!line) return;
  // Two running tweens would both write widthMultiplier, so the old one stops first. The new one
  // starts from the present width, so an interrupted fade carries on without a jump.
  if (widthTween_) stopRoutine(*widthTween_);
  const float from = line->widthMultiplier;
  Ref<LineRenderer> target = line;
  widthTween_ = AnimationHelper::lerpMe(this, kWidthTweenSeconds, [target, from, width](float t) {
    if (LineRenderer* renderer = target.get()) renderer->widthMultiplier = from + (width - from) * std::min(t, 1.0f);
  });
}

}  // namespace carom
