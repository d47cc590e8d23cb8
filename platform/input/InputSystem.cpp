/*
 * Stores pointer and key events in a queue and turns them, once per frame, into calls on scene
 * objects and per-frame key sets. handleEvent and the inject functions only store input; pollInput
 * drains the queue through route to press, move and release. A press settles its press and drag
 * targets up front in pointers_, and later moves and the release of the same id work from that
 * record. Text and wheel motion bypass the queue and are handed over whole at the next poll.
 */
#include "platform/input/InputSystem.h"

#include <SDL.h>

#include <utility>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/input/KeyTranslation.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace carom {
namespace {

InputSystem*& currentSystem() {
  static InputSystem* system = nullptr;
  return system;
}

// The nearest object from `start` upwards with an enabled component taking `kind`.
GameObject* handlerFor(GameObject* start, PointerEventKind kind) {
  for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent()) {
    GameObject* object = t->gameObject();
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
      Component* component = object->componentAt(i);
      // PointerHandler is not a Component, so this is a cross-cast; it gives null for components
      // that take no pointer events.
      const auto* handler = dynamic_cast<const PointerHandler*>(component);
      if (handler && component->isActiveAndEnabled() && (handler->pointerEvents() & kind)) return object;
    }
  }
  return nullptr;
}

// Sends the event to every component of the object that takes it, until one marks it used.
void send(GameObject* object, PointerEventKind kind, PointerEventData& data) {
  // An object switched off between press and release hears nothing more, not even the release.
  if (!object || !object->activeInHierarchy()) return;
  // Cleared for each send, so a mark left by an earlier event does not block this one.
  data.used = false;
  for (std::size_t i = 0; i < object->componentCount() && !data.used; ++i) {
    Component* component = object->componentAt(i);
    auto* handler = dynamic_cast<PointerHandler*>(component);
    if (!handler || !component->isActiveAndEnabled() || !(handler->pointerEvents() & kind)) continue;
    switch (kind) {
      case kPointerDown:
        handler->onPointerDown(data);
        break;
      case kPointerUp:
        handler->onPointerUp(data);
        break;
      case kPointerClick:
        handler->onPointerClick(data);
        break;
      case kBeginDrag:
        handler->onBeginDrag(data);
        break;
      case kDrag:
        handler->onDrag(data);
        break;
      case kEndDrag:
        handler->onEndDrag(data);
        break;
    }
  }
}

}  // namespace

InputSystem::InputSystem() { currentSystem() = this; }

InputSystem::~InputSystem() {
  // A newer system may hold the slot by now; destroying the older one must not clear it.
  if (currentSystem() == this) currentSystem() = nullptr;
}

InputSystem* InputSystem::current() { return currentSystem(); }

void InputSystem::injectPointerDown(Vector2 screen, int pointerId) {
  queue_.push_back({RawKind::Down, pointerId, screen});
}
void InputSystem::injectPointerMove(Vector2 screen, int pointerId) {
  queue_.push_back({RawKind::Move, pointerId, screen});
}
void InputSystem::injectPointerUp(Vector2 screen, int pointerId) { queue_.push_back({RawKind::Up, pointerId, screen}); }

void InputSystem::injectClick(Vector2 screen, int pointerId) {
  injectPointerDown(screen, pointerId);
  injectPointerUp(screen, pointerId);
}

// False means nothing was queued. True says only that the click was queued: routing raycasts the
// centre point later, so an element lying on top gets it instead.
bool InputSystem::injectClickOn(const RectTransform& element, int pointerId) {
  if (!element.gameObject()->activeInHierarchy() || !element.canvas()) return false;
  injectClick(element.screenRect().center(), pointerId);
  return true;
}

void InputSystem::injectDrag(Vector2 from, Vector2 to, int steps, int pointerId) {
  injectPointerDown(from, pointerId);
  // Zero or negative steps still give one move, and the last move has factor 1, so it ends on
  // `to`.
  const int n = std::max(1, steps);
  for (int i = 1; i <= n; ++i) injectPointerMove(Vector2::lerp(from, to, static_cast<float>(i) / n), pointerId);
  injectPointerUp(to, pointerId);
}

void InputSystem::injectKey(Key key, bool down) {
  queue_.push_back({down ? RawKind::KeyDown : RawKind::KeyUp, 0, {}, key});
}

