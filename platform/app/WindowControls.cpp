/*
 * Reacts to SDL events that the frame loop passes on: window events set the icon once and record a
 * new size, key presses toggle fullscreen. The window is looked up by the id in the event, so this
 * class holds no window pointer and ignores ids that no longer exist.
 */
#include "platform/app/WindowControls.h"

#include <SDL.h>

#include "platform/app/WindowSize.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/vector/SvgDocument.h"

namespace carom {

void WindowControls::handleEvent(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT) {
    if (!iconShown_) showIcon(event.window.windowID);
    // Only a size the player chose in a window: fullscreen and maximised sizes are the screen's.
    SDL_Window* window = SDL_GetWindowFromID(event.window.windowID);
    const bool windowed = window && !(SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED));
    // SDL sends this event for resizes from outside the program, not for sizes set by a call.
    if (event.window.event == SDL_WINDOWEVENT_RESIZED && windowed) {
      WindowSize::remember({event.window.data1, event.window.data2});
    }
  } else if (event.type == SDL_KEYDOWN && !event.key.repeat) {
    const SDL_Keycode key = event.key.keysym.sym;
    const bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
    if (key == SDLK_F11 || altEnter) toggleFullscreen(event.key.windowID);
  }
}

void WindowControls::showIcon(std::uint32_t windowId) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (!window) return;
  // Set before loading, so art that fails is warned about once and not retried on every window
  // event.
  iconShown_ = true;
  const auto art = SvgDocument::fromFile(Files::contentFolder() / kIconArt);
  SDL_Surface* icon = art ? art->rasterise(kIconSide, kIconSide) : nullptr;
  if (!icon) {
    Log::warning("[WindowControls] no window icon: the art " + std::string(kIconArt) + " did not load");
    return;
  }
  SDL_SetWindowIcon(window, icon);
  // SDL keeps its own copy of the icon, so the surface can be released here.
  SDL_FreeSurface(icon);
}

void WindowControls::toggleFullscreen(std::uint32_t windowId) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (!window) return;
  // The desktop fullscreen flag contains this bit, so both kinds of fullscreen count.
  const bool fullscreen = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN;
  if (SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::warning(std::string("[WindowControls] fullscreen could not change: ") + SDL_GetError());
  }
}

}  // namespace carom
