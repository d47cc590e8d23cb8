#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace carom {

// One installed font file that fontconfig found for a family.
struct FontFace {
  std::string family;
  std::string path;
  int index = 0;
  // Bitmap-only faces (colour emoji) come in fixed sizes and are scaled after rendering; found out
  // when the face is first opened.
  mutable bool scalable = true;
  mutable bool sizeChecked = false;
  bool colour = false;
};

// Finds fonts by family through fontconfig and keeps them open per size and style. A family that
// is not installed is skipped (logged once), so a chain still works with what the machine has.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The library the canvas uses, made on first use.
  static FontLibrary& shared();

  // nullptr when no installed font has this family.
  const FontFace* face(std::string_view family);
  // The open font at a pixel size and TTF style; nullptr (logged) when SDL_ttf refuses the file.
  TTF_Font* font(const FontFace& face, int pixelSize, int style);

  // The faces to try, in order, for text in a language (ISO 639 code, "" for none): the
  // language's own fonts first, then Noto Sans, the CJK and Arabic fonts, colour emoji and DejaVu Sans.
  const std::vector<const FontFace*>& chain(std::string_view language);

 private:
  std::map<std::string, std::unique_ptr<FontFace>, std::less<>> faces_;
  std::map<std::string, std::vector<const FontFace*>, std::less<>> chains_;
  std::map<std::tuple<const FontFace*, int, int>, TTF_Font*> fonts_;
};

}  // namespace carom
