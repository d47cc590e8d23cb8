/*
 * Queues quads and meshes for the world and the screen, then draws them through SDL or its own
 * painters. Adding a draw copies its vertices and indices into shared arrays and records the
 * ranges in a Command; drawWorld() and drawScreen() choose the order and pass the commands to
 * draw(). That groups neighbours with the same texture and blend mode into runs. On a software
 * renderer it paints what it can itself, into the frame begun by beginFrame() or onto a scratch
 * canvas. Paint order must hold throughout, so queued triangles and painted pixels are settled
 * before another path draws over them.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/render/SoftwareMeshPainter.h"
#include "platform/render/SoftwareQuadPainter.h"
#include "platform/render/SoftwareRectanglePainter.h"

namespace carom {
namespace {

SDL_Color toSdl(const Rgba& c) { return {c.red8(), c.green8(), c.blue8(), c.alpha8()}; }

// A texture drawn in its own blend mode, except that opaque art (blend mode none) is blended where
// the draw fades it.
SDL_BlendMode blendModeOf(SDL_Texture* texture, bool opaqueColour) {
  // Without a texture there is no mode to ask for, so the colour decides: opaque overwrites,
  // anything else blends.
  if (!texture) return opaqueColour ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  SDL_BlendMode own = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &own);
  return own == SDL_BLENDMODE_NONE && !opaqueColour ? SDL_BLENDMODE_BLEND : own;
}

// Four corners in quad order (in SDL pixels) that stay a rectangle on screen with one colour.
bool isAxisAligned(const SDL_Vertex* v) {
  // The transform to pixels leaves small rounding errors, so edges less than a hundredth of a
  // pixel apart count as level.
  constexpr float kSlack = 0.01f;
  const auto same = [](float a, float b) { return std::fabs(a - b) < kSlack; };
  const auto sameColour = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
  // Corners 0-1 and 3-2 are the bottom and top edges, 0-3 and 1-2 the sides.
  return same(v[0].position.y, v[1].position.y) && same(v[3].position.y, v[2].position.y) &&
         same(v[0].position.x, v[3].position.x) && same(v[1].position.x, v[2].position.x) &&
         sameColour(v[0].color, v[1].color) && sameColour(v[0].color, v[2].color) &&
         sameColour(v[0].color, v[3].color);
}

// An axis-aligned quad that shows its part of the texture within a pixel of its own size is moved
// onto whole pixels at exactly that size, so the renderer copies it unscaled.
void snapToTexturePixels(SDL_Point size, SDL_Vertex* v) {
  const int width = size.x;
  const int height = size.y;
  // Texture coordinates run from 0 to 1, so a span of 0.25 on a texture 256 wide means 64 source
  // pixels.
  const float sourceWidth = std::fabs(v[1].tex_coord.x - v[0].tex_coord.x) * static_cast<float>(width);
  const float sourceHeight = std::fabs(v[3].tex_coord.y - v[0].tex_coord.y) * static_cast<float>(height);
  const float shownWidth = std::fabs(v[1].position.x - v[0].position.x);
  const float shownHeight = std::fabs(v[3].position.y - v[0].position.y);
  // Both axes must be close: 64 source pixels shown 64.6 wide are snapped, shown 65.2 wide they
  // stay scaled.
  if (std::fabs(shownWidth - sourceWidth) >= 1.0f || std::fabs(shownHeight - sourceHeight) >= 1.0f) return;
  const float left = std::round(std::min(v[0].position.x, v[1].position.x));
  const float top = std::round(std::min(v[0].position.y, v[3].position.y));
  // The far edge is counted from the rounded near one, not rounded by itself, which keeps the size
  // exact: a left edge at 10.3 with 64 source pixels gives 10 and 74.
  const float right = left + std::round(sourceWidth);
  const float bottom = top + std::round(sourceHeight);
  // Each corner stays on its own side and keeps its texture coordinate, so a mirrored quad is
  // still mirrored after the move.
  const bool leftIsFirst = v[0].position.x <= v[1].position.x;
  const bool topIsLast = v[3].position.y <= v[0].position.y;
  v[0].position.x = v[3].position.x = leftIsFirst ? left : right;
  v[1].position.x = v[2].position.x = leftIsFirst ? right : left;
  v[0].position.y = v[1].position.y = topIsLast ? bottom : top;
  v[3].position.y = v[2].position.y = topIsLast ? top : bottom;
}

// Cuts a copy down to the visible part of its texture, the target by as much on the matching
// sides; false when nothing visible is left.
bool trimToVisible(const SDL_Rect& visible, int flip, SDL_Rect& source, SDL_FRect& target) {
  SDL_Rect cut{};
  if (!SDL_IntersectRect(&source, &visible, &cut)) return false;
  // The scale comes from the uncut source, so it must be taken before the source is replaced. The
  // source needs a size above zero, which rectangleCopy() ensures.
  const float scaleX = target.w / static_cast<float>(source.w);
  const float scaleY = target.h / static_cast<float>(source.h);
  float left = static_cast<float>(cut.x - source.x);
  float right = static_cast<float>(source.x + source.w - cut.x - cut.w);
  float top = static_cast<float>(cut.y - source.y);
  float bottom = static_cast<float>(source.y + source.h - cut.y - cut.h);
  // The margins were measured in the texture, and a mirrored copy shows its left margin on the
  // right. Take a source 100 wide shown 200 wide at x 50, with 10 columns cut on its left: the
  // target becomes x 70, width 180, but when mirrored it stays at x 50 with width 180.
  if (flip & SDL_FLIP_HORIZONTAL) std::swap(left, right);
  if (flip & SDL_FLIP_VERTICAL) std::swap(top, bottom);
  target = {target.x + left * scaleX, target.y + top * scaleY, target.w - (left + right) * scaleX,
            target.h - (top + bottom) * scaleY};
  source = cut;
  return true;
}

// Upright art the quad painter draws: scaled or shown at most this large, from pictures at most
// this many pixels a side. Larger art at its own size, and larger pictures, were always SDL's
// rectangle copies: the rectangle painter paints them as SDL did, or SDL still copies them onto a
// scratch canvas, as fast as we could paint them and without a second pass.
constexpr float kLargestPaintedArea = 128.0f * 128.0f;
constexpr int kLargestQuadSide = 512;

bool paintedAsQuad(const TexturePicture& picture, const SDL_Vertex* corners) {
  if (picture.width > kLargestQuadSide || picture.height > kLargestQuadSide) return false;
  const float shownWidth = std::fabs(corners[1].position.x - corners[0].position.x);
  const float shownHeight = std::fabs(corners[3].position.y - corners[0].position.y);
  const float sourceWidth = std::fabs(corners[1].tex_coord.x - corners[0].tex_coord.x) * picture.width;
  const float sourceHeight = std::fabs(corners[3].tex_coord.y - corners[0].tex_coord.y) * picture.height;
  const bool scaled = std::fabs(shownWidth - sourceWidth) >= 0.5f || std::fabs(shownHeight - sourceHeight) >= 0.5f;
  // Unscaled art of 100 by 100 covers 10000 pixels, below the limit of 16384, and counts as a
  // quad; unscaled art of 200 by 100 covers 20000 and does not.
  return scaled || shownWidth * shownHeight <= kLargestPaintedArea;
}

// An upright quad as a copy of part of its texture: the part, where it is shown, and its mirroring.
struct RectangleCopy {
  SDL_Rect source;
  SDL_FRect shown;
  int flip;
};

SDL_FRect shownRectangle(const SDL_Vertex* v) {
  return {std::min(v[0].position.x, v[1].position.x), std::min(v[0].position.y, v[3].position.y),
          std::fabs(v[1].position.x - v[0].position.x), std::fabs(v[3].position.y - v[0].position.y)};
}

// Finds the mirroring by asking which texture coordinate ends up on the left and at the top of the
// screen. A coordinate that falls from left to right, or from top to bottom, means a flip on that
// axis, whether it came from the corners or from swapped coordinates.
RectangleCopy rectangleCopy(const SDL_Vertex* v, int width, int height) {
  const bool leftIsFirst = v[0].position.x <= v[1].position.x;
  const bool topIsLast = v[3].position.y <= v[0].position.y;
  const float uLeft = leftIsFirst ? v[0].tex_coord.x : v[1].tex_coord.x;
  const float uRight = leftIsFirst ? v[1].tex_coord.x : v[0].tex_coord.x;
  const float vTop = topIsLast ? v[3].tex_coord.y : v[0].tex_coord.y;
  const float vBottom = topIsLast ? v[0].tex_coord.y : v[3].tex_coord.y;
  const int flip = (uLeft > uRight ? SDL_FLIP_HORIZONTAL : 0) | (vTop > vBottom ? SDL_FLIP_VERTICAL : 0);
  // Coordinates 0.25 to 0.75 on a texture 128 wide give x 32 and width 64. The size is held at one
  // pixel or more, so a very thin part still has something to copy and trimToVisible() can divide
  // by it.
  const SDL_Rect source{static_cast<int>(std::lround(std::min(uLeft, uRight) * width)),
                        static_cast<int>(std::lround(std::min(vTop, vBottom) * height)),
                        std::max(1, static_cast<int>(std::lround(std::fabs(uRight - uLeft) * width))),
                        std::max(1, static_cast<int>(std::lround(std::fabs(vBottom - vTop) * height)))};
  return {source, shownRectangle(v), flip};
}

// The whole pixels an area touches, with a pixel to spare for SDL's rounding; far-off edges are
// cut to the frame's reach before they become whole pixels.
SDL_Rect pixelsAround(float x0, float y0, float x1, float y1) {
  // Converting a float outside the range of int is undefined, and this bound fits well inside it.
  constexpr float kReach = 1e7f;
  // Written as negations so that a NaN edge fails the test too. Inverted bounds, as an empty set
  // of vertices leaves them, also end here as an empty area.
  if (!(x0 <= x1) || !(y0 <= y1)) return {0, 0, 0, 0};
  // For x from 10.2 to 20.5 the left is 10 - 1 = 9 and the width 21 + 1 - 9 = 13, which covers
  // columns 9 to 21.
  const int left = static_cast<int>(std::floor(std::clamp(x0, -kReach, kReach))) - 1;
  const int top = static_cast<int>(std::floor(std::clamp(y0, -kReach, kReach))) - 1;
  return {left, top, static_cast<int>(std::ceil(std::clamp(x1, -kReach, kReach))) + 1 - left,
          static_cast<int>(std::ceil(std::clamp(y1, -kReach, kReach))) + 1 - top};
}

SDL_Rect pixelsAround(std::span<const SDL_Vertex> vertices) {
  // The bounds start inside out, so the first vertex replaces them and an empty span is still
  // recognisable afterwards.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const SDL_Vertex& v : vertices) {
    x0 = std::min(x0, v.position.x);
    x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y);
    y1 = std::max(y1, v.position.y);
  }
  return pixelsAround(x0, y0, x1, y1);
}

SDL_FRect intersect(const SDL_FRect& a, const SDL_FRect& b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w);
  const float y1 = std::min(a.y + a.h, b.y + b.h);
  // Areas that don't meet give a size of zero rather than a negative one, so a clip nested in an
  // empty clip stays empty.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

// Commands refer to vertices, indices and clips by position, so the queues and the arrays behind
// them have to be emptied together. Dropping the clip stack also keeps an unclosed clip from
// reaching the draws queued next.
void DrawList::clear() {
  vertices_.clear();
  indices_.clear();
  world_.clear();
  screen_.clear();
  clips_.clear();
  clipStack_.clear();
  runs_ = 0;
  geometryCalls_ = 0;
  sdlDrawCalls_ = 0;
  paintedQuads_ = 0;
}

bool DrawList::beginFrame(SDL_Renderer* renderer, const Rgba& clear) {
  if (!texturePixels_ || clear.alpha8() != 255) return false;
  // draw() compares this with the current target, so that draws into some other render target
  // don't end up in the frame.
  frameTarget_ = SDL_GetRenderTarget(renderer);
  return frame_.begin(renderer, toSdl(clear));
}

// An opaque colour goes to the frame's own fill while a frame is active; a translucent one, or any
// colour without a frame, is filled by SDL.
void DrawList::fillBackground(SDL_Renderer* renderer, const SDL_FRect& area, const Rgba& colour) {
  if (frame_.active() && colour.alpha8() == 255) {
    frame_.fillBackground(renderer, area, toSdl(colour));
    return;
  }
  if (frame_.active()) frame_.handOver(renderer, pixelsAround(area.x, area.y, area.x + area.w, area.y + area.h));
  // Blending is off so that the colour replaces what is there, its alpha included; it is switched
  // on again afterwards because endRun() also leaves the renderer in that mode.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, colour.red8(), colour.green8(), colour.blue8(), colour.alpha8());
  SDL_RenderFillRectF(renderer, &area);
  ++sdlDrawCalls_;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void DrawList::endFrame(SDL_Renderer* renderer) { frame_.present(renderer); }

// Stores positions instead of pointers, since the arrays may move as they grow. The indices stay
// relative to the command's own first vertex until draw() shifts them.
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
  // One translucent vertex is enough to make the whole draw count as faded in blendModeOf().
  command.opaque = std::all_of(vertices.begin(), vertices.end(), [](const SDL_Vertex& v) { return v.color.a == 255; });
  return command;
}

DrawList::Command DrawList::appendQuad(SDL_Texture* texture, const Quad& quad) {
  float u0 = quad.uv.x;
  float u1 = quad.uv.x + quad.uv.w;
  // Texture rows run from the top, world y runs up: the bottom corners take the bottom of the uv.
  float vTop = quad.uv.y;
  float vBottom = quad.uv.y + quad.uv.h;
  // Flipping swaps texture coordinates and leaves the corners alone, so the outline and the corner
  // order don't change.
  if (quad.flipX) std::swap(u0, u1);
  if (quad.flipY) std::swap(vTop, vBottom);
  const SDL_Color colour = toSdl(quad.colour);
  const SDL_Vertex vertices[4] = {{{quad.corners[0].x, quad.corners[0].y}, colour, {u0, vBottom}},
                                  {{quad.corners[1].x, quad.corners[1].y}, colour, {u1, vBottom}},
                                  {{quad.corners[2].x, quad.corners[2].y}, colour, {u1, vTop}},
                                  {{quad.corners[3].x, quad.corners[3].y}, colour, {u0, vTop}}};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  Command command = append(texture, vertices, kIndices);
  // The mark promises exactly four vertices in corner order, which the rectangle and quad paths
  // rely on when they read four corners.
  command.quad = true;
  return command;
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
  // The clip is taken at the time of adding, so later pushes and pops don't affect this draw; -1
  // stands for no clip.
  command.clip = clipStack_.empty() ? -1 : clipStack_.back();
  screen_.push_back(command);
}

void DrawList::addScreenMesh(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
  Command command = append(texture, vertices, indices);
  command.clip = clipStack_.empty() ? -1 : clipStack_.back();
  screen_.push_back(command);
}

// A nested clip is narrowed to its parent at once, so drawing needs just one rectangle per
// command. Entries stay in clips_ after they are popped, because queued commands still refer to
// them by index; clear() removes them.
void DrawList::pushClip(const SDL_FRect& screenRect) {
  const SDL_FRect rect = clipStack_.empty() ? screenRect : intersect(clips_[clipStack_.back()], screenRect);
  clips_.push_back(rect);
  clipStack_.push_back(static_cast<int>(clips_.size()) - 1);
}

void DrawList::popClip() {
  // A pop without a matching push is ignored.
  if (!clipStack_.empty()) clipStack_.pop_back();
}

// Filters and sorts a list of indices and leaves world_ as it is, so the same queue can be drawn
// again for another camera with its own mask.
void DrawList::drawWorld(SDL_Renderer* renderer, const CameraProjection& camera, std::uint32_t cullingMask) {
  sorted_.clear();
  for (std::uint32_t i = 0; i < world_.size(); ++i) {
    if (world_[i].layerBit & cullingMask) sorted_.push_back(i);
  }
  // The sorting layer outranks the order. The sort must be stable: draws equal in both keep the
  // order they were added in, which decides the one on top.
  std::stable_sort(sorted_.begin(), sorted_.end(), [this](std::uint32_t a, std::uint32_t b) {
    const DrawKey& ka = world_[a].key;
    const DrawKey& kb = world_[b].key;
    return ka.sortingLayer != kb.sortingLayer ? ka.sortingLayer < kb.sortingLayer : ka.order < kb.order;
  });
  // World to SDL pixels (y down) is affine for an orthographic camera.
  const Vector2 origin = camera.worldToScreen({0.0f, 0.0f});
  const Vector2 unit = camera.worldToScreen({1.0f, 1.0f});
  // Two converted points give scale and offset. With the default camera, the world origin lands on
  // (540, 960) and (1, 1) on (732, 1152), so x becomes 192 * x + 540 and y, turned to run down,
  // -192 * y + 960.
  const Affine affine{unit.x - origin.x, origin.x, -(unit.y - origin.y),
                      static_cast<float>(camera.screenHeight) - origin.y};
  const SDL_Rect viewport{
      static_cast<int>(std::lround(camera.viewport.x * camera.screenWidth)),
      static_cast<int>(std::lround((1.0f - camera.viewport.y - camera.viewport.height) * camera.screenHeight)),
      static_cast<int>(std::lround(camera.viewportPixelWidth())),
      static_cast<int>(std::lround(camera.viewportPixelHeight()))};
  SDL_RenderSetClipRect(renderer, &viewport);
  draw(renderer, world_, sorted_, affine, camera.screenHeight);
  SDL_RenderSetClipRect(renderer, nullptr);
}

void DrawList::drawScreen(SDL_Renderer* renderer, int screenHeight) {
  sorted_.resize(screen_.size());
  // Screen draws are not sorted: they appear in the order they were added, later ones on top.
  std::iota(sorted_.begin(), sorted_.end(), 0u);
  // Screen positions are already pixels, so only y is turned over: 100 on a screen 1920 high
  // becomes 1820.
  draw(renderer, screen_, sorted_, Affine{1.0f, 0.0f, -1.0f, static_cast<float>(screenHeight)}, screenHeight);
  SDL_RenderSetClipRect(renderer, nullptr);
}

void DrawList::draw(SDL_Renderer* renderer, const std::vector<Command>& commands,
                    const std::vector<std::uint32_t>& order, Affine affine, int screenHeight) {
  SDL_RendererInfo info{};
  // The software renderer copies and fills rectangles many times faster than it fills triangles.
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  ownFrame_ = software_ && frame_.active() && SDL_GetRenderTarget(renderer) == frameTarget_;
  if (!ownFrame_) SoftwareFrame::sdlDrawsOutsideFrames(renderer);
  // The scratch canvas is begun only outside the frame. If that fails, painting_ stays false and
  // the draws fall back to SDL.
  painting_ = software_ && (ownFrame_ || canvas_.begin(renderer));
  const SDL_Rect whole{0, 0, ownFrame_ ? frame_.width() : 0, ownFrame_ ? frame_.height() : 0};
  // Matches neither an index nor -1, so the first command always sets its clip.
  int batchClip = -2;
  // The software renderer keeps the given order; for others batched() may rearrange it.
  for (const std::uint32_t index : software_ ? order : batched(commands, order, affine)) {
    const Command& command = commands[index];
    if (command.clip != batchClip) {
      // The triangles queued so far belong to the old clip, so they must go out before it changes.
      endRun(renderer);
      SDL_Rect clip = whole;
      if (command.clip >= 0) {
        const SDL_FRect& c = clips_[command.clip];
        clip = {static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(screenHeight - c.y - c.h)),
                static_cast<int>(std::ceil(c.w)), static_cast<int>(std::ceil(c.h))};
      }
      // What was painted under the old clip is laid down under it.
      if (ownFrame_) {
        frame_.setClip(renderer, clip);
      } else {
        canvas_.flush(renderer);
      }
      SDL_RenderSetClipRect(renderer, command.clip < 0 ? nullptr : &clip);
      batchClip = command.clip;
    }
    const SDL_BlendMode blend = blendModeOf(command.texture, command.opaque);
    if (!run_ || command.texture != run_->texture || blend != run_->blend) {
      endRun(renderer);
      beginRun(renderer, command.texture, blend);
    }
    // Marks where this command's vertices begin, so that they can be dropped from the batch again
    // if a painter takes the command.
    const std::size_t base = batchVertices_.size();
    for (std::uint32_t v = 0; v < command.vertexCount; ++v) {
      SDL_Vertex vertex = vertices_[command.firstVertex + v];
      vertex.position = {affine.ax * vertex.position.x + affine.bx, affine.ay * vertex.position.y + affine.by};
      batchVertices_.push_back(vertex);
    }
    SDL_Vertex* added = &batchVertices_[base];
    // The quad test comes first because a mesh may have fewer than four vertices to read.
    const bool rectangle = command.quad && isAxisAligned(added);
    if (rectangle && command.texture)
      snapToTexturePixels(TexturePixelStore::sizeOf(texturePixels_, command.texture), added);
    if (const TexturePicture* picture = paintable(command, blend, added, rectangle)) {
      SDL_Vertex corners[4];
      // The corners are copied out before the batch is cut back, as added points into it. The
      // flush then draws the earlier triangles alone, and the quad lands on top of them; the run
      // stays open for the next command.
      std::copy(added, added + 4, corners);
      batchVertices_.resize(base);
      flushTriangles(renderer);
      paintQuad(renderer, *picture, corners, rectangle);
      ++paintedQuads_;
      continue;
    }
    // On other renderers a rectangle stays in the batch as two triangles, so it can share a call
    // with its neighbours.
    if (rectangle && software_) {
      SDL_Vertex corners[4];
      std::copy(added, added + 4, corners);
      batchVertices_.resize(base);
      // Triangles of this run queued before the rectangle stay under it.
      flushTriangles(renderer);
      drawRectangle(renderer, corners);
      continue;
    }
    for (std::uint32_t i = 0; i < command.indexCount; ++i)
      batchIndices_.push_back(static_cast<int>(base) + indices_[command.firstIndex + i]);
  }
  endRun(renderer);
  if (ownFrame_) {
    frame_.setClip(renderer, whole);
  } else {
    canvas_.flush(renderer);
  }
}

// Describes each draw by its texture, blend mode, clip and bounds in SDL pixels, and lets
// batchOrder_ arrange them. The result lives in batched_ and holds until the next call.
const std::vector<std::uint32_t>& DrawList::batched(const std::vector<Command>& commands,
                                                   const std::vector<std::uint32_t>& order, Affine affine) {
  // Snapping to whole pixels moves a quad by less than a pixel.
  constexpr float kMargin = 1.0f;
  batchDraws_.clear();
  for (const std::uint32_t index : order) {
    const Command& command = commands[index];
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (std::uint32_t v = command.firstVertex; v < command.firstVertex + command.vertexCount; ++v) {
      const SDL_FPoint& p = vertices_[v].position;
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    const float left = std::min(affine.ax * x0, affine.ax * x1) + affine.bx - kMargin;
    const float right = std::max(affine.ax * x0, affine.ax * x1) + affine.bx + kMargin;
    // The y scale is negative, so the smallest y gives the largest row; taking the smaller and the
    // larger product works for either sign.
    const float top = std::min(affine.ay * y0, affine.ay * y1) + affine.by - kMargin;
    const float bottom = std::max(affine.ay * y0, affine.ay * y1) + affine.by + kMargin;
    batchDraws_.push_back({command.texture, blendModeOf(command.texture, command.opaque), command.clip,
                           {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)}});
  }
  const std::vector<std::uint32_t>& batch = batchOrder_.order(batchDraws_);
  batched_.resize(batch.size());
  // The batch holds positions in the given order, not command indices. With an order of 7, 3, 9
  // and a batch of 0, 2, 1, the result is 7, 9, 3.
  for (std::size_t i = 0; i < batch.size(); ++i) batched_[i] = order[batch[i]];
  return batched_;
}

// Gives the picture when our own painters can take the command, and null to leave it to
// drawRectangle() or the triangle batch. The early tests also guard the later ones, which need
// four corners and a texture.
const TexturePicture* DrawList::paintable(const Command& command, SDL_BlendMode blend, const SDL_Vertex* corners,
                                          bool rectangle) const {
  if (!painting_ || !texturePixels_ || !command.quad || !command.texture) return nullptr;
  if (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_NONE) return nullptr;
  if (!SoftwareQuadPainter::isParallelogram(corners)) return nullptr;
  const TexturePicture* picture = texturePixels_->find(command.texture);
  if (!picture || picture->argb.empty()) return nullptr;
  // Tilted quads are painted wherever a picture exists, and so are all rectangles inside our
  // frame. On the scratch canvas a large unscaled rectangle is refused, and drawRectangle() copies
  // it through SDL.
  return !rectangle || ownFrame_ || paintedAsQuad(*picture, corners) ? picture : nullptr;
}

void DrawList::beginRun(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode blend) {
  ++runs_;
  Run run{texture, blend, SDL_BLENDMODE_BLEND};
  if (texture) {
    // The texture's own mode is remembered because the run may change it to fade opaque art, and
    // endRun() has to put it back.
    SDL_GetTextureBlendMode(texture, &run.ownBlend);
    if (run.ownBlend != blend) SDL_SetTextureBlendMode(texture, blend);
  } else {
    SDL_SetRenderDrawBlendMode(renderer, blend);
  }
  run_ = run;
}

// Does nothing without an open run, so draw() can call it at each change and once more at the end.
void DrawList::endRun(SDL_Renderer* renderer) {
  if (!run_) return;
  flushTriangles(renderer);
  if (run_->texture) {
    // Textures are shared: leave them as they were made.
    if (run_->ownBlend != run_->blend) SDL_SetTextureBlendMode(run_->texture, run_->ownBlend);
    // drawRectangle() tints the texture for its copy, and the tint would otherwise carry over to
    // the texture's next use.
    SDL_SetTextureColorMod(run_->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(run_->texture, 255);
  } else {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  }
  run_.reset();
}

// Needs an open run, whose texture and blend mode apply to the whole batch. An empty batch draws
// nothing and costs no SDL call.
void DrawList::flushTriangles(SDL_Renderer* renderer) {
  // An untextured run has mode none only if its vertices are all opaque, and blending an opaque
  // colour gives the same result as overwriting.
  const bool blended = run_->blend == SDL_BLENDMODE_BLEND || (ownFrame_ && run_->blend == SDL_BLENDMODE_NONE);
  if (!batchIndices_.empty() && painting_ && !run_->texture && blended) {
    SoftwareMeshPainter::paint(paintTarget(renderer, batchVertices_), batchVertices_, batchIndices_);
  } else if (!batchIndices_.empty()) {
    beforeSdlDraws(renderer, pixelsAround(batchVertices_));
    ++geometryCalls_;
    ++sdlDrawCalls_;
    SDL_RenderGeometry(renderer, sdlTexture(run_->texture), batchVertices_.data(),
                       static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                       static_cast<int>(batchIndices_.size()));
  }
  // Both arrays are emptied together, since the next command's indices are counted from the new
  // start of the batch.
  batchVertices_.clear();
  batchIndices_.clear();
}

// Inside the frame the vertices are moved in place, so pass each set through here just once, right
// before painting it.
SoftwareCanvas& DrawList::paintTarget(SDL_Renderer* renderer, std::span<SDL_Vertex> vertices) {
  if (!ownFrame_) return canvas_;
  SoftwareCanvas& canvas = frame_.paintTarget(renderer);
  toPaintTarget(vertices);
  return canvas;
}

void DrawList::toPaintTarget(std::span<SDL_Vertex> vertices) const {
  const SDL_Point offset = frame_.paintOffset();
  if (offset.x != 0 || offset.y != 0) {
    // With an offset of (100, 50), a vertex at (130, 70) moves to (30, 20).
    for (SDL_Vertex& v : vertices) v.position = {v.position.x - offset.x, v.position.y - offset.y};
  }
}

// Call this ahead of an SDL draw, so that what we painted earlier lies under it. The frame is told
// which area SDL will touch, while the scratch canvas is flushed whole.
void DrawList::beforeSdlDraws(SDL_Renderer* renderer, const SDL_Rect& area) {
  if (ownFrame_) {
    frame_.handOver(renderer, area);
  } else {
    canvas_.flush(renderer);
  }
}

void DrawList::paintQuad(SDL_Renderer* renderer, const TexturePicture& picture, SDL_Vertex* corners, bool rectangle) {
  if (ownFrame_) toPaintTarget({corners, 4});
  // This test uses only differences between corners, so moving them beforehand doesn't change the
  // choice.
  if (!rectangle || paintedAsQuad(picture, corners)) {
    SoftwareQuadPainter::paint(ownFrame_ ? frame_.paintTarget(renderer) : canvas_, picture, corners);
    return;
  }
  RectangleCopy copy = rectangleCopy(corners, picture.width, picture.height);
  // A part of the picture with nothing visible in it needs no painting at all.
  if (!trimToVisible(picture.visible, copy.flip, copy.source, copy.shown)) return;
  const bool replace = run_->blend == SDL_BLENDMODE_NONE;
  // The frame paints upright art itself: art it began with last frame may still be in it.
  if (ownFrame_) {
    frame_.paintUpright(renderer, picture, copy.source, copy.shown, copy.flip, corners[0].color, replace);
    return;
  }
  SoftwareRectanglePainter::paint(canvas_, picture, copy.source, copy.shown, copy.flip, corners[0].color, replace);
}

SDL_Texture* DrawList::sdlTexture(SDL_Texture* texture) const {
  return texture && texturePixels_ ? texturePixels_->drawable(texture) : texture;
}

void DrawList::drawRectangle(SDL_Renderer* renderer, SDL_Vertex* v) {
  // isAxisAligned() has checked that the four corners share one colour, so the first speaks for
  // the whole rectangle.
  const SDL_Color colour = v[0].color;
  // A plain fill inside our frame needs no SDL call, so the frame keeps the area and the draw is
  // not counted.
  if (!run_->texture && ownFrame_) {
    SoftwareCanvas& canvas = paintTarget(renderer, {v, 4});
    SoftwareRectanglePainter::fill(canvas, shownRectangle(v), colour, run_->blend == SDL_BLENDMODE_NONE);
    return;
  }
  const SDL_FRect target = shownRectangle(v);
  beforeSdlDraws(renderer, pixelsAround(target.x, target.y, target.x + target.w, target.y + target.h));
  if (!run_->texture) {
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRectF(renderer, &target);
    ++sdlDrawCalls_;
    return;
  }
  const SDL_Point size = TexturePixelStore::sizeOf(texturePixels_, run_->texture);
  RectangleCopy copy = rectangleCopy(v, size.x, size.y);
  const TexturePicture* picture = texturePixels_ ? texturePixels_->find(run_->texture) : nullptr;
  // Cutting off the invisible margins leaves SDL fewer pixels to copy. Without a picture the
  // visible part is unknown, and the whole source is copied.
  if (picture && !trimToVisible(picture->visible, copy.flip, copy.source, copy.shown)) return;
  SDL_SetTextureColorMod(run_->texture, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(run_->texture, colour.a);
  // SDL mirrors within the target rectangle, which is why trimToVisible() has already swapped the
  // margins for a flipped copy.
  SDL_RenderCopyExF(renderer, sdlTexture(run_->texture), &copy.source, &copy.shown, 0.0, nullptr,
                    static_cast<SDL_RendererFlip>(copy.flip));
  ++sdlDrawCalls_;
}

}  // namespace carom
