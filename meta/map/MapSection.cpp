/*
 * Answers the map's questions about one section: which button belongs to a level, and whether its
 * edges are near enough to the view to keep it or to need a neighbour. It also lays the path dots,
 * for which the curves, the dot recipe and the parents must be set before drawPath. bootstrap
 * checks the button levels once and lifts the texts, so it belongs after the buttons and render
 * buckets are made. The edge tests take world x 0 as the centre of the view.
 */
#include "meta/map/MapSection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/logging/KDebug.h"
#include "engine/splines/SplinePath.h"
#include "engine/text/AsciiCase.h"
#include "meta/map/LevelButton.h"
#include "meta/map/LevelButtonController.h"
#include "meta/map/MapPathRevealer.h"
#include "meta/map/MapRenderCullingController.h"
#include "meta/map/NarrativeMapButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"

namespace carom {
namespace {

float worldX(const Ref<Transform>& edge) {
  const Transform* transform = edge.get();
  return transform ? transform->position().x : 0.0f;
}

}  // namespace

void MapSection::bootstrap() {
  if (!hasVerified) verifyMapButtonLevelAssignments();
  if (auto* culling = gameObject()->getComponentInChildren<MapRenderCullingController>(true)) culling->elevateText();
}

void MapSection::drawPath() {
  generatePath(pathGenerator.get(), pathSVGParent.get());
  generatePath(offshootPathGenerator.get(), offshootSVGParent.get());
}

void MapSection::generatePath(SplinePath* splineGenerator, Transform* SVGParent) {
  if (splineGenerator == nullptr || !pathNodeTemplate || SVGParent == nullptr) return;
  // The raised value stays in the field; it is the divisor below, so zero or a negative spacing
  // must not get through.
  dotDistance = std::max(dotDistance, kMinDotDistance);
  while (SVGParent->childCount() > 0) destroyImmediate(SVGParent->child(SVGParent->childCount() - 1)->gameObject());
  splineGenerator->pointOnCurveAtDistance(0.0f);
  // Counted, not summed, so a small distance cannot stall a float.
  const double count = std::ceil(double{splineGenerator->curveLength} / dotDistance);
  // A curve of length 100 with dots 30 apart gets four, at 0, 30, 60 and 90; one of length 90 gets
  // three and none at its very end. The cap comes before the cast, so a huge count cannot overflow
  // the int.
  const int dots = static_cast<int>(std::min(count, double{kMaxDots}));
  for (int dot = 0; dot < dots; ++dot) {
    const float distance = static_cast<float>(dot * double{dotDistance});
    GameObject* node = pathNodeTemplate(SVGParent);
    if (node == nullptr) continue;
    const Vector3 at = splineGenerator->pointOnCurveAtDistance(distance);
    const Vector3 ahead = splineGenerator->pointOnCurveAtDistance(distance + 0.1f);
    // The heading towards a point 0.1 further along the curve: 0 degrees when it lies to the
    // right, 90 when it lies straight up.
    const float degrees = std::atan2(ahead.y - at.y, ahead.x - at.x) * 180.0f / std::numbers::pi_v<float>;
    node->transform()->setPositionAndRotation({at.x, at.y, node->transform()->position().z}, degrees);
  }
  // Only the parent's children were replaced, so a path laid again finds its earlier revealer and
  // reuses it.
  auto* revealer = SVGParent->gameObject()->getComponent<MapPathRevealer>();
  if (revealer == nullptr) revealer = SVGParent->gameObject()->addComponent<MapPathRevealer>();
  revealer->Setup(this);
}

// A section without a map ID counts as part of the main map.
bool MapSection::isMainMap() const { return mapID.empty() || AsciiCase::equal(mapID, "main"); }

LevelButton* MapSection::buttonForLevel(int levelNumber) const {
  if (!sectionContainsLevel(levelNumber) || !mapLevels) return nullptr;
  return mapLevels->buttonForLevel(levelNumber);
}

NarrativeMapButton* MapSection::buttonForNarrative(int levelNumber) const {
  // A chat may stand just before the first level of a section: for levels 21 to 40, the chat after
  // level 20 is accepted because 21 is in range.
  if (!mapLevels || (!sectionContainsLevel(levelNumber) && !sectionContainsLevel(levelNumber + 1))) return nullptr;
  return mapLevels->buttonForNarrative(levelNumber);
}

bool MapSection::needsToStayActive(float screenWidth, float offscreenBufferDistance) const {
  // A screen 1080 wide with a buffer of 200 gives 740: the section stays while its left edge is at
  // most 740 and its right edge at least -740.
  const float h = screenWidth * 0.5f + offscreenBufferDistance;
  return leftEdgeX() <= h && rightEdgeX() >= -h;
}

bool MapSection::needsSectionToLeft(float screenWidth, float offscreenBufferDistance) const {
  return leftEdgeX() >= -(screenWidth * 0.5f + offscreenBufferDistance);
}

bool MapSection::needsSectionToRight(float screenWidth, float offscreenBufferDistance) const {
  return rightEdgeX() <= screenWidth * 0.5f + offscreenBufferDistance;
}

float MapSection::leftEdgeX() const { return worldX(leftEdge); }
float MapSection::rightEdgeX() const { return worldX(rightEdge); }

void MapSection::updateButtonDisplay() {
  if (LevelButtonController* buttons = mapLevels.get()) buttons->updateButtonDisplay();
}

void MapSection::verifyMapButtonLevelAssignments() {
  // Set before the early return, so a section that is not checked is not asked again either.
  hasVerified = true;
  const LevelButtonController* buttons = mapLevels.get();
  if (!isMainMap() || buttons == nullptr) return;
  const auto report = [this](const GameObject* button) {
    KDebug::LogError("[MapSection] " + gameObject()->name() + " | Has button with incorrect assigned levels: [" +
                     button->name() + "]");
  };
  for (const auto& entry : buttons->buttons) {
    if (const LevelButton* button = entry.get(); button && !sectionContainsLevel(button->levelNumber))
      report(button->gameObject());
  }
  for (const auto& entry : buttons->narrativeButtons) {
    const NarrativeMapButton* button = entry.get();
    if (button == nullptr) continue;
    // The chat after level 0 has no level before it, so it is accepted in the section that starts
    // at level 1. Chests get no such exception below.
    const bool openingChat = button->unlockAfterLevel == 0 && startLevel == 1;
    if (!openingChat && !sectionContainsLevel(button->unlockAfterLevel)) report(button->gameObject());
  }
  for (const auto& entry : buttons->mapChestButtons) {
    if (const NarrativeMapButton* button = entry.get(); button && !sectionContainsLevel(button->unlockAfterLevel))
      report(button->gameObject());
  }
}

}  // namespace carom
