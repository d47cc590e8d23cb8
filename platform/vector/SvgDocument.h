#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Rgba.h"

struct _RsvgHandle;
struct SDL_Surface;

namespace carom {

// One SVG document, checked and measured when made. Rasterising gives a straight-alpha ARGB8888
// surface of the asked size, the drawing scaled to fit as the document's own aspect rules say.
// Its parsed tree is held only while it is among the documents parsed or drawn last
// (SvgTreeCache); otherwise it keeps its text and is parsed again when drawn.
class SvgDocument {
 public:
  // The longest side a raster may have.
  static constexpr int kMaxSide = 4096;

  // nullptr with a log line when the text is not SVG.
  static std::unique_ptr<SvgDocument> fromText(std::string name, std::string_view svg);
  static std::unique_ptr<SvgDocument> fromFile(const std::filesystem::path& path);
  ~SvgDocument();
  SvgDocument(const SvgDocument&) = delete;
  SvgDocument& operator=(const SvgDocument&) = delete;

  const std::string& name() const { return name_; }
  // Unique over the process, so caches never mistake a new document for a freed one.
  std::uint64_t serial() const { return serial_; }
  // The document's own size in pixels (its width and height, else its view box).
  float width() const { return width_; }
  float height() const { return height_; }
  // Whether a box of another shape shows the picture at its own aspect, centred (the SVG default),
  // rather than stretched (preserveAspectRatio="none" on the root).
  bool keepsAspect() const;

  // The solid fill colours written in the document (fill="#rrggbb" or fill:#rgb), in document
  // order: what effects use for the colours of a shape they break apart.
  const std::vector<Rgba>& fillColors() const { return fillColors_; }

  // The caller owns the surface (SDL_FreeSurface); nullptr with a log line on failure.
  SDL_Surface* rasterise(int width, int height) const;

 private:
  SvgDocument(std::string name, _RsvgHandle* tree, std::string_view text);

  std::string name_;
  std::string text_;
  std::uint64_t serial_ = 0;
  float width_ = 0.0f;
  float height_ = 0.0f;
  std::vector<Rgba> fillColors_;
};

}  // namespace carom
