#include "platform/text/ShapedScript.h"

namespace carom {

ShapedScript ShapedScript::of(char32_t c) {
  if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
      (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) {
    // Arabic digits read left to right inside right-to-left text, and need no joining.
    if ((c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9)) return {};
    return {"Arab", true};
  }
  if (c >= 0x0E00 && c <= 0x0E7F) return {"Thai", false};
  if (c >= 0x0900 && c <= 0x0D7F) {
    static constexpr std::string_view kIndic[] = {"Deva", "Beng", "Guru", "Gujr", "Orya",
                                                  "Taml", "Telu", "Knda", "Mlym"};
    return {kIndic[(c - 0x0900) / 0x80], false};
  }
  return {};
}

}  // namespace carom
