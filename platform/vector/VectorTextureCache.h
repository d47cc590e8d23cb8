#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "platform/render/Rgba.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace carom {

class SvgDocument;
class TexturePixelStore;

// Textures of SVG documents, rasterised once per document, size and tint. A size asked for in
// several frames running (art at rest) gets a texture of exactly that size, which the renderer
// copies unscaled; other sizes are rounded up to steps of a quarter octave, so a sprite whose scale
// is tweened reuses a handful of textures instead of being rasterised every frame. With a pixel
// store, whose painters scale art as they draw it, a size in motion is drawn from a texture the
// art already has when one is near enough in size and of the same proportions, so a tweened scale
// rasterises nothing new, and art's
// first texture is made at the size first shown, which is mostly its size at rest. A stepped
// texture that nothing drew this frame goes when its art comes to rest, so large art is not held
// at two sizes. Art with no
// transparent pixel gets blend mode none. Renderers pass their animated colour as vertex colour and
// keep the tint for recolouring that is fixed for a while. The cache owns its textures; they belong
// to the renderer it was made for; with a pixel store, their pixels are kept there too.
class VectorTextureCache {
 public:
  explicit VectorTextureCache(SDL_Renderer* renderer, TexturePixelStore* pixels = nullptr)
      : renderer_(renderer), pixels_(pixels) {}
  ~VectorTextureCache();
  VectorTextureCache(const VectorTextureCache&) = delete;
  VectorTextureCache& operator=(const VectorTextureCache&) = delete;

  // The texture for drawing the document about this many pixels wide and high; nullptr when the
  // document cannot be drawn (logged once per key).
  SDL_Texture* texture(const SvgDocument& document, float pixelWidth, float pixelHeight,
                       const Rgba& tint = Rgba::white());
  // The rasterised side for a wanted side: the next quarter-octave step at or above it.
  static int steppedSide(float pixels);
  // Frames in a row a size must be asked for before it gets a texture of its own.
  static constexpr int kFramesToRest = 3;
  // Starts a frame's requests; frames are numbered by the game, so frames not drawn break a run.
  void beginFrame(std::uint64_t frame) { frame_ = frame; }

  std::size_t rasterisations() const { return rasterisations_; }
  std::size_t size() const { return textures_.size(); }
  void clear();

 private:
  using Key = std::tuple<std::uint64_t, int, int, std::uint32_t>;
  struct Entry {
    SDL_Texture* texture = nullptr;
    // The frame that last asked for it.
    std::uint64_t frame = 0;
  };
  struct Streak {
    std::uint64_t lastFrame = 0;
    int frames = 0;
  };
  // True once the exact size has been asked for in kFramesToRest frames running.
  bool atRest(const Key& exact);
  SDL_Texture* rasterise(const SvgDocument& document, const Key& key, const Rgba& tint);
  SDL_Texture* use(Entry& entry);
  // What the document has in the wanted tint: the texture closest in size to the wanted one, if it
  // is close enough to be scaled to it as it is drawn, and whether it was rasterised at any size.
  struct Made {
    Entry* nearest = nullptr;
    bool any = false;
  };
  Made madeSoFar(const Key& wanted);
  void release(std::map<Key, Entry>::iterator entry);

  SDL_Renderer* renderer_;
  TexturePixelStore* pixels_;
  std::map<Key, Entry> textures_;
  std::map<Key, Streak> streaks_;
  std::uint64_t frame_ = 0;
  std::size_t rasterisations_ = 0;
};

}  // namespace carom
