/*
 * Opens a window and fills it with one dark colour on each present(); if the window or renderer
 * could not be made, present() does nothing.
 */
#include "platform/app/PlaceholderWindow.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace carom {

PlaceholderWindow::PlaceholderWindow(const std::string& title, int width, int height) {
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE);
  if (!window_) {
    Log::error(std::string("[PlaceholderWindow] no window: ") + SDL_GetError());
    return;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  // Falls back to software drawing when no renderer synchronised to the screen can be made.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
}

PlaceholderWindow::~PlaceholderWindow() {
  // The renderer draws into the window, so it goes first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void PlaceholderWindow::present() {
  if (!renderer_) return;
  SDL_SetRenderDrawColor(renderer_, 24, 26, 36, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
}

}  // namespace carom
