/*
 * Builds a small scene in code, with a camera, a sprite, a particle burst and a canvas holding a
 * title and a button. registerScene() has to run before the scene can be loaded by name; build()
 * then creates the objects from the drawings and JSON records in the content folder. After that
 * the only behaviour is the button's handler, which triggers the pulse animation and restarts the
 * burst.
 */
#include "app/demo/DemoScene.h"

#include "platform/animation/AnimationJson.h"
#include "platform/animation/Animator.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/particles/ParticleJson.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"

namespace carom {
namespace {

// Gives null when there is no current render system, so callers have to cope with a missing
// drawing.
const SvgDocument* art(const char* name) {
  RenderSystem* render = RenderSystem::current();
  return render ? render->vectorImages().find(name) : nullptr;
}

RectTransform* element(const char* name, Transform* parent, Vector2 anchor, Vector2 size, Vector2 position) {
  RectTransform* rt = RectTransform::create(name, parent);
  // With both anchors on the same point the element doesn't stretch with its parent, so sizeDelta
  // is its actual size.
  rt->anchorMin = rt->anchorMax = anchor;
  rt->sizeDelta = size;
  rt->setAnchoredPosition(position);
  return rt;
}

ParticleSystem* buildBurst() {
  GameObject* object = GameObject::create("Demo Burst");
  // The same point as the ball, so the burst comes out of it.
  object->transform()->setPosition({0, 2, 0});
  auto* burst = object->addComponent<ParticleSystem>();
  const auto record = Files::readText(Files::contentFolder() / "particles" / "demo_burst.json");
  RenderSystem* render = RenderSystem::current();
  // If the record can't be read, the system keeps its default settings and is still returned, so
  // build() needs no special case. Without a render system the record is applied with no image
  // source.
  if (record) ParticleJson::apply(*record, *burst, render ? &render->vectorImages() : nullptr);
  return burst;
}

std::shared_ptr<AnimatorController> buttonAnimation() {
  return AnimationJson::loadController(Files::contentFolder() / "animation" / "demo_button.json");
}

}  // namespace

// Hands over build itself without calling it, so registering creates no objects here.
void DemoScene::registerScene() { SceneManager::registerScene(kName, build); }

void DemoScene::build(Scene) {
  GameObject* eye = GameObject::create("Main Camera");
  eye->setTag("MainCamera");
  auto* camera = eye->addComponent<Camera>();
  camera->orthographicSize = 9.6f;
  camera->clearsBackground = true;
  camera->backgroundColor = kBackground;

  GameObject* ball = GameObject::create("Demo Ball");
  ball->transform()->setPosition({0, 2, 0});
  auto* sprite = ball->addComponent<SpriteRenderer>();
  // At 32 pixels to the unit, 2 units correspond to a drawing 64 pixels across.
  sprite->sprite = Sprite::fromVector(art("demo_ball"), 32.0f);  // 2 units across

  ParticleSystem* burst = buildBurst();

  GameObject* root = GameObject::create("Demo Canvas");
  root->addComponent<Canvas>();
  root->addComponent<CanvasScaler>();
  Transform* canvas = root->transform();

  // The anchor is the top centre, so the negative y moves the title down from the upper edge; the
  // button below is anchored to the bottom centre and moves up by 400.
  RectTransform* title = element("Demo Title", canvas, {0.5f, 1.0f}, {1000, 220}, {0, -260});
  auto* text = title->gameObject()->addComponent<Text>();
  text->text = kTitle;
  text->fontSize = 110;
  text->alignment = TextAnchor::MiddleCenter;
  text->raycastTarget = false;

  RectTransform* buttonRect = element("Demo Button", canvas, {0.5f, 0.0f}, {600, 180}, {0, 400});
  auto* face = buttonRect->gameObject()->addComponent<Image>();
  face->color = kButtonColor;
  auto* button = buttonRect->gameObject()->addComponent<Button>();
  auto* pulse = buttonRect->gameObject()->addComponent<Animator>();
  pulse->setController(buttonAnimation());
  // The handler can outlast the objects it acts on, so it captures references and asks each for
  // its pointer at every press.
  Ref<ParticleSystem> burstRef(burst);
  Ref<Animator> pulseRef(pulse);
  button->onClick().connect([burstRef, pulseRef] {
    Log::info("[Demo] play pressed");
    if (Animator* a = pulseRef.get(); a && a->isInitialized()) a->setTrigger("pulse");
    if (ParticleSystem* b = burstRef.get()) {
      // Stopping first makes a press during a running burst begin it again.
      b->stop(true, true);
      b->play();
    }
  });
  RectTransform* label = element("Demo Button Label", buttonRect->transform(), {0.5f, 0.5f}, {560, 140}, {0, 0});
  auto* labelText = label->gameObject()->addComponent<Text>();
  labelText->text = "Play";
  labelText->fontSize = 80;
  labelText->fontStyle = kFontBold;
  labelText->alignment = TextAnchor::MiddleCenter;
  // The label lies over the button's face; as it isn't a raycast target, a press goes to the face
  // beneath.
  labelText->raycastTarget = false;
}

}  // namespace carom
