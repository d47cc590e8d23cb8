#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace carom {
namespace {

SDL_Color toSdl(const Rgba& c) { return {c.red8(), c.green8(), c.blue8(), c.alpha8()}; }

SDL_FRect intersect(const SDL_FRect& a, const SDL_FRect& b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w);
  const float y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

void DrawList::clear() {
  vertices_.clear();
  indices_.clear();
  world_.clear();
  screen_.clear();
  clips_.clear();
  clipStack_.clear();
}

DrawList::Command DrawList::append(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                                   std::span<const int> indices) {
  Command command;
  command.texture = texture;
  command.firstVertex = static_cast<std::uint32_t>(vertices_.size());
  command.vertexCount = static_cast<std::uint32_t>(vertices.size());
  command.firstIndex = static_cast<std::uint32_t>(indices_.size());
  command.indexCount = static_cast<std::uint32_t>(indices.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  return command;
}

DrawList::Command DrawList::appendQuad(SDL_Texture* texture, const Quad& quad) {
  float u0 = quad.uv.x;
  float u1 = quad.uv.x + quad.uv.w;
  // Texture rows run from the top, world y runs up: the bottom corners take the bottom of the uv.
  float vTop = quad.uv.y;
  float vBottom = quad.uv.y + quad.uv.h;
  if (quad.flipX) std::swap(u0, u1);
  if (quad.flipY) std::swap(vTop, vBottom);
  const SDL_Color colour = toSdl(quad.colour);
  const SDL_Vertex vertices[4] = {{quad.corners[0], colour, {u0, vBottom}},
                                  {quad.corners[1], colour, {u1, vBottom}},
                                  {quad.corners[2], colour, {u1, vTop}},
                                  {quad.corners[3], colour, {u0, vTop}}};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  return append(texture, vertices, kIndices);
}

void DrawList::addWorldQuad(SDL_Texture* texture, const Quad& quad, DrawKey key, std::uint32_t layerBit) {
  Command command = appendQuad(texture, quad);
  command.key = key;
  command.layerBit = layerBit;
  world_.push_back(command);
}

void DrawList::addWorldMesh(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                            DrawKey key, std::uint32_t layerBit) {
  Command command = append(texture, vertices, indices);
  command.key = key;
  command.layerBit = layerBit;
  world_.push_back(command);
}

void DrawList::addScreenQuad(SDL_Texture* texture, const Quad& quad) {
  Command command = appendQuad(texture, quad);
  command.clip = clipStack_.empty() ? -1 : clipStack_.back();
  screen_.push_back(command);
}

void DrawList::addScreenMesh(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
  Command command = append(texture, vertices, indices);
  command.clip = clipStack_.empty() ? -1 : clipStack_.back();
  screen_.push_back(command);
}

void DrawList::pushClip(const SDL_FRect& screenRect) {
  const SDL_FRect rect = clipStack_.empty() ? screenRect : intersect(clips_[clipStack_.back()], screenRect);
  clips_.push_back(rect);
  clipStack_.push_back(static_cast<int>(clips_.size()) - 1);
}

void DrawList::popClip() {
  if (!clipStack_.empty()) clipStack_.pop_back();
}

void DrawList::drawWorld(SDL_Renderer* renderer, const CameraProjection& camera, std::uint32_t cullingMask) {
  sorted_.clear();
  for (std::uint32_t i = 0; i < world_.size(); ++i) {
    if (world_[i].layerBit & cullingMask) sorted_.push_back(i);
  }
  std::stable_sort(sorted_.begin(), sorted_.end(), [this](std::uint32_t a, std::uint32_t b) {
    const DrawKey& ka = world_[a].key;
    const DrawKey& kb = world_[b].key;
    return ka.sortingLayer != kb.sortingLayer ? ka.sortingLayer < kb.sortingLayer : ka.order < kb.order;
  });
  // World to SDL pixels (y down) is affine for an orthographic camera.
  const SDL_FPoint origin = camera.worldToScreen({0.0f, 0.0f});
  const SDL_FPoint unit = camera.worldToScreen({1.0f, 1.0f});
  const Affine affine{unit.x - origin.x, origin.x, -(unit.y - origin.y),
                      static_cast<float>(camera.screenHeight) - origin.y};
  const SDL_Rect viewport{static_cast<int>(std::lround(camera.viewport.x * camera.screenWidth)),
                          static_cast<int>(std::lround((1.0f - camera.viewport.y - camera.viewport.height) *
                                                       camera.screenHeight)),
                          static_cast<int>(std::lround(camera.viewportPixelWidth())),
                          static_cast<int>(std::lround(camera.viewportPixelHeight()))};
  SDL_RenderSetClipRect(renderer, &viewport);
  draw(renderer, world_, sorted_, affine, camera.screenHeight);
  SDL_RenderSetClipRect(renderer, nullptr);
}

void DrawList::drawScreen(SDL_Renderer* renderer, int screenHeight) {
  sorted_.resize(screen_.size());
  std::iota(sorted_.begin(), sorted_.end(), 0u);
  draw(renderer, screen_, sorted_, Affine{1.0f, 0.0f, -1.0f, static_cast<float>(screenHeight)}, screenHeight);
  SDL_RenderSetClipRect(renderer, nullptr);
}

void DrawList::draw(SDL_Renderer* renderer, const std::vector<Command>& commands,
                    const std::vector<std::uint32_t>& order, Affine affine, int screenHeight) {
  SDL_Texture* batchTexture = nullptr;
  int batchClip = -2;
  for (const std::uint32_t index : order) {
    const Command& command = commands[index];
    if (command.texture != batchTexture || command.clip != batchClip) {
      flush(renderer, batchTexture);
      if (command.clip != batchClip) {
        if (command.clip < 0) {
          SDL_RenderSetClipRect(renderer, nullptr);
        } else {
          const SDL_FRect& c = clips_[command.clip];
          const SDL_Rect rect{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(screenHeight - c.y - c.h)),
                              static_cast<int>(std::ceil(c.w)), static_cast<int>(std::ceil(c.h))};
          SDL_RenderSetClipRect(renderer, &rect);
        }
      }
      batchTexture = command.texture;
      batchClip = command.clip;
    }
    const int base = static_cast<int>(batchVertices_.size());
    for (std::uint32_t v = 0; v < command.vertexCount; ++v) {
      SDL_Vertex vertex = vertices_[command.firstVertex + v];
      vertex.position = {affine.ax * vertex.position.x + affine.bx, affine.ay * vertex.position.y + affine.by};
      batchVertices_.push_back(vertex);
    }
    for (std::uint32_t i = 0; i < command.indexCount; ++i) batchIndices_.push_back(base + indices_[command.firstIndex + i]);
  }
  flush(renderer, batchTexture);
}

void DrawList::flush(SDL_Renderer* renderer, SDL_Texture* texture) {
  if (!batchIndices_.empty()) {
    SDL_RenderGeometry(renderer, texture, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                       batchIndices_.data(), static_cast<int>(batchIndices_.size()));
  }
  batchVertices_.clear();
  batchIndices_.clear();
}

}  // namespace carom
