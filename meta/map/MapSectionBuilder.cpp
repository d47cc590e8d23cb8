#include "meta/map/MapSectionBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/splines/SplinePath.h"
#include "meta/map/LevelButton.h"
#include "meta/map/LevelButtonController.h"
#include "meta/map/MapArt.h"
#include "meta/map/MapSection.h"
#include "meta/map/NarrativeMapButton.h"
#include "meta/map/StarController.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Shadow.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace carom {
namespace {

constexpr Rgba kNumberInk = Rgba::fromHex(0xFFFFFFFF);
constexpr Rgba kNumberOutline = Rgba::fromHex(0x8A4B08FF);
constexpr Rgba kLockedInk = Rgba::fromHex(0x5B6470FF);
constexpr const char* kCommonArt = "map-art-common/";

RectTransform* element(const std::string& name, Transform* parent, Vector2 size, Vector2 at) {
  RectTransform* rect = RectTransform::create(name, parent);
  rect->sizeDelta = size;
  rect->setAnchoredPosition(at);
  return rect;
}

Image* picture(MapArt& art, const std::string& name, Transform* parent, const std::string& reference, Vector2 size,
               Vector2 at) {
  Image* image = element(name, parent, size, at)->gameObject()->addComponent<Image>();
  const SvgDocument* document = art.find(reference);
  if (document) image->sprite = Sprite::fromVector(document);
  // Art only draws; buttons take the presses.
  image->raycastTarget = false;
  return image;
}

// The art's own size, or `fallback` when it is missing.
Vector2 artSize(MapArt& art, const std::string& reference, Vector2 fallback) {
  const SvgDocument* document = art.find(reference);
  return document ? Vector2{document->width(), document->height()} : fallback;
}

Text* numberLabel(const std::string& name, Transform* parent, int level, Rgba ink) {
  Text* label = element(name, parent, {MapSectionBuilder::kButtonSize, 110}, {0, 4})->gameObject()->addComponent<Text>();
  label->text = std::to_string(level);
  label->fontSize = 68;
  label->fontStyle = kFontBold;
  label->alignment = TextAnchor::MiddleCenter;
  label->color = ink;
  label->raycastTarget = false;
  return label;
}

Ref<Transform> edgeMarker(const char* name, Transform* parent, float x) {
  return Ref<Transform>(element(name, parent, {0, 0}, {x, 0})->transform());
}

}  // namespace

MapSection* MapSectionBuilder::build(const MapSectionRecord& record, Transform* parent) {
  RectTransform* root = element(record.name, parent, record.size, {0, 0});
  GameObject* object = root->gameObject();
  object->setActive(false);
  auto* section = object->addComponent<MapSection>();
  section->mapID = record.mapID;
  section->startLevel = record.startLevel;
  section->endLevel = record.endLevel;
  section->backgroundCameraColor = record.backgroundCameraColor;
  section->dotDistance = record.dotDistance;
  section->leftEdge = edgeMarker("LeftEdge", root->transform(), record.leftEdge);
  section->rightEdge = edgeMarker("RightEdge", root->transform(), record.rightEdge);
  section->leftEdgeForSnapping = edgeMarker("LeftEdgeForSnapping", root->transform(), record.leftEdgeForSnapping);
  section->rightEdgeForSnapping = edgeMarker("RightEdgeForSnapping", root->transform(), record.rightEdgeForSnapping);

  // A little wider than the section, so neighbouring grounds leave no seam between them.
  picture(art_, "Ground", root->transform(), record.ground, record.size + Vector2{kGroundOverlap, 0}, {0, 0});
  Transform* path = element("PathSVGParent", root->transform(), {0, 0}, {0, 0})->transform();
  Transform* offshoot = element("OffshootSVGParent", root->transform(), {0, 0}, {0, 0})->transform();
  section->pathSVGParent = Ref<Transform>(path);
  section->offshootSVGParent = Ref<Transform>(offshoot);
  addPath(record.path, *section, path, record.pathNode, record.dotDistance, false);
  addPath(record.offshootPath, *section, offshoot, record.pathNode, record.dotDistance, true);
  Transform* decorations = element("Decorations", root->transform(), {0, 0}, {0, 0})->transform();
  for (const auto& decoration : record.decorations) {
    Image* image = picture(art_, "Decoration", decorations, decoration.art, artSize(art_, decoration.art, {100, 100}),
                           decoration.at);
    if (decoration.flipX) image->transform()->setLocalScale({-1, 1, 1});
  }

  auto* buttons = object->addComponent<LevelButtonController>();
  section->mapLevels = Ref<LevelButtonController>(buttons);
  buttons->startLevelNumber = record.buttons.empty() ? record.startLevel : record.buttons.front().level;
  Transform* buttonParent = element("LevelButtons", root->transform(), {0, 0}, {0, 0})->transform();
  for (const auto& placed : record.buttons) addLevelButton(placed, buttonParent, *section);
  for (const auto& placed : record.narrativeButtons) addNarrativeButton(placed, buttonParent, *section, false);
  for (const auto& placed : record.chestButtons) addNarrativeButton(placed, buttonParent, *section, true);
  addNavigation(record, *section);
  return section;
}

