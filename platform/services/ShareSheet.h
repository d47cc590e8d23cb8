#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace carom {

// The device's share sheet: a header, a text, a link (may be empty) and an image file.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual void share(std::string_view header, std::string_view text, std::string_view link,
                     std::string_view imagePath) = 0;

  // The local stand-in on the desktop, unless another is installed.
  static ShareSheet& current();
  // Null restores the stand-in. The caller keeps it alive while installed.
  static void install(ShareSheet* sheet);
};

// The desktop has no share sheet: the picture stays where it was saved, and each share is logged
// with its path and kept as a line of "shares.jsonl" in the data folder.
class LocalShareSheet : public ShareSheet {
 public:
  struct Share {
    std::string header;
    std::string text;
    std::string link;
    std::string imagePath;
  };

  static LocalShareSheet& shared();
  void share(std::string_view header, std::string_view text, std::string_view link,
             std::string_view imagePath) override;
  const std::vector<Share>& shares() const { return shares_; }
  void clear() { shares_.clear(); }

 private:
  std::vector<Share> shares_;
};

}  // namespace carom
