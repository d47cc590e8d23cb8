#include "app/PlayfieldScene.h"

#include <string>
#include <vector>

#include "app/PlayfieldBackdropView.h"
#include "engine/assets/AssetProxy.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/themes/PlayfieldBackdropController.h"
#include "levels/themes/ThemeProxySource.h"
#include "levels/themes/TilesetController.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/vector/VectorImageLibrary.h"
#include "playfield/aim/AimPathTemplate.h"
#include "playfield/aim/DragInput.h"
#include "playfield/aim/ForwardDragControl.h"
#include "playfield/aim/ReverseDragControl.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/balls/BombThrower.h"
#include "playfield/balls/LowerEdgeCollector.h"
#include "playfield/balls/WallCollider.h"
#include "playfield/board/PlayfieldBoard.h"
#include "playfield/camera/CameraAdjuster.h"
#include "playfield/camera/CameraShake.h"
#include "playfield/camera/GameCamera.h"
#include "playfield/character/CharacterTemplate.h"
#include "playfield/character/SidekickTemplate.h"
#include "playfield/director/PlayfieldBlockWorld.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/docblock/DocBlockController.h"
#include "playfield/docblock/DocBlockEndOfLevel.h"
#include "playfield/docblock/DocBlockWarning.h"
#include "playfield/painting/PlayfieldPaintingOverlay.h"
#include "playfield/physics/PlayfieldPhysics.h"
#include "playfield/treasures/TreasureDropper.h"
#include "playfield/treasures/TreasureTemplates.h"
#include "ui/animation/SimpleAnimationSVGSwap.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {
namespace {

constexpr const char* kLauncherArt = "playfield_launcher";
constexpr const char* kAimArrowArt = "playfield_aim_arrow";
constexpr const char* kDragOriginArt = "playfield_drag_origin";
constexpr const char* kXSpotArt = "playfield_xspot";
constexpr int kBackdropOrder = -100;
constexpr int kLauncherOrder = 20;
constexpr int kWallOrder = 30;
constexpr const char* kWallArt = "playfield_wall";
// On the ground left of the launcher, clear of the waiting balls at the start of a level.
constexpr Vector3 kSidekickFeet{-6.6f, PlayfieldFrame::kLauncherY - 2.75f, 0.0f};
constexpr const char* kDocArt = "playfield_docblock";
constexpr const char* kPaintingArt = "playfield_painting_overlay";
// Above the blocks and the walls; the paint behind the blocks, above the backdrop.
constexpr int kDocOrder = 40;
constexpr int kPaintingOrder = -90;
constexpr float kWarningSeconds = 1.5f;
constexpr float kEndOfLevelSeconds = 2.5f;

GameObject* buildSprite(const char* name, Transform* parent, const char* artName, Vector2 size, Vector3 at,
                        int order = kLauncherOrder) {
  GameObject* object = GameObject::create(name, parent);
  object->transform()->setLocalPosition(at);
  auto* renderer = object->addComponent<SpriteRenderer>();
  renderer->sprite = Sprite::fromLibrary(artName);
  renderer->size = size;
  renderer->sortingOrder = order;
  return object;
}

void buildCamera() {
  GameObject* eye = GameObject::create("Gameplay Camera");
  eye->setTag("MainCamera");
  eye->transform()->setPosition(PlayfieldFrame::kCameraPosition);
  auto* camera = eye->addComponent<Camera>();
  camera->orthographicSize = PlayfieldFrame::kCameraSize;
  camera->depth = 1.0f;
  eye->addComponent<GameCamera>();
  auto* adjuster = eye->addComponent<CameraAdjuster>();
  adjuster->minimumHeight = PlayfieldFrame::kMinimumViewHeight;
  adjuster->wideScreenOrthoSize = PlayfieldFrame::kWideScreenCameraSize;
  eye->addComponent<CameraShake>();
}

// The side walls drawn outside the outer columns' art, from the lower edge up past any screen's top,
// and the ground the character stands on.
void buildWallArt() {
  const float x = PlayfieldFrame::kWallArtInnerX + PlayfieldFrame::kWallArtWidth * 0.5f;
  const float height = PlayfieldFrame::kWallArtTop - PlayfieldFrame::kBottom;
  const float y = PlayfieldFrame::kBottom + height * 0.5f;
  for (const float side : {-1.0f, 1.0f}) {
    GameObject* wall = buildSprite(side < 0 ? "leftWallArt" : "rightWallArt", nullptr, kWallArt,
                                   {PlayfieldFrame::kWallArtWidth, height}, {side * x, y, 0.0f}, kWallOrder);
    wall->getComponent<SpriteRenderer>()->flipX = side > 0;
  }
}

GameObject* buildEdge(const std::string& name, int layer, std::vector<Vector2> points) {
  GameObject* object = GameObject::create(name);
  object->setLayer(layer);
  object->addComponent<EdgeCollider2D>(std::move(points));
  if (layer == PlayfieldPhysics::kWallLayer) object->addComponent<WallCollider>();
  return object;
}

BallLauncher* buildCharacterHolder() {
  GameObject* holder = GameObject::create("characterHolder");
  holder->transform()->setPosition({0.0f, PlayfieldFrame::kLauncherY, 0.0f});
  holder->addComponent<BombThrower>();
  GameObject* launcherObject = GameObject::create("characterBallLauncher", holder->transform());
  auto* launcher = launcherObject->addComponent<BallLauncher>();
  launcher->characterTransform = holder->transform();
  launcher->centerPlayPosition = holder->transform();
  // The launcher's cup sits on the character's head.
  buildSprite("launcherArt", holder->transform(), kLauncherArt, {1.6f, 0.8f}, {0.0f, -0.25f, 0.0f});
  // Turns with the launcher, which faces the aimed angle every frame; the path preview hides it.
  GameObject* arrow =
      buildSprite("aimArrow", launcherObject->transform(), kAimArrowArt, {0.5f, 2.0f}, {0.0f, 1.6f, 0.0f});
  AimPathTemplate::build(*launcher, PlayfieldFrame::kBottom, arrow);
  // The landing mark of the first ball back stays on the ground where it came down.
  GameObject* landing =
      buildSprite("xSpot", nullptr, kXSpotArt, {1.4f, 0.6f}, {0.0f, PlayfieldFrame::kBottom + 0.3f, 0.0f});
  landing->setActive(false);
  launcher->xSpot = Ref<Transform>(landing->transform());
  CharacterTemplate::build(*holder->transform(), launcher);
  SidekickTemplate::build(nullptr, kSidekickFeet);
  return launcher;
}

void buildLowerEdge(BallLauncher* launcher) {
  const float x = PlayfieldPhysics::kWallX;
  GameObject* lower = buildEdge("lowerCollector", PlayfieldPhysics::kLowerEdgeLayer,
                                {{-x, PlayfieldFrame::kBottom}, {x, PlayfieldFrame::kBottom}});
  auto* collector = lower->addComponent<LowerEdgeCollector>();
  collector->myLauncher = launcher;
}

void buildAimInput(BallLauncher* launcher) {
  GameObject* object = GameObject::create("DragInput");
  auto* input = object->addComponent<DragInput>();
  input->ballLauncher = launcher;
  input->forwardControl = object->addComponent<ForwardDragControl>();
  input->forwardControl->ballLauncher = launcher;
  input->reverseControl = object->addComponent<ReverseDragControl>();
  input->reverseControl->ballLauncher = launcher;
  GameObject* origin = buildSprite("dragOrigin", nullptr, kDragOriginArt, {1.2f, 1.2f}, {});
  origin->setActive(false);
  input->reverseControl->ReverseDragOriginIndicator = origin->transform();
  // Nothing in the playfield's world takes pointer events: a press over a block or a wall goes to
  // the aim input, which takes every press nothing on the canvas took.
  if (InputSystem* pointers = InputSystem::current()) pointers->worldRaycaster = nullptr;
}

void buildBackdrop() {
  GameObject::create("TilesetController")
      ->addComponent<TilesetController>()
      ->setContentSource(ThemeProxySource::shipped());
  GameObject* art = GameObject::create("Backdrop");
  art->transform()->setPosition({0.0f, PlayfieldFrame::kCameraPosition.y, 0.0f});
  auto* renderer = art->addComponent<SpriteRenderer>();
  renderer->sortingOrder = kBackdropOrder;
  renderer->setEnabled(false);
  auto* controller = GameObject::create("PlayfieldBackdropController")->addComponent<PlayfieldBackdropController>();
  controller->backdrop = Ref<GameObject>(art);
  art->addComponent<PlayfieldBackdropView>()->controller = Ref<PlayfieldBackdropController>(controller);
}

// The visiting doc: it waits above the playfield, flies in from the left, across and out to the
// right; its warning peeks in at the side of the screen.
void buildDocBlock() {
  GameObject* holder = GameObject::create("DocBlockController");
  auto* doc = holder->addComponent<DocBlockController>();
  GameObject* rig = GameObject::create("docLevelParent", holder->transform());
  GameObject* mover = buildSprite("movementParent", rig->transform(), kDocArt, {3.2f, 3.2f}, {-14.0f, 4.0f, 0.0f},
                                  kDocOrder);
  doc->docLevelParent = Ref<GameObject>(rig);
  doc->movementParent = Ref<Transform>(mover->transform());
  const auto point = [holder](const char* name, Vector3 at) {
    GameObject* marker = GameObject::create(name, holder->transform());
    marker->transform()->setPosition(at);
    return Ref<Transform>(marker->transform());
  };
  doc->flyInPoint = point("flyInPoint", {-14.0f, 4.0f, 0.0f});
  doc->attackStartPoint = point("attackStartPoint", {-5.0f, 4.5f, 0.0f});
  doc->attackEndPoint = point("attackEndPoint", {5.0f, 4.5f, 0.0f});
  doc->flyOutPoint = point("flyOutPoint", {14.0f, 6.0f, 0.0f});
  // The muzzle flies with the doc, below its middle, so its flashes and spray follow it.
  GameObject* muzzle = GameObject::create("fireTransform", mover->transform());
  muzzle->transform()->setLocalPosition({0.0f, -1.2f, 0.0f});
  doc->fireTransform = Ref<Transform>(muzzle->transform());
  GameObject* warningHolder = GameObject::create("DocBlockWarning", holder->transform());
  warningHolder->transform()->setPosition({8.2f, -6.0f, 0.0f});
  auto* warning = warningHolder->addComponent<DocBlockWarning>();
  GameObject* peek = buildSprite("docParent", warningHolder->transform(), kDocArt, {2.0f, 2.0f}, {}, kDocOrder);
  warning->docParent = Ref<GameObject>(peek);
  for (Ref<SimpleAnimator>* popIn : {&warning->popInAnimatorLeft, &warning->popInAnimatorRight}) {
    auto* animator = warningHolder->addComponent<SimpleAnimator>();
    animator->duration = kWarningSeconds;
    *popIn = Ref<SimpleAnimator>(animator);
  }
  warning->reset();
  doc->visitWarning = Ref<DocBlockWarning>(warning);
  // At a level's end the doc stands at the top of the playfield.
  GameObject* endHolder = GameObject::create("DocBlockEndOfLevel", holder->transform());
  endHolder->transform()->setPosition({0.0f, 5.5f, 0.0f});
  auto* end = endHolder->addComponent<DocBlockEndOfLevel>();
  GameObject* endDoc = buildSprite("docParent", endHolder->transform(), kDocArt, {3.2f, 3.2f}, {}, kDocOrder);
  end->docParent = Ref<GameObject>(endDoc);
  // The victory and the mocking play on parts of their own, so only the mocking swaps heads.
  for (Ref<SimpleAnimator>* shown : {&end->levelSuccessAnimator, &end->levelFailAnimator}) {
    auto* animator = GameObject::create("sequence", endHolder->transform())->addComponent<SimpleAnimator>();
    animator->duration = kEndOfLevelSeconds;
    *shown = Ref<SimpleAnimator>(animator);
  }
  auto* head = end->levelFailAnimator->gameObject()->addComponent<SimpleAnimationSVGSwap>();
  head->targetRenderer = Ref<SpriteRenderer>(endDoc->getComponent<SpriteRenderer>());
  // Three laughs, back to the plain face before the end.
  head->activationCurve = AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.15f, 1.0f, 0.0f, 0.0f}, {0.3f, 0.0f, 0.0f, 0.0f},
                                          {0.45f, 1.0f, 0.0f, 0.0f}, {0.6f, 0.0f, 0.0f, 0.0f}, {0.75f, 1.0f, 0.0f, 0.0f},
                                          {0.9f, 0.0f, 0.0f, 0.0f}});
  end->mockingHeadSwapAnimation = Ref<SimpleAnimationSVGSwap>(head);
  end->normalHeadPair = {Sprite::fromLibrary(kDocArt), Sprite::fromLibrary("playfield_docblock_mock")};
  end->discoHeadPair = {Sprite::fromLibrary("playfield_docblock_disco"), Sprite::fromLibrary("playfield_docblock_disco_mock")};
  end->reset();
  doc->endOfLevelAnimation = Ref<DocBlockEndOfLevel>(end);
}

