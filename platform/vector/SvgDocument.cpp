/*
 * Parses SVG text with librsvg, derives a natural size and a list of fill colours from it, and
 * draws it on request into straight-alpha SDL surfaces. The document itself keeps the text and a
 * serial number; the parsed tree goes to the shared SvgTreeCache under that serial. Drawing asks
 * the cache for the tree, passing the text along, and destruction tells the cache to forget it.
 * Failures to load or draw are logged and returned as null.
 */
#include "platform/vector/SvgDocument.h"

#include <SDL.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/vector/SvgTreeCache.h"

namespace carom {
namespace {


// Cairo gives premultiplied pixels; SDL's software blending wants straight alpha.
void unpremultiply(std::uint32_t* pixels, int count) {
  for (int i = 0; i < count; ++i) {
    const std::uint32_t p = pixels[i];
    const std::uint32_t a = p >> 24;
    // Both forms are equal at full alpha, and zero alpha would divide by zero.
    if (a == 0 || a == 255) continue;
    // Adding a / 2 rounds to nearest: 64 at alpha 128 becomes 128. The cap stops a channel larger
    // than its alpha from spilling into its neighbour.
    const auto channel = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    pixels[i] = (a << 24) | (channel((p >> 16) & 0xFF) << 16) | (channel((p >> 8) & 0xFF) << 8) | channel(p & 0xFF);
  }
}

// Searches the raw text, so it finds both fill attributes and style rules, in order of appearance
// and with repeats kept. Only colours of three or six hex digits count; the lookahead rejects
// other lengths instead of taking their first digits.
std::vector<Rgba> fillsOf(std::string_view text) {
  static const std::regex fill(R"(fill\s*[:=]\s*["']?#([0-9a-fA-F]{6}|[0-9a-fA-F]{3})(?![0-9a-fA-F]))");
  std::vector<Rgba> colours;
  // The regex iterators point into this copy, so it has to outlive the loop.
  const std::string source(text);
  for (auto it = std::sregex_iterator(source.begin(), source.end(), fill); it != std::sregex_iterator(); ++it) {
    std::string hex = (*it)[1].str();
    // Short form doubles each digit: "f80" becomes "ff8800", then 0xFF8800FF with the opaque
    // alpha.
    if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    colours.push_back(Rgba::fromHex((static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16)) << 8) | 0xFF));
  }
  return colours;
}

}  // namespace

SvgDocument::SvgDocument(std::string name, RsvgHandle* tree, std::string_view text)
    : name_(std::move(name)), text_(text), fillColors_(fillsOf(text)) {
  // Counts up for each document, so a new one never meets the cache entry of an earlier one.
  static std::uint64_t lastSerial = 0;
  serial_ = ++lastSerial;
  gdouble w = 0;
  gdouble h = 0;
  // Without a size that converts to pixels, such as a width in percent, the viewBox gives the
  // size. A side that is still not positive becomes 100.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(tree, &w, &h)) {
    gboolean hasWidth = FALSE;
    gboolean hasHeight = FALSE;
    gboolean hasViewBox = FALSE;
    RsvgLength lw{};
    RsvgLength lh{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(tree, &hasWidth, &lw, &hasHeight, &lh, &hasViewBox, &viewBox);
    if (hasViewBox) {
      w = viewBox.width;
      h = viewBox.height;
    }
  }
  width_ = static_cast<float>(w > 0 ? w : 100.0);
  height_ = static_cast<float>(h > 0 ? h : 100.0);
  SvgTreeCache::shared().keep(serial_, tree);
}

// Looks only at the root element's opening tag, so the same attribute on a nested element has no
// effect. A text without a root tag counts as keeping its aspect.
bool SvgDocument::keepsAspect() const {
  const std::size_t root = text_.find("<svg");
  if (root == std::string::npos) return true;
  const std::size_t end = text_.find('>', root);
  const std::string_view tag = std::string_view(text_).substr(root, end == std::string::npos ? end : end - root);
  return tag.find("preserveAspectRatio=\"none\"") == std::string_view::npos;
}

SvgDocument::~SvgDocument() { SvgTreeCache::shared().forget(serial_); }

std::unique_ptr<SvgDocument> SvgDocument::fromText(std::string name, std::string_view svg) {
  GError* error = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), static_cast<gsize>(svg.size()), &error);
  if (!handle) {
    Log::error("[SvgDocument] \"" + name + "\" is not a usable SVG: " + (error ? error->message : "unknown error"));
    if (error) g_error_free(error);
    return nullptr;
  }
  return std::unique_ptr<SvgDocument>(new SvgDocument(std::move(name), handle, svg));
}

std::unique_ptr<SvgDocument> SvgDocument::fromFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::error("[SvgDocument] cannot read " + path.string());
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The document is named after the file without folder or extension: "icons/star.svg" becomes
  // "star".
  return fromText(path.stem().string(), text.str());
}

SDL_Surface* SvgDocument::rasterise(int width, int height) const {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    Log::error("[SvgDocument] refused to rasterise \"" + name_ + "\" at " + std::to_string(width) + "x" +
               std::to_string(height));
    return nullptr;
  }
  RsvgHandle* tree = SvgTreeCache::shared().tree(serial_, text_);
  if (!tree) {
    Log::error("[SvgDocument] \"" + name_ + "\" no longer parses");
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  SDL_LockSurface(surface);
  // Cairo draws straight into SDL's pixels, which works because both formats are native-endian
  // 32-bit ARGB. The surface must stay locked and alive until Cairo's is destroyed.
  cairo_surface_t* target = cairo_image_surface_create_for_data(static_cast<unsigned char*>(surface->pixels),
                                                                CAIRO_FORMAT_ARGB32, width, height, surface->pitch);
  cairo_t* cr = cairo_create(target);
  const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
  GError* error = nullptr;
  const bool drawn = rsvg_handle_render_document(tree, cr, &viewport, &error);
  cairo_destroy(cr);
  // Pending drawing has to reach the pixels before they are converted below.
  cairo_surface_flush(target);
  cairo_surface_destroy(target);
  if (!drawn) {
    Log::error("[SvgDocument] could not draw \"" + name_ + "\": " + (error ? error->message : "unknown error"));
    if (error) g_error_free(error);
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return nullptr;
  }
  // Goes row by row because the pitch may be larger than the width's bytes.
  for (int y = 0; y < height; ++y) {
    unpremultiply(reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch),
                  width);
  }
  SDL_UnlockSurface(surface);
  return surface;
}

}  // namespace carom
