#include "ui/text/LineReversal.h"

#include "platform/text/Utf8.h"

namespace carom {

std::string LineReversal::reversed(std::string_view text, const std::vector<int>& lineStarts) {
  if (lineStarts.size() < 2) return std::string(text);
  // Byte offset of every code point, and of the end.
  std::vector<std::size_t> offsets;
  for (std::size_t at = 0; at < text.size(); at += Utf8::decode(text, at).length) offsets.push_back(at);
  offsets.push_back(text.size());
  const auto byteAt = [&offsets](int index) {
    return offsets[std::min<std::size_t>(static_cast<std::size_t>(std::max(index, 0)), offsets.size() - 1)];
  };
  std::string out;
  out.reserve(text.size() + lineStarts.size());
  std::size_t end = text.size();
  for (std::size_t line = lineStarts.size(); line-- > 0;) {
    const std::size_t start = std::min(byteAt(lineStarts[line]), end);
    std::string_view piece = text.substr(start, end - start);
    // A line that ended at a line feed keeps only the one this adds.
    if (!piece.empty() && piece.back() == '\n') piece.remove_suffix(1);
    out.append(piece);
    if (line != 0) out.push_back('\n');
    end = start;
  }
  return out;
}

}  // namespace carom
