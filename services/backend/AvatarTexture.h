#pragma once

#include <string>

#include "platform/render/OwnedTexture.h"
#include "platform/render/PixelBuffer.h"

struct SDL_Texture;

namespace carom {

// One leaderboard picture in memory: its name and pixels, made into a texture of the running
// renderer when first drawn. Shared by the picture cache and the rows that show it, so a row keeps
// its picture alive when the cache replaces or drops it.
class AvatarTexture {
 public:
  AvatarTexture(std::string name, PixelBuffer pixels) : name_(std::move(name)), pixels_(std::move(pixels)) {}
  AvatarTexture(const AvatarTexture&) = delete;
  AvatarTexture& operator=(const AvatarTexture&) = delete;

  const std::string& name() const { return name_; }
  const PixelBuffer& pixels() const { return pixels_; }
  // None without a running renderer.
  SDL_Texture* texture() {
    if (!texture_.get()) texture_.assign(pixels_);
    return texture_.get();
  }

 private:
  std::string name_;
  PixelBuffer pixels_;
  OwnedTexture texture_;
};

}  // namespace carom
