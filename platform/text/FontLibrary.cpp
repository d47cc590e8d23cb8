#include "platform/text/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "platform/log/Log.h"

namespace carom {
namespace {

std::vector<std::string> familiesFor(std::string_view language) {
  std::vector<std::string> families;
  if (language == "zh" || language == "zh-Hans")
    families = {"Noto Sans CJK SC"};
  else if (language == "zh-Hant")
    families = {"Noto Sans CJK TC"};
  else if (language == "ja")
    families = {"Noto Sans CJK JP"};
  else if (language == "ko")
    families = {"Noto Sans CJK KR"};
  else if (language == "ar")
    families = {"Noto Sans Arabic"};
  else if (language == "he")
    families = {"Noto Sans Hebrew"};
  else if (language == "th")
    families = {"Noto Sans Thai"};
  // DejaVu last: it has monochrome emoji that would hide the colour ones.
  for (const char* family : {"Noto Sans", "Noto Sans CJK SC", "Noto Sans Arabic", "Noto Color Emoji", "DejaVu Sans"}) {
    if (std::find(families.begin(), families.end(), family) == families.end()) families.emplace_back(family);
  }
  return families;
}

bool sameFamily(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::unique_ptr<FontFace> lookUp(std::string_view family) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return nullptr;

  std::unique_ptr<FontFace> face;
  FcChar8* file = nullptr;
  // fontconfig always answers with something; only a face of the asked family counts.
  for (int n = 0;; ++n) {
    FcChar8* matchedFamily = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, n, &matchedFamily) != FcResultMatch) break;
    if (!sameFamily(reinterpret_cast<const char*>(matchedFamily), family)) continue;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) break;
    face = std::make_unique<FontFace>();
    face->family = std::string(family);
    face->path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &face->index);
    FcBool colour = FcFalse;
    FcPatternGetBool(match, FC_COLOR, 0, &colour);
    face->colour = colour != FcFalse;
    break;
  }
  FcPatternDestroy(match);
  return face;
}

}  // namespace

// fontconfig is never shut down: the SVG rasteriser's text layout holds its caches until exit, and
// FcFini asserts while anyone does. What fontconfig keeps is then the library's own, not a leak of ours.
#if defined(__SANITIZE_ADDRESS__)
#define CAROM_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CAROM_LEAK_CHECKED 1
#endif
#endif
#ifdef CAROM_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

FontLibrary::FontLibrary() {
  if (TTF_Init() != 0) Log::error(std::string("[FontLibrary] SDL_ttf did not start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
  TTF_Quit();
}

FontLibrary& FontLibrary::shared() {
  static FontLibrary library;
  return library;
}

const FontFace* FontLibrary::face(std::string_view family) {
  const auto found = faces_.find(family);
  if (found != faces_.end()) return found->second.get();
  auto face = lookUp(family);
  if (!face) Log::warning("[FontLibrary] font family \"" + std::string(family) + "\" is not installed");
  return faces_.emplace(std::string(family), std::move(face)).first->second.get();
}

TTF_Font* FontLibrary::font(const FontFace& face, int pixelSize, int style) {
  // Fixed-size faces have one strike whatever the size; keep one open font for them.
  const int size = face.scalable ? std::max(1, pixelSize) : 0;
  const auto key = std::make_tuple(&face, size, style);
  const auto found = fonts_.find(key);
  if (found != fonts_.end()) return found->second;
  TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), face.scalable ? size : 1, face.index);
  if (font && face.scalable && !face.sizeChecked) {
    // A bitmap-only face (colour emoji) ignores the size and gives its one strike; fontconfig calls
    // such faces scalable, so whether the height follows the size is the test.
    face.sizeChecked = true;
    const int height = TTF_FontHeight(font);
    TTF_SetFontSize(font, size * 2 + 8);
    face.scalable = TTF_FontHeight(font) != height;
    TTF_SetFontSize(font, size);
    if (!face.scalable) {
      TTF_SetFontStyle(font, style);
      fonts_.emplace(std::make_tuple(&face, 0, style), font);
      return font;
    }
  }
  if (font) {
    TTF_SetFontStyle(font, style);
  } else {
    Log::error("[FontLibrary] cannot open " + face.path + ": " + TTF_GetError());
  }
  fonts_.emplace(key, font);
  return font;
}

const std::vector<const FontFace*>& FontLibrary::chain(std::string_view language) {
  const auto found = chains_.find(language);
  if (found != chains_.end()) return found->second;
  std::vector<const FontFace*> faces;
  for (const std::string& family : familiesFor(language)) {
    if (const FontFace* f = face(family)) faces.push_back(f);
  }
  if (faces.empty()) Log::error("[FontLibrary] no font at all for language \"" + std::string(language) + "\"");
  return chains_.emplace(std::string(language), std::move(faces)).first->second;
}

}  // namespace carom
