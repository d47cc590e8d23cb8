/*
 * Builds the templates for the blocks' shots and for the polymorph glow. Each effect is first
 * registered by name as a function that fills an empty root object, then one inactive copy of it
 * is made under the factory and added to its list of templates. Both kinds keep the poolable part
 * on the root and the picture on a child object.
 */
#include "playfield/blocks/BlockEffectTemplates.h"

#include "foundation/pools/ObjectFactory.h"
#include "foundation/pools/PoolableObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Templates.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/blocks/Projectile.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {
namespace {

constexpr float kShotSize = 0.8f;
constexpr int kShotOrder = 40;


constexpr float kChangeOverSize = 2.6f;
constexpr float kChangeOverSeconds = 0.3f;

// The name must already be registered with Templates, because the copy is made from it. The copy
// stays inactive so that the template itself is not seen or updated in the playfield.
void addTemplate(ObjectFactory& factory, const char* name) {
  GameObject* made = instantiate(name, factory.transform());
  made->setName(name);
  made->setActive(false);
  factory.listOfTemplates.emplace_back(made);
}

template <class Shot>
void addShot(ObjectFactory& factory, const char* name, const char* artName) {
  // The lambda keeps the bare artName pointer, so the text has to outlive the registration; the
  // string literals passed by addTo() do.
  Templates::add(name, [artName](GameObject& root) {
    root.addComponent<PoolableObject>();
    GameObject* shown = GameObject::create("renderer", root.transform());
    auto* renderer = shown->addComponent<SpriteRenderer>();
    renderer->sprite = Sprite::fromLibrary(artName);
    renderer->size = Vector2{kShotSize, kShotSize};
    renderer->sortingOrder = kShotOrder;
    auto* shot = root.addComponent<Shot>();
    // The shot gets a reference to the child that carries the picture, apart from the root that it
    // sits on itself.
    shot->rendererObject = Ref<GameObject>(shown);
    shot->flightDuration = 1.0f;
  });
  addTemplate(factory, name);
}

// A glow over the changing block, played forward while the shot flies in and backward once the
// block has changed.
void addChangeOver(ObjectFactory& factory) {
  Templates::add(BlockController::kPolymorphEffectName, [](GameObject& root) {
    root.addComponent<PoolableObject>();
    GameObject* tween = GameObject::create("tween", root.transform());
    tween->addComponent<SimpleAnimator>()->duration = kChangeOverSeconds;
    auto* renderer = tween->addComponent<SpriteRenderer>();
    renderer->sprite = Sprite::fromLibrary("projectile_polymorph");
    renderer->size = Vector2{kChangeOverSize, kChangeOverSize};
    // The glow shares the sorting order of the shots.
    renderer->sortingOrder = kShotOrder;
  });
  addTemplate(factory, BlockController::kPolymorphEffectName);
}

}  // namespace

// The two polymorph shots use the same art but different names, so each has its own entry in the
// factory.
void BlockEffectTemplates::addTo(ObjectFactory& factory) {
  addShot<Projectile>(factory, "PolymorphBlockBullet", "projectile_polymorph");
  addShot<Projectile>(factory, "KnockBlockBullet", "projectile_missile");
  // The visiting doc's gun.
  addShot<Projectile>(factory, "DocBlockAddBlockBullet", "projectile_docblock_add");
  addShot<Projectile>(factory, "DocBlockPolymorphBullet", "projectile_polymorph");
  addChangeOver(factory);
}

}  // namespace carom
