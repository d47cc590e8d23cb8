/*
 * Rewrites standard base64 for URLs: padding is stripped, then "+" becomes "-" and "/" becomes
 * "_".
 */
#include "engine/tools/Base64Url.h"

#include "engine/storage/Base64.h"

namespace carom {

std::string Base64Url::encode(std::string_view bytes) {
  std::string text = Base64::encode(bytes);
  while (!text.empty() && text.back() == '=') text.pop_back();
  for (char& c : text) {
    if (c == '+') c = '-';
    if (c == '/') c = '_';
  }
  return text;
}

}  // namespace carom
