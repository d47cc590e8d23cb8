#pragma once

#include <string>

#include "platform/core/EngineSystem.h"

struct SDL_Window;
struct SDL_Renderer;

namespace carom {

// A plain desktop window cleared each frame, standing in until the renderer takes over.
class PlaceholderWindow : public EngineSystem {
 public:
  explicit PlaceholderWindow(const std::string& title, int width = 540, int height = 960);
  ~PlaceholderWindow() override;
  PlaceholderWindow(const PlaceholderWindow&) = delete;
  PlaceholderWindow& operator=(const PlaceholderWindow&) = delete;

  bool isOpen() const { return window_ != nullptr; }
  void present() override;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace carom