void MapSectionBuilder::addPath(const std::vector<Vector2>& points, MapSection& section, Transform* dotParent,
                                const std::string& pathNode, float dotDistance, bool offshoot) {
  if (points.size() < 2) return;
  GameObject* curve = GameObject::create(offshoot ? "OffshootPathGenerator" : "PathGenerator", dotParent);
  for (const Vector2 point : points) GameObject::create("Point", curve->transform())->transform()->setLocalPosition({point.x, point.y, 0});
  auto* spline = curve->addComponent<SplinePath>();
  (offshoot ? section.offshootPathGenerator : section.pathGenerator) = Ref<SplinePath>(spline);
  spline->pointOnCurveAtDistance(0.0f);
  const Vector2 dotSize = artSize(art_, pathNode, {40, 40});
  const Vector3 origin = dotParent->position();
  // Counted, not summed, so a small distance cannot stall a float; the curve runs longer than the
  // straight legs the record measured, hence the room above its bound.
  const double count = std::floor(double{spline->curveLength} / dotDistance) + 1;
  const int dots = static_cast<int>(std::min(count, 2.0 * MapSectionRecord::kMaxPathDots));
  for (int dot = 0; dot < dots; ++dot) {
    const Vector3 at = spline->pointOnCurveAtDistance(static_cast<float>(dot * double{dotDistance})) - origin;
    picture(art_, "PathDot", dotParent, pathNode, dotSize, {at.x, at.y});
  }
}

void MapSectionBuilder::addLevelButton(const MapSectionRecord::PlacedButton& placed, Transform* parent,
                                       MapSection& section) {
  RectTransform* root = element(LevelButton::objectName(placed.level), parent, {kButtonSize, kButtonSize}, placed.at);
  auto* button = root->gameObject()->addComponent<LevelButton>();

  Image* face = picture(art_, "Face", root->transform(), kCommonArt + std::string("button"), {kButtonSize, kButtonSize}, {0, 0});
  face->raycastTarget = true;
  auto* press = face->gameObject()->addComponent<Button>();
  press->onClick().connect([target = Ref<LevelButton>(button)] {
    if (LevelButton* pressed = target.get()) pressed->levelButtonWasPressed();
  });
  button->theButton = Ref<Button>(press);
  Text* number = numberLabel("LevelNumber", face->transform(), placed.level, kNumberInk);
  auto* outline = number->gameObject()->addComponent<Outline>();
  outline->effectColor = kNumberOutline;
  outline->effectDistance = {3, -3};
  button->levelNumberLabel = Ref<Text>(number);

  Image* locked = picture(art_, "Locked", root->transform(), kCommonArt + std::string("button_locked"),
                          {kButtonSize, kButtonSize}, {0, 0});
  picture(art_, "Lock", locked->transform(), kCommonArt + std::string("lock"), {56, 62}, {0, -72});
  button->levelButtonDisabled = Ref<GameObject>(locked->gameObject());
  button->levelNumberLabelLocked = Ref<Text>(numberLabel("LevelNumberLocked", locked->transform(), placed.level, kLockedInk));

  // Three stars in an arc over the button.
  const Vector2 starPlaces[] = {{-62, 84}, {0, 104}, {62, 84}};
  for (const Vector2 at : starPlaces) {
    Image* empty = picture(art_, "Star", root->transform(), kCommonArt + std::string("star_empty"), {58, 58}, at);
    Image* full = picture(art_, "Full", empty->transform(), kCommonArt + std::string("star_full"), {58, 58}, {0, 0});
    auto* star = empty->gameObject()->addComponent<StarController>();
    star->emptyStar = Ref<Image>(empty);
    star->fullStar = Ref<GameObject>(full->gameObject());
    button->stars.push_back(Ref<StarController>(star));
  }
  Image* doc = picture(art_, "DocLevelIndicator", root->transform(), kCommonArt + std::string("doc_marker"), {64, 64}, {64, -60});
  Image* hard = picture(art_, "HardLevelIndicator", root->transform(), kCommonArt + std::string("hard_marker"), {64, 64}, {64, -60});
  doc->gameObject()->setActive(false);
  hard->gameObject()->setActive(false);
  button->docLevelIndicator = Ref<GameObject>(doc->gameObject());
  button->hardLevelIndicator = Ref<GameObject>(hard->gameObject());
  button->setLevelNumber(placed.level);
  section.mapLevels->buttons.push_back(Ref<LevelButton>(button));
}

void MapSectionBuilder::addNarrativeButton(const MapSectionRecord::PlacedButton& placed, Transform* parent,
                                           MapSection& section, bool chest) {
  const std::string name =
      std::string(chest ? "MapChest-[" : "MapNarrative-[") + std::to_string(placed.level) + "]";
  RectTransform* root = element(name, parent, {kNarrativeButtonSize, kNarrativeButtonSize}, placed.at);
  auto* button = root->gameObject()->addComponent<NarrativeMapButton>();
  button->unlockAfterLevel = placed.level;
  const std::string art = kCommonArt + std::string(chest ? "chest" : "chat");
  button->picture = Ref<Image>(picture(art_, "Picture", root->transform(), art, {kNarrativeButtonSize, kNarrativeButtonSize * 0.85f}, {0, 0}));
  (chest ? section.mapLevels->mapChestButtons : section.mapLevels->narrativeButtons).push_back(Ref<NarrativeMapButton>(button));
}

void MapSectionBuilder::addNavigation(const MapSectionRecord& record, MapSection& section) {
  LevelButtonController& buttons = *section.mapLevels;
  for (const std::string& name : record.navigation) {
    const Transform* found = section.transform()->find("LevelButtons/" + name);
    buttons.mapButtonNavigationIndex.push_back(
        {static_cast<int>(buttons.mapButtonNavigationIndex.size()), Ref<GameObject>(found ? found->gameObject() : nullptr)});
  }
}

}  // namespace carom
