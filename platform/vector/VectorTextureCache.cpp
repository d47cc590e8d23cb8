#include "platform/vector/VectorTextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/TexturePixelStore.h"
#include "platform/vector/SvgDocument.h"

namespace carom {
namespace {

void applyTint(SDL_Surface* surface, const Rgba& tint) {
  const std::uint32_t mr = tint.red8(), mg = tint.green8(), mb = tint.blue8(), ma = tint.alpha8();
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const std::uint32_t p = row[x];
      row[x] = ((((p >> 24) & 0xFF) * ma / 255) << 24) | ((((p >> 16) & 0xFF) * mr / 255) << 16) |
               ((((p >> 8) & 0xFF) * mg / 255) << 8) | ((p & 0xFF) * mb / 255);
    }
  }
  SDL_UnlockSurface(surface);
}

bool isOpaque(SDL_Surface* surface) {
  SDL_LockSurface(surface);
  bool opaque = true;
  for (int y = 0; y < surface->h && opaque; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] >> 24) != 0xFF) {
        opaque = false;
        break;
      }
    }
  }
  SDL_UnlockSurface(surface);
  return opaque;
}

}  // namespace

VectorTextureCache::~VectorTextureCache() { clear(); }

void VectorTextureCache::clear() {
  while (!textures_.empty()) release(textures_.begin());
  streaks_.clear();
}

void VectorTextureCache::release(std::map<Key, Entry>::iterator entry) {
  if (SDL_Texture* texture = entry->second.texture) {
    if (pixels_) pixels_->forget(texture);
    SDL_DestroyTexture(texture);
  }
  textures_.erase(entry);
}

SDL_Texture* VectorTextureCache::use(Entry& entry) {
  entry.frame = frame_;
  return entry.texture;
}

int VectorTextureCache::steppedSide(float pixels) {
  if (!(pixels > 1.0f)) return 1;
  const auto side = [](float step) { return static_cast<int>(std::ceil(std::exp2(step / 4.0f) - 1e-3f)); };
  float step = std::floor(std::log2(pixels) * 4.0f);
  while (static_cast<float>(side(step)) < pixels) step += 1.0f;
  return std::max(1, side(step));
}

SDL_Texture* VectorTextureCache::texture(const SvgDocument& document, float pixelWidth, float pixelHeight,
                                         const Rgba& tint) {
  // Art drawn larger than a raster may be (a wall down a very tall window) is made at the largest
  // size and stretched: a little softer, never missing.
  const float longest = std::max(pixelWidth, pixelHeight);
  if (longest > static_cast<float>(SvgDocument::kMaxSide)) {
    const float shrink = static_cast<float>(SvgDocument::kMaxSide) / longest;
    pixelWidth *= shrink;
    pixelHeight *= shrink;
  }
  const Key exact{document.serial(), std::max(1, static_cast<int>(std::lround(pixelWidth))),
                  std::max(1, static_cast<int>(std::lround(pixelHeight))), tint.packed()};
  if (const auto found = textures_.find(exact); found != textures_.end()) return use(found->second);
  const Key stepped{document.serial(), steppedSide(pixelWidth), steppedSide(pixelHeight), tint.packed()};
  const auto steppedTexture = textures_.find(stepped);
  if (atRest(exact)) {
    // No draw of this frame holds a stepped texture that nothing asked for yet this frame.
    if (steppedTexture != textures_.end() && steppedTexture->second.frame != frame_) release(steppedTexture);
    return rasterise(document, exact, tint);
  }
  if (steppedTexture != textures_.end()) return use(steppedTexture->second);
  if (pixels_) {
    const Made made = madeSoFar(exact);
    if (made.nearest) return use(*made.nearest);
    // Most art first shows at rest: its first texture is made at the size shown.
    if (!made.any) return rasterise(document, exact, tint);
  }
  return rasterise(document, stepped, tint);
}

VectorTextureCache::Made VectorTextureCache::madeSoFar(const Key& wanted) {
  // Within these (a quarter octave up, half an octave down) the painters' nearest-texel scaling
  // looks as a stepped texture would.
  constexpr float kMostEnlarged = 1.1892f;
  constexpr float kMostShrunk = 0.7071f;
  const auto [serial, width, height, tint] = wanted;
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  Made made;
  float bestScaling = 0.0f;
  for (auto it = textures_.lower_bound(Key{serial, 0, 0, 0}); it != textures_.end() && std::get<0>(it->first) == serial;
       ++it) {
    if (std::get<3>(it->first) != tint) continue;
    made.any = true;
    if (it->second.texture == nullptr) continue;
    const float madeWidth = static_cast<float>(std::get<1>(it->first));
    const float madeHeight = static_cast<float>(std::get<2>(it->first));
    // Only a uniform scaling, within a pixel: art is fitted into its texture keeping its own
    // proportions, so a texture of other proportions would show it stretched.
    if (std::fabs(madeHeight * w / madeWidth - h) > 1.0f && std::fabs(madeWidth * h / madeHeight - w) > 1.0f) continue;
    const float across = w / madeWidth;
    const float down = h / madeHeight;
    if (std::max(across, down) > kMostEnlarged || std::min(across, down) < kMostShrunk) continue;
    const float scaling = std::max({across, down, 1.0f / across, 1.0f / down});
    if (made.nearest == nullptr || scaling < bestScaling) {
      made.nearest = &it->second;
      bestScaling = scaling;
    }
  }
  return made;
}

bool VectorTextureCache::atRest(const Key& exact) {
  // Sizes passed through by tweens are forgotten now and then, so the streaks stay few.
  constexpr std::size_t kMostStreaks = 4096;
  if (streaks_.size() > kMostStreaks) streaks_.clear();
  Streak& streak = streaks_[exact];
  if (streak.lastFrame != frame_) {
    streak.frames = streak.lastFrame + 1 == frame_ ? streak.frames + 1 : 1;
    streak.lastFrame = frame_;
  }
  if (streak.frames < kFramesToRest) return false;
  streaks_.erase(exact);
  return true;
}

SDL_Texture* VectorTextureCache::rasterise(const SvgDocument& document, const Key& key, const Rgba& tint) {
  SDL_Texture* texture = nullptr;
  ++rasterisations_;
  if (SDL_Surface* surface = document.rasterise(std::get<1>(key), std::get<2>(key))) {
    // Baked into the pixels: the software renderer replaces a texture's colour modulation with the
    // vertex colour, so a tint kept there would be lost.
    if (tint != Rgba::white()) applyTint(surface, tint);
    const SDL_BlendMode blend = isOpaque(surface) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    SDL_SetSurfaceBlendMode(surface, blend);
    texture = pixels_ ? pixels_->make(renderer_, surface) : SDL_CreateTextureFromSurface(renderer_, surface);
    if (texture) SDL_SetTextureBlendMode(texture, blend);
    SDL_FreeSurface(surface);
  }
  // A failed key stays cached as nullptr so a broken document is not retried every frame.
  textures_.emplace(key, Entry{texture, frame_});
  return texture;
}

}  // namespace carom