// A window of 800x600 points on a 1600x1200 surface scales by 2, so a mouse at (100, 50) becomes
// (200, 1200 - 100) = (200, 1100). An unknown window, or one with no size, keeps scale 1.
Vector2 InputSystem::mouseToScreen(std::uint32_t windowId, int x, int y) {
  // Mouse positions come in window points; the surface may have more pixels (high-dpi screens).
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w > 0 && h > 0) {
      scaleX = static_cast<float>(Screen::width()) / static_cast<float>(w);
      scaleY = static_cast<float>(Screen::height()) / static_cast<float>(h);
    }
  }
  return {static_cast<float>(x) * scaleX, static_cast<float>(Screen::height()) - static_cast<float>(y) * scaleY};
}

void InputSystem::setCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

void InputSystem::handleEvent(const SDL_Event& event) {
  const float height = static_cast<float>(Screen::height());
  const float width = static_cast<float>(Screen::width());
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also reports touches as mouse events under this id; taking them would press twice for
      // one finger.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      queue_.push_back({event.type == SDL_MOUSEBUTTONDOWN ? RawKind::Down : RawKind::Up, kMousePointerId,
                        mouseToScreen(event.button.windowID, event.button.x, event.button.y)});
      break;
    case SDL_MOUSEMOTION:
      // Motion without the left button held is dropped, so hovering does not change
      // pointerPosition().
      if (event.motion.which == SDL_TOUCH_MOUSEID || !(event.motion.state & SDL_BUTTON_LMASK)) break;
      queue_.push_back(
          {RawKind::Move, kMousePointerId, mouseToScreen(event.motion.windowID, event.motion.x, event.motion.y)});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const RawKind kind = event.type == SDL_FINGERDOWN ? RawKind::Down
                           : event.type == SDL_FINGERUP ? RawKind::Up
                                                        : RawKind::Move;
      // SDL gives finger positions as fractions with y downwards: y 0.25 on a screen 1000 pixels
      // high becomes 750.
      queue_.push_back({kind,
                        static_cast<int>(event.tfinger.fingerId),
                        {event.tfinger.x * width, (1.0f - event.tfinger.y) * height}});
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const Key key = KeyTranslation::fromSdl(event.key.keysym.sym);
      if (key == Key::Unknown || (event.type == SDL_KEYDOWN && event.key.repeat)) break;
      injectKey(key, event.type == SDL_KEYDOWN);
      break;
    }
    case SDL_TEXTINPUT:
      injectText(event.text.text);
      break;
    case SDL_MOUSEWHEEL: {
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      injectWheel({static_cast<float>(event.wheel.x) * flip, static_cast<float>(event.wheel.y) * flip});
      break;
    }
    default:
      break;
  }
}

void InputSystem::injectText(const std::string& text) { pendingText_ += text; }

void InputSystem::injectWheel(Vector2 notches) {
  pendingWheel_.x += notches.x;
  pendingWheel_.y += notches.y;
}

// The pressed and released sets, the typed text and the wheel motion last from one call to the
// next, while held_ carries over.
void InputSystem::pollInput() {
  pressed_.clear();
  released_.clear();
  typedText_ = std::exchange(pendingText_, {});
  wheelDelta_ = std::exchange(pendingWheel_, {});
  // Handlers may inject more input; that waits for the next frame.
  std::vector<Raw> events;
  // The swap also lets handlers push onto queue_ without disturbing the vector being walked.
  events.swap(queue_);
  for (const Raw& raw : events) route(raw);
}

void InputSystem::route(const Raw& raw) {
  switch (raw.kind) {
    case RawKind::Down:
      press(raw);
      break;
    case RawKind::Move:
      move(raw);
      break;
    case RawKind::Up:
      release(raw);
      break;
    case RawKind::KeyDown:
      // insert tells whether the key is new to held_, so a second down without an up is no new
      // press. A down and an up within one poll leave the key in both pressed_ and released_, but
      // not in held_.
      if (held_.insert(raw.key).second) pressed_.insert(raw.key);
      break;
    case RawKind::KeyUp:
      if (held_.erase(raw.key) > 0) released_.insert(raw.key);
      break;
  }
}

