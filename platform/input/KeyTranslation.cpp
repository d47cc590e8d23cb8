/*
 * Maps SDL key codes onto Key, by arithmetic for letters, digits and function keys and by a switch
 * for the rest. Codes with no mapping become Key::Unknown, which InputSystem drops. The arithmetic
 * relies on both sides keeping those runs unbroken and in the same order, so no key may be
 * inserted inside a run of the enum.
 */
#include "platform/input/KeyTranslation.h"

namespace carom {
namespace {

// The first key of a run of consecutive SDL codes that maps onto a run of ours.
Key offset(Key first, SDL_Keycode key, SDL_Keycode firstSdl) {
  return static_cast<Key>(static_cast<int>(first) + (key - firstSdl));
}

}  // namespace

Key KeyTranslation::fromSdl(SDL_Keycode key) {
  // SDLK_d is 3 past SDLK_a, so the result is Key::A + 3, Key::D.
  if (key >= SDLK_a && key <= SDLK_z) return offset(Key::A, key, SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return offset(Key::Digit0, key, SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return offset(Key::F1, key, SDLK_F1);
  switch (key) {
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_RETURN:
    // Both enter keys give one Key, so callers cannot tell them apart.
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftControl;
    case SDLK_RCTRL:
      return Key::RightControl;
    case SDLK_LALT:
      return Key::LeftAlt;
    case SDLK_RALT:
      return Key::RightAlt;
    case SDLK_BACKQUOTE:
      return Key::BackQuote;
    case SDLK_RIGHTBRACKET:
      return Key::RightBracket;
    default:
      return Key::Unknown;
  }
}

}  // namespace carom
