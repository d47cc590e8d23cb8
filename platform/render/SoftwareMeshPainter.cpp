#include "platform/render/SoftwareMeshPainter.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace carom {

void SoftwareMeshPainter::finish() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  textureWidth_ = textureHeight_ = 0;
}

bool SoftwareMeshPainter::ensureTexture(SDL_Renderer* renderer, int width, int height) {
  if (texture_ && width <= textureWidth_ && height <= textureHeight_) return true;
  finish();
  texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!texture_) return false;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  textureWidth_ = width;
  textureHeight_ = height;
  return true;
}

void SoftwareMeshPainter::paint(SDL_Renderer* renderer, std::span<const SDL_Vertex> vertices,
                                std::span<const int> indices) {
  if (vertices.empty() || indices.size() < 3) return;
  int frameWidth = 0;
  int frameHeight = 0;
  SDL_GetRendererOutputSize(renderer, &frameWidth, &frameHeight);
  float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
  for (const SDL_Vertex& v : vertices) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
    minY = std::min(minY, v.position.y);
    maxY = std::max(maxY, v.position.y);
  }
  left_ = std::max(0, static_cast<int>(std::floor(minX)));
  top_ = std::max(0, static_cast<int>(std::floor(minY)));
  width_ = std::min(frameWidth, static_cast<int>(std::ceil(maxX)) + 1) - left_;
  height_ = std::min(frameHeight, static_cast<int>(std::ceil(maxY)) + 1) - top_;
  if (width_ <= 0 || height_ <= 0) return;
  // The scratch is kept clear between meshes: only the bands a mesh touched are wiped after it.
  if (pixels_.size() < static_cast<std::size_t>(width_) * height_) pixels_.assign(static_cast<std::size_t>(width_) * height_, 0u);
  bands_.assign(static_cast<std::size_t>((height_ + kBandRows - 1) / kBandRows), Band{INT_MAX, INT_MIN});
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    fillTriangle(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
  }
  const bool ready = ensureTexture(renderer, width_, height_);
  for (std::size_t b = 0; b < bands_.size(); ++b) {
    const Band& band = bands_[b];
    if (band.x0 >= band.x1) continue;
    const int y = static_cast<int>(b) * kBandRows;
    const SDL_Rect source{band.x0, y, band.x1 - band.x0, std::min(kBandRows, height_ - y)};
    std::uint32_t* first = &pixels_[static_cast<std::size_t>(y) * width_ + band.x0];
    if (ready) {
      SDL_UpdateTexture(texture_, &source, first, width_ * 4);
      const SDL_Rect target{left_ + source.x, top_ + source.y, source.w, source.h};
      SDL_RenderCopy(renderer, texture_, &source, &target);
    }
    for (int row = 0; row < source.h; ++row) std::fill_n(first + static_cast<std::size_t>(row) * width_, source.w, 0u);
  }
}

void SoftwareMeshPainter::fillTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  const float x0 = a.position.x - static_cast<float>(left_), y0 = a.position.y - static_cast<float>(top_);
  const float x1 = b.position.x - static_cast<float>(left_), y1 = b.position.y - static_cast<float>(top_);
  const float x2 = c.position.x - static_cast<float>(left_), y2 = c.position.y - static_cast<float>(top_);
  const float area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
  if (std::fabs(area) < 1e-6f) return;
  // Colour is affine over the triangle: its value at a, and its change per pixel across and down.
  const auto channels = [](const SDL_Color& k) {
    return std::array<float, 4>{float(k.r), float(k.g), float(k.b), float(k.a) / 255.0f};
  };
  const std::array<float, 4> c0 = channels(a.color), c1 = channels(b.color), c2 = channels(c.color);
  std::array<float, 4> perX{}, perY{};
  for (int k = 0; k < 4; ++k) {
    perX[k] = ((c1[k] - c0[k]) * (y2 - y0) - (c2[k] - c0[k]) * (y1 - y0)) / area;
    perY[k] = ((c2[k] - c0[k]) * (x1 - x0) - (c1[k] - c0[k]) * (x2 - x0)) / area;
  }
  // Each edge that spans rows: where it starts, and how far it runs across per row down.
  struct Edge {
    float top, bottom, x, slope;
  };
  Edge edges[3];
  int edgeCount = 0;
  for (const auto& [xa, ya, xb, yb] : {std::array{x0, y0, x1, y1}, std::array{x1, y1, x2, y2}, std::array{x2, y2, x0, y0}}) {
    if (ya == yb) continue;
    const float slope = (xb - xa) / (yb - ya);
    edges[edgeCount++] = ya < yb ? Edge{ya, yb, xa, slope} : Edge{yb, ya, xb, slope};
  }
  const int rowFirst = std::max(0, static_cast<int>(std::ceil(std::min({y0, y1, y2}) - 0.5f)));
  const int rowLast = std::min(height_ - 1, static_cast<int>(std::ceil(std::max({y0, y1, y2}) - 0.5f)) - 1);
  for (int row = rowFirst; row <= rowLast; ++row) {
    // Pixels whose centres lie inside: between where this row's centre line crosses the edges.
    const float yc = static_cast<float>(row) + 0.5f;
    float from = 1e30f;
    float to = -1e30f;
    for (int e = 0; e < edgeCount; ++e) {
      const Edge& edge = edges[e];
      if (yc < edge.top || yc >= edge.bottom) continue;
      const float x = edge.x + (yc - edge.top) * edge.slope;
      from = std::min(from, x);
      to = std::max(to, x);
    }
    const int first = std::max(0, static_cast<int>(std::ceil(from - 0.5f)));
    const int last = std::min(width_ - 1, static_cast<int>(std::ceil(to - 0.5f)) - 1);
    if (first > last) continue;
    Band& band = bands_[static_cast<std::size_t>(row / kBandRows)];
    band.x0 = std::min(band.x0, first);
    band.x1 = std::max(band.x1, last + 1);
    const float dx = static_cast<float>(first) + 0.5f - x0;
    const float dy = yc - y0;
    std::array<float, 4> colour{};
    for (int k = 0; k < 4; ++k) colour[k] = c0[k] + perX[k] * dx + perY[k] * dy;
    std::uint32_t* pixel = &pixels_[static_cast<std::size_t>(row) * width_ + first];
    for (int x = first; x <= last; ++x, ++pixel) {
      blendPixel(*pixel, colour[0], colour[1], colour[2], colour[3]);
      for (int k = 0; k < 4; ++k) colour[k] += perX[k];
    }
  }
}

void SoftwareMeshPainter::blendPixel(std::uint32_t& pixel, float r, float g, float b, float a) {
  if (a <= 0.0f) return;
  a = std::min(a, 1.0f);
  const auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
  if ((pixel >> 24) == 0) {
    // Colours inside a triangle lie between its corners' colours: no clamping needed.
    const auto inside = [](float v) { return std::min(static_cast<std::uint32_t>(v + 0.5f), 255u); };
    pixel = (inside(a * 255.0f) << 24) | (inside(r) << 16) | (inside(g) << 8) | inside(b);
    return;
  }
  // Straight alpha, laid over what earlier triangles of the mesh left here.
  const float under = static_cast<float>(pixel >> 24) / 255.0f;
  const float outA = a + under * (1.0f - a);
  const float keep = under * (1.0f - a) / outA;
  const float take = a / outA;
  const auto channel = [&](float top, int shift) {
    return byte(top * take + static_cast<float>((pixel >> shift) & 0xFFu) * keep) << shift;
  };
  pixel = (byte(outA * 255.0f) << 24) | channel(r, 16) | channel(g, 8) | channel(b, 0);
}

}  // namespace carom
