#include "app/PlayfieldScene.h"

#include <string>
#include <vector>

#include "app/PlayfieldBackdropView.h"
#include "engine/assets/AssetProxy.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/themes/PlayfieldBackdropController.h"
#include "levels/themes/ThemeProxySource.h"
#include "levels/themes/TilesetController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/vector/VectorImageLibrary.h"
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
#include "playfield/physics/PlayfieldPhysics.h"
#include "playfield/treasures/TreasureDropper.h"
#include "playfield/treasures/TreasureTemplates.h"

namespace carom {
namespace {

constexpr const char* kLauncherArt = "playfield_launcher";
constexpr const char* kAimArrowArt = "playfield_aim_arrow";
constexpr const char* kDragOriginArt = "playfield_drag_origin";
constexpr int kBackdropOrder = -100;
constexpr int kLauncherOrder = 20;
constexpr int kWallOrder = 30;
constexpr const char* kWallArt = "playfield_wall";
// On the ground left of the launcher, clear of the waiting balls at the start of a level.
constexpr Vector3 kSidekickFeet{-6.6f, PlayfieldFrame::kLauncherY - 2.75f, 0.0f};

Sprite art(const char* name) {
  RenderSystem* render = RenderSystem::current();
  if (render == nullptr || !render->vectorImages().contains(name)) return {};
  return Sprite::fromVector(render->vectorImages().find(name));
}

GameObject* buildSprite(const char* name, Transform* parent, const char* artName, Vector2 size, Vector3 at) {
  GameObject* object = GameObject::create(name, parent);
  object->transform()->setLocalPosition(at);
  auto* renderer = object->addComponent<SpriteRenderer>();
  renderer->sprite = art(artName);
  renderer->size = size;
  renderer->sortingOrder = kLauncherOrder;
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
                                   {PlayfieldFrame::kWallArtWidth, height}, {side * x, y, 0.0f});
    auto* renderer = wall->getComponent<SpriteRenderer>();
    renderer->sortingOrder = kWallOrder;
    renderer->flipX = side > 0;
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
  // Turns with the launcher, which faces the aimed angle every frame.
  buildSprite("aimArrow", launcherObject->transform(), kAimArrowArt, {0.5f, 2.0f}, {0.0f, 1.6f, 0.0f});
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

// The playfield object: the board with its block pool, the director beside it and the blocks' world.
ProceduralLevelFactory* buildPlayfieldObject() {
  GameObject* playfield = GameObject::create("Playfield");
  ProceduralLevelFactory& board = ProceduralLevelFactory::addTo(*playfield);
  board.blockPool.blockTemplateLibrary = AssetProxy("block-templates", "block templates");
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
  return buildPlayfieldObject();
}

}  // namespace carom
