#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/core/Vector.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace carom {

class TexturePixelStore;

// Bitmap images (PNG, JPEG) loaded through SDL2_image once per path, as textures of one renderer;
// with a pixel store, their pixels are kept there too.
class BitmapCache {
 public:
  explicit BitmapCache(SDL_Renderer* renderer, TexturePixelStore* pixels = nullptr)
      : renderer_(renderer), pixels_(pixels) {}
  ~BitmapCache();
  BitmapCache(const BitmapCache&) = delete;
  BitmapCache& operator=(const BitmapCache&) = delete;

  // nullptr with one log line per path when the file is missing or not an image.
  SDL_Texture* texture(const std::filesystem::path& path);
  // The image's size in pixels; 0 x 0 when it cannot be loaded.
  Vector2 pixelSize(const std::filesystem::path& path);
  std::size_t size() const { return textures_.size(); }

 private:
  SDL_Renderer* renderer_;
  TexturePixelStore* pixels_;
  std::map<std::string, SDL_Texture*> textures_;
};

}  // namespace carom
