#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct _RsvgHandle;

namespace carom {

// The parsed trees of the SVG documents parsed or drawn last, at most kKept of them. A parsed tree
// weighs some twenty times its text, and most documents are drawn only when their textures are
// made (one-off labels, art whose textures are cached), so the others keep only their text and
// are parsed again when next drawn. Main thread only.
class SvgTreeCache {
 public:
  static constexpr std::size_t kKept = 64;

  static SvgTreeCache& shared();

  // Takes over a tree just parsed for the document with this serial.
  void keep(std::uint64_t serial, _RsvgHandle* tree);
  // The document's tree, parsed again from its text when it was let go; nullptr when the text
  // does not parse. Valid until the next call.
  _RsvgHandle* tree(std::uint64_t serial, std::string_view text);
  // Lets the tree go, for a document that is gone.
  void forget(std::uint64_t serial);

  std::size_t size() const { return kept_.size(); }
  std::size_t parses() const { return parses_; }

 private:
  struct Entry {
    std::uint64_t serial;
    _RsvgHandle* tree;
  };

  std::vector<Entry> kept_;  // least recently used first
  std::size_t parses_ = 0;
};

}  // namespace carom
