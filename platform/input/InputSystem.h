#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/input/Key.h"
#include "platform/input/PointerEventData.h"

namespace carom {

class RectTransform;

// Pointer (mouse and touch) and keyboard input. SDL's events and injected ones go into the same
// queue and are routed at the start of the next frame: a press goes to the top-most canvas graphic
// that takes hits, else to what the world raycaster finds, else to the full-screen target. A press
// that moves beyond the drag threshold on something draggable becomes a drag (begin, drag, end)
// and gives no click. Main thread only.
class InputSystem : public EngineSystem {
 public:
  static constexpr float kDefaultDragThreshold = 10.0f;
  // The id the left mouse button presses with.
  static constexpr int kMousePointerId = -1;

  InputSystem();
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  static InputSystem* current();

  float dragThreshold = kDefaultDragThreshold;
  // Finds the world object under a screen point; by default the first 2-D collider under the main
  // camera's view of the point. May be replaced or emptied.
  std::function<GameObject*(Vector2 screen)> worldRaycaster = colliderUnder;
  static GameObject* colliderUnder(Vector2 screen);
  // Takes presses nothing else took.
  Ref<GameObject> fullScreenTarget;

  // The injection API: same queue and routing as SDL's events.
  void injectPointerDown(Vector2 screen, int pointerId = 0);
  void injectPointerMove(Vector2 screen, int pointerId = 0);
  void injectPointerUp(Vector2 screen, int pointerId = 0);
  void injectClick(Vector2 screen, int pointerId = 0);
  // Press at the centre of an element's rectangle on screen and release there.
  bool injectClickOn(const RectTransform& element, int pointerId = 0);
  // Press at `from`, move in `steps` equal moves to `to`, release there.
  void injectDrag(Vector2 from, Vector2 to, int steps = 4, int pointerId = 0);
  void injectKey(Key key, bool down);
  // Typed text (UTF-8), as SDL reports it for the focused text field.
  void injectText(const std::string& text);

  // Keyboard state of this frame.
  bool getKey(Key key) const { return held_.contains(key); }
  bool getKeyDown(Key key) const { return pressed_.contains(key); }
  bool getKeyUp(Key key) const { return released_.contains(key); }
  bool anyKey() const { return !held_.empty(); }
  // The text typed since the last frame.
  const std::string& typedText() const { return typedText_; }
  // The mouse wheel's turn this frame, in notches (y up is away from the player, x right).
  Vector2 wheelDelta() const { return wheelDelta_; }
  void injectWheel(Vector2 notches);
  // Escape (or the Android back key) went down this frame.
  bool backKeyDown() const { return getKeyDown(Key::Escape) || getKeyDown(Key::Back); }
  // Escape (or the Android back key) came up this frame.
  bool backKeyUp() const { return getKeyUp(Key::Escape) || getKeyUp(Key::Back); }
  // Where the most recent pointer event was.
  Vector2 pointerPosition() const { return lastPosition_; }
  bool anyPointerPressed() const { return !pointers_.empty(); }

  // Shows or hides the mouse cursor over the window.
  static void setCursorVisible(bool visible);

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void setSelectedGameObject(GameObject* object) { selected_ = Ref<GameObject>(object); }

  // What a press at this point would hit first (canvas, then world, then the full-screen target).
  GameObject* raycast(Vector2 screen) const;

  void handleEvent(const SDL_Event& event) override;
  void pollInput() override;

 private:
  enum class RawKind { Down, Move, Up, KeyDown, KeyUp };
  struct Raw {
    RawKind kind;
    int pointerId = 0;
    Vector2 position;
    Key key = Key::Unknown;
  };
  struct Pointer {
    PointerEventData data;
    bool eligibleForClick = true;
  };

  static Vector2 mouseToScreen(std::uint32_t windowId, int x, int y);
  void route(const Raw& raw);
  void press(const Raw& raw);
  void move(const Raw& raw);
  void release(const Raw& raw);

  std::vector<Raw> queue_;
  std::map<int, Pointer> pointers_;
  std::set<Key> held_;
  std::set<Key> pressed_;
  std::set<Key> released_;
  Vector2 lastPosition_;
  Ref<GameObject> selected_;
  std::string pendingText_;
  std::string typedText_;
  Vector2 pendingWheel_{};
  Vector2 wheelDelta_{};
};

}  // namespace carom