GameObject* InputSystem::colliderUnder(Vector2 screen) {
  const Camera* camera = Camera::main();
  if (!camera) return nullptr;
  const Vector3 world = camera->screenToWorldPoint({screen.x, screen.y, 0});
  Collider2D* hits[1] = {nullptr};
  return Physics2D::overlapPoint(world.xy(), hits) > 0 && hits[0] ? hits[0]->gameObject() : nullptr;
}

GameObject* InputSystem::raycast(Vector2 screen) const {
  for (Canvas* canvas : Canvas::rootCanvasesTopFirst()) {
    const std::vector<Graphic*> hits = canvas->raycast(screen);
    // A graphic that is hit ends the search even if nothing on it handles events, so it shields
    // the world behind it.
    if (!hits.empty()) return hits.front()->gameObject();
  }
  if (worldRaycaster) {
    if (GameObject* hit = worldRaycaster(screen)) return hit;
  }
  return fullScreenTarget.get();
}

void InputSystem::press(const Raw& raw) {
  lastPosition_ = raw.position;
  // The old press ends at the new position. release erases its record, so the lookup below makes a
  // fresh one with eligibleForClick true.
  if (pointers_.contains(raw.pointerId)) release(raw);  // a lost release: end the old press first
  Pointer& pointer = pointers_[raw.pointerId];
  PointerEventData& data = pointer.data;
  data = PointerEventData{};
  data.pointerId = raw.pointerId;
  data.position = raw.position;
  data.pressPosition = raw.position;
  GameObject* hit = raycast(raw.position);
  data.pointerPressRaycast = hit;
  // An object taking only clicks is chosen when nothing from the hit upwards takes the down. The
  // drag target is looked up separately, so a button can be pressed while an object above it gets
  // the drag.
  GameObject* pressTarget = handlerFor(hit, kPointerDown);
  if (!pressTarget) pressTarget = handlerFor(hit, kPointerClick);
  data.pointerPress = pressTarget;
  data.pointerDrag = handlerFor(hit, kDrag);
  send(pressTarget, kPointerDown, data);
}

void InputSystem::move(const Raw& raw) {
  lastPosition_ = raw.position;
  const auto it = pointers_.find(raw.pointerId);
  if (it == pointers_.end()) return;
  Pointer& pointer = it->second;
  PointerEventData& data = pointer.data;
  data.delta = raw.position - data.position;
  data.position = raw.position;
  GameObject* dragTarget = data.pointerDrag.get();
  if (!dragTarget) return;
  // The distance is measured from the press, not from the last move. With a threshold of 10, moves
  // to 5, 10 and 15 pixels from the press begin the drag at 10: that move sends begin and drag,
  // the next only drag.
  if (!data.dragging && Vector2::distance(data.pressPosition, raw.position) >= dragThreshold) {
    data.dragging = true;
    pointer.eligibleForClick = false;
    send(dragTarget, kBeginDrag, data);
    // The press moves to the drag: the pressed element hears its release now.
    if (data.pointerPress.get() && data.pointerPress.get() != dragTarget) {
      send(data.pointerPress.get(), kPointerUp, data);
      // Cleared so that release does not send a second up.
      data.pointerPress = nullptr;
    }
  }
  if (data.dragging) send(dragTarget, kDrag, data);
}

void InputSystem::release(const Raw& raw) {
  lastPosition_ = raw.position;
  const auto it = pointers_.find(raw.pointerId);
  if (it == pointers_.end()) return;
  // Copied and erased before handlers run, so they see this pointer as no longer pressed. They are
  // called in the order up, click, end drag.
  Pointer pointer = it->second;
  pointers_.erase(it);
  PointerEventData& data = pointer.data;
  data.delta = raw.position - data.position;
  data.position = raw.position;
  GameObject* pressed = data.pointerPress.get();
  send(pressed, kPointerUp, data);
  // The release point must resolve to the same object as the press. If a child took the down and
  // only its parent takes clicks, the two differ and no click is sent.
  if (pointer.eligibleForClick && pressed && handlerFor(raycast(raw.position), kPointerClick) == pressed) {
    send(pressed, kPointerClick, data);
  }
  if (data.dragging) send(data.pointerDrag.get(), kEndDrag, data);
}

}  // namespace carom
