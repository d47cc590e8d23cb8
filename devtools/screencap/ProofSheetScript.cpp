/*
 * Builds the text of a shell script in three stages and runs nothing itself. The first moves each
 * language's pictures into "originals" and joins them into strips; the other two read those
 * strips, so the order of the stages matters. Names of strips come from one helper, which keeps
 * the stage that writes them and the stages that read them in step.
 */
#include "devtools/screencap/ProofSheetScript.h"

#include <fmt/format.h>

#include <algorithm>

namespace carom {
namespace {

// Also the folder forceCapture uses when there is no LocalizationController.
constexpr const char* kReference = "N";
constexpr const char* kEnglish = "EN";

// Folder and file are joined before quoting, so the shell sees one word.
std::string path(std::string_view folder, std::string_view file) {
  return ProofSheetScript::quoted(std::string(folder) + "/" + std::string(file));
}

std::string strip(std::string_view code, std::size_t index) {
  return path(code, fmt::format("{}_{}.png", code, index));
}

// The reference first, English second, then the others as listed; a code without a folder has no
// strips to stack and stays out.
std::vector<std::string> sheetOrder(const std::vector<CaptureFolder>& folders) {
  std::vector<std::string> order;
  for (const char* front : {kReference, kEnglish}) {
    const auto has = [front](const CaptureFolder& folder) { return folder.code == front; };
    if (std::any_of(folders.begin(), folders.end(), has)) order.emplace_back(front);
  }
  for (const CaptureFolder& folder : folders) {
    // The two codes placed above are skipped, or they would be stacked twice.
    if (folder.code != kReference && folder.code != kEnglish) order.push_back(folder.code);
  }
  return order;
}

}  // namespace

std::string ProofSheetScript::quoted(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'') {
      // Nothing can be escaped within single quotes, so the quote is closed, an escaped one
      // written and a new one opened: it's becomes 'it'\''s'.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

std::string ProofSheetScript::build(const std::vector<CaptureFolder>& folders, int picsPerImage) {
  // A negative count is taken as 0, so a strip holds at least one picture and the divisions below
  // cannot be by zero.
  const std::size_t stripLength = static_cast<std::size_t>(std::max(0, picsPerImage)) + 1;
  std::string script = "#!/bin/bash\nset -x\n";
  std::size_t strips = 0;
  for (std::size_t a = 0; a < folders.size(); ++a) {
    const CaptureFolder& folder = folders[a];
    const std::string originals = folder.code + "/originals";
    script += "mkdir -p -- " + quoted(originals) + "\n";
    // The star stays outside the quotes, where the shell still expands it, and "--" keeps a name
    // that starts with a dash from being read as an option.
    script += "mv -- " + quoted(folder.code) + "/*.png " + quoted(originals + "/") + "\n";
    // Rounds up: 10 pictures in strips of 4 give (10 + 3) / 4 = 3 strips, of 4, 4 and 2.
    strips = (folder.pictures.size() + stripLength - 1) / stripLength;
    for (std::size_t k = 0; k < strips; ++k) {
      std::string line = "convert";
      const std::size_t end = std::min(folder.pictures.size(), (k + 1) * stripLength);
      for (std::size_t i = k * stripLength; i < end; ++i) line += " " + path(originals, folder.pictures[i]);
      // In ImageMagick "+append" sets pictures side by side and "-append" puts them one below the
      // other.
      script += line + " +append " + strip(folder.code, k) + "\n";
    }
    if (folder.pictures.size() % stripLength != 0) script += fmt::format("echo '1/3 [{} out of {}]'\n", a, folders.size());
  }
  const std::vector<std::string> order = sheetOrder(folders);
  for (std::size_t i = 0; i < strips; ++i) {
    std::string line = "convert";
    for (const std::string& code : order) line += " " + strip(code, i);
    script += line + fmt::format(" -append proof_{}.png\necho '2/3 [{} out of {}]'\n", i, i, strips);
  }
  // The comparison sheets need the reference, English and at least one more language; without them
  // this stage is left out. For "DE" the first is "DE/proof_DE_0.png".
  if (order.size() >= 3 && order[0] == kReference && order[1] == kEnglish) {
    for (std::size_t p = 2; p < order.size(); ++p) {
      const std::string& code = order[p];
      for (std::size_t j = 0; j < strips; ++j) {
        script += "convert " + strip(kReference, j) + " " + strip(kEnglish, j) + " " + strip(code, j) + " -append " +
                  path(code, fmt::format("proof_{}_{}.png", code, j)) + "\n";
      }
      script += fmt::format("echo '3/3 [{} out of {}]'\n", p, order.size());
    }
  }
  return script;
}

}  // namespace carom
