/*
 * Builds a section's object tree from its record, roughly from back to front, since later siblings
 * draw over earlier ones: ground, path dots, decorations, then buttons. Each step leaves what a
 * later one needs: the curves and the dot recipe come before drawPath, the button controller
 * before the buttons, the buttons before navigation looks them up by name, and everything drawn
 * before the buckets are filled. The finished section is returned inactive. Art that is not found
 * leaves an image without a sprite and does not stop the build.
 */
#include "meta/map/MapSectionBuilder.h"

#include <algorithm>
#include <memory>
#include <cmath>

#include "engine/splines/SplinePath.h"
#include "meta/map/LevelButton.h"
#include "meta/map/LevelButtonController.h"
#include "meta/map/MapChestButton.h"
#include "meta/map/MapArt.h"
#include "meta/map/MapPathLayout.h"
#include "meta/map/MapRenderCullingController.h"
#include "meta/map/MapRenderDoNotCull.h"
#include "meta/map/MapSection.h"
#include "meta/map/NarrativeMapButton.h"
#include "meta/map/SetMapBopAnimation.h"
#include "meta/map/StarController.h"
#include "platform/animation/AnimationJson.h"
#include "platform/animation/Animator.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Shadow.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/files/Files.h"
#include "ui/animation/SimpleAnimationScale.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/animation/Vibrate.h"

