#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;
class LevelButton;
class LevelButtonController;
class NarrativeMapButton;
class SplinePath;
class Transform;

// One section of the map strip: a run of level buttons with the chat and chest buttons between them,
// its path and decorations, and the edges by which sections abut.
class MapSection : public Component {
 public:
  std::string mapID = "main";
  Ref<LevelButtonController> mapLevels;
  int sectionIndex = 0;
  int startLevel = 0;
  int endLevel = 0;
  std::string backgroundCameraColor = "#000000";
  Ref<Transform> leftEdge, rightEdge;
  Ref<Transform> leftEdgeForSnapping, rightEdgeForSnapping;
  Ref<Transform> pathSVGParent, offshootSVGParent;
  Ref<SplinePath> pathGenerator, offshootPathGenerator;
  float dotDistance = 1.0f;
  // The recipe of one path dot, built under the parent it is given.
  std::function<GameObject*(Transform* parent)> pathNodeTemplate;
  bool hasVerified = false;

  static constexpr float kMinDotDistance = 0.0001f;
  // The most dots one path gets, however long its curve.
  static constexpr int kMaxDots = 2000;

  void bootstrap();
  bool isMainMap() const;
  bool sectionContainsLevel(int levelNumber) const { return startLevel <= levelNumber && levelNumber <= endLevel; }
  LevelButton* buttonForLevel(int levelNumber) const;
  NarrativeMapButton* buttonForNarrative(int levelNumber) const;
  bool needsToStayActive(float screenWidth, float offscreenBufferDistance) const;
  // Whether an edge has come within half a screen and the buffer of the centre, bounds included.
  bool needsSectionToLeft(float screenWidth, float offscreenBufferDistance) const;
  bool needsSectionToRight(float screenWidth, float offscreenBufferDistance) const;
  // World x of the edges (0 without them).
  float leftEdgeX() const;
  float rightEdgeX() const;
  void updateButtonDisplay();

  // Lays the dots of the main path and then of the offshoot along their curves.
  void drawPath();
  // Replaces the parent's children with dots every `dotDistance` along the curve, each turned along
  // it, and gives the parent the revealer of this section; nothing without the curve, the dot
  // recipe or the parent.
  void generatePath(SplinePath* splineGenerator, Transform* SVGParent);

 private:
  void verifyMapButtonLevelAssignments();
};

}  // namespace carom