// The paint that rises behind the blocks of a painting level.
void buildPaintingOverlay() {
  GameObject* holder = GameObject::create("PlayfieldPaintingOverlay");
  auto* painting = holder->addComponent<PlayfieldPaintingOverlay>();
  const float width = 2.0f * PlayfieldPhysics::kWallX;
  const float height = PlayfieldFrame::kTop - PlayfieldFrame::kBottom;
  GameObject* overlay = buildSprite("overlay", holder->transform(), kPaintingArt, {width, height}, {}, kPaintingOrder);
  painting->overlay = Ref<GameObject>(overlay);
  painting->yPositionStart = PlayfieldFrame::kBottom - height * 0.5f;
  painting->yPostionEnd = PlayfieldFrame::kBottom + height * 0.5f;
}

// The playfield object: the board with its block pool, the director beside it and the blocks' world.
ProceduralLevelFactory* buildPlayfieldObject() {
  GameObject* playfield = GameObject::create("Playfield");
  ProceduralLevelFactory& board = ProceduralLevelFactory::addTo(*playfield);
  board.blockPool.blockTemplateLibrary = AssetProxy("block-templates", "block templates");
  // Sliders bounce off each other and off the side walls.
  board.sharedSliderCollisionMask = PlayfieldPhysics::kBlockMask | layerBit(PlayfieldPhysics::kWallLayer);
  PlayfieldBoard::connect(board);
  playfield->addComponent<PlaytimeOverseer>();
  playfield->addComponent<PlayfieldBlockWorld>();
  auto* dropper = playfield->addComponent<TreasureDropper>();
  TreasureTemplates::addTo(*dropper);
  return &board;
}

}  // namespace

ProceduralLevelFactory* buildPlayfieldScene() {
  buildCamera();
  buildBackdrop();
  buildWallArt();
  const float x = PlayfieldPhysics::kWallX;
  buildEdge("leftWall", PlayfieldPhysics::kWallLayer, {{-x, PlayfieldFrame::kBottom}, {-x, PlayfieldFrame::kTop}});
  buildEdge("rightWall", PlayfieldPhysics::kWallLayer, {{x, PlayfieldFrame::kBottom}, {x, PlayfieldFrame::kTop}});
  buildEdge("upperEdge", PlayfieldPhysics::kWallLayer, {{-x, PlayfieldFrame::kTop}, {x, PlayfieldFrame::kTop}});
  BallLauncher* launcher = buildCharacterHolder();
  buildLowerEdge(launcher);
  buildAimInput(launcher);
  buildPaintingOverlay();
  buildDocBlock();
  return buildPlayfieldObject();
}

}  // namespace carom