namespace carom {
namespace {

constexpr Rgba kNumberInk = Rgba::fromHex(0xFFFFFFFF);
constexpr Rgba kNumberOutline = Rgba::fromHex(0x8A4B08FF);
constexpr Rgba kLockedInk = Rgba::fromHex(0x5B6470FF);
constexpr Rgba kGreyedOut{0.55f, 0.58f, 0.62f, 1.0f};
constexpr const char* kCommonArt = "map-art-common/";

RectTransform* element(const std::string& name, Transform* parent, Vector2 size, Vector2 at) {
  RectTransform* rect = RectTransform::create(name, parent);
  rect->sizeDelta = size;
  rect->setAnchoredPosition(at);
  return rect;
}

// The one way art gets into a section. The image keeps the given size even without a sprite, and
// it ignores presses unless the caller switches raycastTarget back on, as the level button's face
// does.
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

std::shared_ptr<AnimatorController> decorationAnimation() {
  // Loaded on the first call and shared by all decorations from then on; a null result is kept as
  // well and not tried again.
  static const std::shared_ptr<AnimatorController> controller =
      AnimationJson::loadController(Files::contentFolder() / "animation" / "map_decoration.json");
  return controller;
}

void addBop(GameObject& decoration, MapSectionRecord::Bop bop) {
  auto* animator = decoration.addComponent<Animator>();
  // What is moved is this call's own copy of the pointer, so the shared one stays filled. Without
  // a controller the decoration still gets its components.
  if (auto controller = decorationAnimation()) animator->setController(std::move(controller));
  auto* sway = decoration.addComponent<SetMapBopAnimation>();
  sway->slowBop = bop == MapSectionRecord::Bop::slow;
  sway->fastBop = bop == MapSectionRecord::Bop::fast;
}

// A point without size, placed relative to the section's root, so it travels with the section and
// its world x can be read at any time.
Ref<Transform> edgeMarker(const char* name, Transform* parent, float x) {
  return Ref<Transform>(element(name, parent, {0, 0}, {x, 0})->transform());
}

}  // namespace

MapSection* MapSectionBuilder::build(const MapSectionRecord& record, Transform* parent) {
  RectTransform* root = element(record.name, parent, record.size, {0, 0});
  GameObject* object = root->gameObject();
  // Switched off before anything is added, so nothing built below is active in the scene until the
  // caller switches the section on.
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
  picture(art_, "Ground", root->transform(), record.ground, record.size + Vector2{kGroundOverlap, 0}, {0, 0})
      ->gameObject()
      ->addComponent<MapRenderDoNotCull>();
  // Both dot parents are made before the decorations and buttons, so the dots lie over the ground
  // and under the rest, with the offshoot's dots above the main path's.
  Transform* path = element("PathSVGParent", root->transform(), {0, 0}, {0, 0})->transform();
  Transform* offshoot = element("OffshootSVGParent", root->transform(), {0, 0}, {0, 0})->transform();
  section->pathSVGParent = Ref<Transform>(path);
  section->offshootSVGParent = Ref<Transform>(offshoot);
  // The main route is worked out from the record as a whole, while the offshoot's points are used
  // as they stand.
  addPath(MapPathLayout::routeThroughButtons(record), *section, false);
  addPath(record.offshootPath, *section, true);
  // Looked up once here rather than for each dot, as one path can have up to 2000 of them.
  const Vector2 dotSize = artSize(art_, record.pathNode, {40, 40});
  // The recipe stays on the section and holds a bare pointer to this builder, so the builder must
  // outlive any later drawPath. The art name and the size are copied, so the record need not.
  section->pathNodeTemplate = [this, art = record.pathNode, dotSize](Transform* dotParent) {
    return picture(art_, "PathDot", dotParent, art, dotSize, {0, 0})->gameObject();
  };
  // Every section lays its dots as it is built; the revealer then shows the part reached.
  section->drawPath();
  Transform* decorations = element("Decorations", root->transform(), {0, 0}, {0, 0})->transform();
  for (const auto& decoration : record.decorations) {
    Image* image = picture(art_, "Decoration", decorations, decoration.art, artSize(art_, decoration.art, {100, 100}),
                           decoration.at);
    // Mirrored by a negative x scale, which leaves the decoration at its place.
    if (decoration.flipX) image->transform()->setLocalScale({-1, 1, 1});
    if (decoration.bop != MapSectionRecord::Bop::none) addBop(*image->gameObject(), decoration.bop);
  }

  auto* buttons = object->addComponent<LevelButtonController>();
  // Linked before any button is made, because the add methods below append to their lists through
  // section.mapLevels.
  section->mapLevels = Ref<LevelButtonController>(buttons);
  // Taken from the first button in the record's order, which need not match the section's own
  // start level; that is only the fallback for a section without buttons.
  buttons->startLevelNumber = record.buttons.empty() ? record.startLevel : record.buttons.front().level;
  Transform* buttonParent = element("LevelButtons", root->transform(), {0, 0}, {0, 0})->transform();
  for (const auto& placed : record.buttons) addLevelButton(placed, buttonParent, *section);
  // Chats and chests share the level buttons' parent and come after them, so they draw on top
  // where they overlap, and navigation finds all three kinds in one place.
  for (const auto& placed : record.narrativeButtons) addNarrativeButton(placed, buttonParent, *section, false);
  for (const auto& placed : record.chestButtons) addNarrativeButton(placed, buttonParent, *section, true);
  addNavigation(record, *section);
  // The buckets are laid last, over everything the section draws.
  object->addComponent<MapRenderCullingController>()->fillBuckets();
  return section;
}

void MapSectionBuilder::addPath(const std::vector<Vector2>& points, MapSection& section, bool offshoot) {
  // A single point makes no curve. The section's generator then stays empty, and drawPath passes
  // over that path.
  if (points.size() < 2) return;
  GameObject* curve = GameObject::create(offshoot ? "OffshootPathGenerator" : "PathGenerator", section.transform());
  // The points are children in route order and are all in place before the spline component joins
  // their parent.
  for (const Vector2 point : points) GameObject::create("Point", curve->transform())->transform()->setLocalPosition({point.x, point.y, 0});
  auto* spline = curve->addComponent<SplinePath>();
  (offshoot ? section.offshootPathGenerator : section.pathGenerator) = Ref<SplinePath>(spline);
}

void MapSectionBuilder::addLevelButton(const MapSectionRecord::PlacedButton& placed, Transform* parent,
                                       MapSection& section) {
  // The object's name is more than a label: addNavigation finds the button by it.
  RectTransform* root = element(LevelButton::objectName(placed.level), parent, {kButtonSize, kButtonSize}, placed.at);
  auto* button = root->gameObject()->addComponent<LevelButton>();

  Image* face = picture(art_, "Face", root->transform(), kCommonArt + std::string("button"), {kButtonSize, kButtonSize}, {0, 0});
  // The face is the only picture of a level button that takes presses.
  face->raycastTarget = true;
  auto* press = face->gameObject()->addComponent<Button>();
  // The click holds a reference rather than the raw pointer, so a press does nothing once the
  // level button is gone.
  press->onClick().connect([target = Ref<LevelButton>(button)] {
    if (LevelButton* pressed = target.get()) pressed->levelButtonWasPressed();
  });
  button->theButton = Ref<Button>(press);
  Text* number = numberLabel("LevelNumber", face->transform(), placed.level, kNumberInk);
  auto* outline = number->gameObject()->addComponent<Outline>();
  outline->effectColor = kNumberOutline;
  outline->effectDistance = {3, -3};
  button->levelNumberLabel = Ref<Text>(number);

  // Covers the face at the same size but ignores presses, so they still reach the face beneath it.
  Image* locked = picture(art_, "Locked", root->transform(), kCommonArt + std::string("button_locked"),
                          {kButtonSize, kButtonSize}, {0, 0});
  picture(art_, "Lock", locked->transform(), kCommonArt + std::string("lock"), {56, 62}, {0, -72});
  button->levelButtonDisabled = Ref<GameObject>(locked->gameObject());
  button->levelNumberLabelLocked = Ref<Text>(numberLabel("LevelNumberLocked", locked->transform(), placed.level, kLockedInk));

  // Three stars in an arc over the button.
  const Vector2 starPlaces[] = {{-62, 84}, {0, 104}, {62, 84}};
  // Added from left to right, so the first entry in stars is the left one; the middle star stands
  // 20 units higher than its neighbours.
  for (const Vector2 at : starPlaces) {
    Image* empty = picture(art_, "Star", root->transform(), kCommonArt + std::string("star_empty"), {58, 58}, at);
    // A child of the empty star at its centre, so the full one covers it exactly and can be shown
    // or hidden without touching the empty one.
    Image* full = picture(art_, "Full", empty->transform(), kCommonArt + std::string("star_full"), {58, 58}, {0, 0});
    auto* star = empty->gameObject()->addComponent<StarController>();
    star->emptyStar = Ref<Image>(empty);
    star->fullStar = Ref<GameObject>(full->gameObject());
    button->stars.push_back(Ref<StarController>(star));
  }
  Image* doc = picture(art_, "DocLevelIndicator", root->transform(), kCommonArt + std::string("doc_marker"), {64, 64}, {64, -60});
  Image* hard = picture(art_, "HardLevelIndicator", root->transform(), kCommonArt + std::string("hard_marker"), {64, 64}, {64, -60});
  // Both markers share one corner of the button, so they start hidden and do not overlap in a
  // fresh section.
  doc->gameObject()->setActive(false);
  hard->gameObject()->setActive(false);
  button->docLevelIndicator = Ref<GameObject>(doc->gameObject());
  button->hardLevelIndicator = Ref<GameObject>(hard->gameObject());
  // Called after the labels, stars and markers are linked, so the button has all its parts when it
  // gets its number.
  button->setLevelNumber(placed.level);
  section.mapLevels->buttons.push_back(Ref<LevelButton>(button));
}

void MapSectionBuilder::addNarrativeButton(const MapSectionRecord::PlacedButton& placed, Transform* parent,
                                           MapSection& section, bool chest) {
  // The number is the level after which the button unlocks, not a level of its own: a chest after
  // level 12 is named MapChest-[12]. The record's navigation must spell the name the same way.
  const std::string name =
      std::string(chest ? "MapChest-[" : "MapNarrative-[") + std::to_string(placed.level) + "]";
  RectTransform* root = element(name, parent, {kNarrativeButtonSize, kNarrativeButtonSize}, placed.at);
  // Both kinds are handled through the base type from here on, so the chest list too holds
  // NarrativeMapButton references.
  NarrativeMapButton* button = chest ? addChestLooks(*root) : addChatLooks(*root);
  button->unlockAfterLevel = placed.level;
  (chest ? section.mapLevels->mapChestButtons : section.mapLevels->narrativeButtons).push_back(Ref<NarrativeMapButton>(button));
}

// The pressable part of a chat or chest button: a see-through face that takes the presses.
Button* MapSectionBuilder::addPressArea(RectTransform& root, NarrativeMapButton& button) {
  RectTransform* icon = element("ButtonIcon", root.transform(), {kNarrativeButtonSize, kNarrativeButtonSize}, {0, 0});
  // Unlike the images made by picture, this one keeps raycastTarget on, which lets a fully
  // transparent image catch presses.
  auto* face = icon->gameObject()->addComponent<Image>();
  face->color = Rgba{1.0f, 1.0f, 1.0f, 0.0f};
  auto* press = icon->gameObject()->addComponent<Button>();
  press->onClick().connect([target = Ref<NarrativeMapButton>(&button)] {
    if (NarrativeMapButton* pressed = target.get()) pressed->levelButtonWasPressed();
  });
  // The press area is the icon itself, so hiding the icon also takes away the presses.
  button.buttonIcon = Ref<GameObject>(icon->gameObject());
  // An empty node without size; the caller hangs the disabled pictures on it, and as those ignore
  // presses, the disabled look cannot be clicked.
  button.buttonDisabledIcon = Ref<GameObject>(element("ButtonDisabledIcon", root.transform(), {0, 0}, {0, 0})->gameObject());
  return press;
}

NarrativeMapButton* MapSectionBuilder::addChatLooks(RectTransform& root) {
  auto* button = root.gameObject()->addComponent<NarrativeMapButton>();
  addPressArea(root, *button);
  const Vector2 size{kNarrativeButtonSize, kNarrativeButtonSize * 0.85f};
  const std::string art = kCommonArt + std::string("chat");
  Image* shown = picture(art_, "Picture", button->buttonIcon->transform(), art, size, {0, 0});
  // The same art as the active look, only tinted, so both states match in shape and place.
  picture(art_, "Picture", button->buttonDisabledIcon->transform(), art, size, {0, 0})->color = kGreyedOut;
  // An unread chat shakes in short bursts to catch the eye.
  auto* shake = button->buttonIcon->addComponent<Vibrate>();
  // The picture shakes, not the icon that carries this component, so the press area keeps still
  // under the finger.
  shake->target = Ref<Transform>(shown->transform());
  shake->vibrationMagnitude = 6.0f;
  shake->loopTime = 0.6f;
  shake->timeBetweenLoops = 1.6f;
  button->highlightAnimator = Ref<Vibrate>(shake);
  return button;
}

MapChestButton* MapSectionBuilder::addChestLooks(RectTransform& root) {
  auto* button = root.gameObject()->addComponent<MapChestButton>();
  addPressArea(root, *button);
  const Vector2 size{kNarrativeButtonSize * 1.2f, kNarrativeButtonSize * 1.08f};
  // Made before the chest, so it shines from behind it; at twice the button size it reaches well
  // past the chest's outline.
  Image* glow = picture(art_, "Glow", button->buttonIcon->transform(), kCommonArt + std::string("chest_glow"),
                        {kNarrativeButtonSize * 2.0f, kNarrativeButtonSize * 2.0f}, {0, 6});
  button->glow = Ref<GameObject>(glow->gameObject());
  Image* ready = picture(art_, "ReadyChest", button->buttonIcon->transform(), kCommonArt + std::string("chest_ready"), size, {0, 0});
  button->readyChest = Ref<GameObject>(ready->gameObject());
  // The ready chest breathes, slowly and for as long as it waits (track times are seconds).
  auto* idle = ready->gameObject()->addComponent<SimpleAnimator>();
  idle->duration = 1.2f;
  idle->loops = true;
  // The first and last keys are both 1, so the loop closes without a jump. The last key lies at
  // 1.2 seconds, the animator's duration, and the two must change together.
  ready->gameObject()->addComponent<SimpleAnimationScale>()->scaleAll =
      AnimationCurve({{0.0f, 1.0f}, {0.6f, 1.08f}, {1.2f, 1.0f}});
  button->readyAnimation = Ref<SimpleAnimator>(idle);
  Transform* disabled = button->buttonDisabledIcon->transform();
  // The closed and open chests have the same size and place, so changing from one to the other
  // does not shift the picture.
  button->closedChest = Ref<GameObject>(
      picture(art_, "ClosedChest", disabled, kCommonArt + std::string("chest_closed"), size, {0, 0})->gameObject());
  button->openChest = Ref<GameObject>(
      picture(art_, "OpenChest", disabled, kCommonArt + std::string("chest_open"), size, {0, 0})->gameObject());
  // The lid pops: a quick swell and settle on the whole button before the reveal opens.
  auto* opening = root.gameObject()->addComponent<SimpleAnimator>();
  // This animation scales the root while the breathing scales the ready chest below it, so the two
  // multiply instead of overwriting each other: at both peaks the chest shows at 1.25 x 1.08 =
  // 1.35.
  opening->duration = 0.35f;
  // Swells to 1.25 at 0.16 seconds, dips to 0.9 at 0.25 and ends at 1 exactly on the duration, so
  // the button is left at its normal size.
  root.gameObject()->addComponent<SimpleAnimationScale>()->scaleAll =
      AnimationCurve({{0.0f, 1.0f}, {0.16f, 1.25f}, {0.25f, 0.9f}, {0.35f, 1.0f}});
  button->openAnimation = Ref<SimpleAnimator>(opening);
  return button;
}

void MapSectionBuilder::addNavigation(const MapSectionRecord& record, MapSection& section) {
  LevelButtonController& buttons = *section.mapLevels;
  for (const std::string& name : record.navigation) {
    // Only direct names under LevelButtons are looked up, so this must run after all the buttons
    // are added.
    const Transform* found = section.transform()->find("LevelButtons/" + name);
    // The index is the list's size before the entry goes in: 0, 1, 2 and so on. A name that is not
    // found still takes its place with an empty reference, so the entries after it keep their
    // numbers.
    buttons.mapButtonNavigationIndex.push_back(
        {static_cast<int>(buttons.mapButtonNavigationIndex.size()), Ref<GameObject>(found ? found->gameObject() : nullptr)});
  }
}

}  // namespace carom
