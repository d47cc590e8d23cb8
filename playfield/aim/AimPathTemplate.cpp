/*
 * Builds the aim preview's objects under the launcher. The path segments come first, linked into a
 * chain and sharing two line materials, one for each look. The pointer is then put together on an
 * inactive object, given the chain's first segment and switched on. The chain is hidden last,
 * after the pointer has woken.
 */
#include "playfield/aim/AimPathTemplate.h"

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/vector/VectorImageLibrary.h"
#include "playfield/aim/BallPathNode.h"
#include "playfield/aim/DottedArrowPointer.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/physics/PlayfieldPhysics.h"

namespace carom {

namespace {

// The dots are tiled by the width multiplier and drawn half as wide: square dots half a tile long.
constexpr float kLineWidth = 0.4f;
constexpr float kDotWidth = 0.5f;
constexpr float kDotFill = 0.5f;
constexpr float kArrowHeadSize = 0.8f;
// A contact whose centre is this close above the floor is the floor's.
constexpr float kFloorMargin = 0.05f;


std::shared_ptr<Material> lineMaterial(const char* name, Rgba colour) {
  auto material = std::make_shared<Material>(name);
  material->setColor(Material::kColor, colour);
  material->setFloat(LineRenderer::kDotFill, kDotFill);
  return material;
}

// Makes one segment with its tangent and arrowhead as child objects. The segments themselves are
// siblings under the launcher, so their order along the path lives only in nextNode, which the
// caller sets.
BallPathNode* buildNode(Transform& launcher, int index, float minPoint, const std::shared_ptr<Material>& normal,
                        const std::shared_ptr<Material>& mega) {
  GameObject* object = GameObject::create("BallPathNode " + std::to_string(index), &launcher);
  auto* node = object->addComponent<BallPathNode>();
  node->forwardTangent = GameObject::create("forwardTangent", object->transform())->transform();
  GameObject* head = GameObject::create("arrowHead", object->transform());
  auto* headRenderer = head->addComponent<SpriteRenderer>();
  headRenderer->size = Vector2{kArrowHeadSize, kArrowHeadSize};
  // One above the line's order, so that the arrowhead is drawn over the dots.
  headRenderer->sortingOrder = AimPathTemplate::kSortingOrder + 1;
  node->arrowHead = head->transform();
  node->arrowHeadSVG = headRenderer;
  node->normalArrowHead = Sprite::fromLibrary(AimPathTemplate::kNormalArrowHead);
  node->bounceVisionArrowHead = Sprite::fromLibrary(AimPathTemplate::kBounceVisionArrowHead);
  auto* line = object->addComponent<LineRenderer>();
  line->startWidth = line->endWidth = kDotWidth;
  line->widthMultiplier = kLineWidth;
  line->sortingOrder = AimPathTemplate::kSortingOrder;
  node->theLine = line;
  node->normalArrowMaterial = normal;
  node->megaArrowMaterial = mega;
  node->circleCastLayerMask = PlayfieldPhysics::kCircleCastMask;
  node->minPoint = minPoint;
  return node;
}

}  // namespace

DottedArrowPointer* AimPathTemplate::build(BallLauncher& launcher, float floorY, GameObject* previousArrow) {
  const auto normal = lineMaterial("AimLine", Rgba{1.0f, 1.0f, 1.0f, 0.85f});
  const auto mega = lineMaterial("AimLineBounceVision", Rgba{1.0f, 0.85f, 0.3f, 0.95f});
  // Contacts are judged by the ball's centre, which lies one radius above the floor when the ball
  // touches it, so the limit is raised by the radius as well as the margin.
  const float minPoint = floorY + PlayfieldPhysics::kBallRadius + kFloorMargin;
  Transform& parent = *launcher.transform();
  BallPathNode* next = nullptr;
  BallPathNode* root = nullptr;
  // Counting down from 4 to 0 means the following segment exists when a node is linked. The last
  // segment keeps a null nextNode, and root ends as segment 0.
  for (int i = kSegments - 1; i >= 0; --i) {
    root = buildNode(parent, i, minPoint, normal, mega);
    root->nextNode = next;
    next = root;
  }
  // Materials first, so the chain computes before it is ever shown.
  if (root) root->setArrowMaterial();

  // Wakes with its parts in place.
  GameObject* object = GameObject::create("DottedArrowPointer", &parent);
  object->setActive(false);
  auto* pointer = object->addComponent<DottedArrowPointer>();
  pointer->pointerNode = previousArrow;
  pointer->megascopeRootNode = root;
  pointer->launcher = &launcher;
  pointer->ballRadiusForBounceCalculation = PlayfieldPhysics::kBallRadius;
  object->setActive(true);
  // Set only after the pointer has woken, so code that runs on waking cannot count on finding the
  // new pointer here.
  launcher.arrowPointer = pointer;
  // Hidden until the first aim; the pointer's own object stays on so that it wakes.
  if (root) root->hideArrow();
  return pointer;
}

}  // namespace carom
