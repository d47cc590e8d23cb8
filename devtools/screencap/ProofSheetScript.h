#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace carom {

// One language's folder of screenshots: its code and its pictures' file names.
struct CaptureFolder {
  std::string code;
  std::vector<std::string> pictures;
};

// The shell script that joins the screenshots into proof sheets with ImageMagick's `convert`:
// each language's pictures into strips of picsPerImage + 1, then per strip position one sheet of
// every language's strip stacked (reference "N" first, English "EN" second), and per further
// language one sheet of the reference, English and that language. Run from the capture folder.
// Folder and file names reach the shell only single-quoted, so no name can run a command.
class ProofSheetScript {
 public:
  static std::string build(const std::vector<CaptureFolder>& folders, int picsPerImage);
  // The text as one shell word that the shell takes literally.
  static std::string quoted(std::string_view text);
};

}  // namespace carom
