#pragma once

#include <string>
#include <vector>

namespace carom {

// One spreadsheet to read: its id and the tabs to read, each by numeric tab id or by title.
struct GoogleDocUri {
  std::string name;
  std::string googleDocID;
  bool publishedDoc = false;
  std::vector<std::string> sheetIds{"0"};
};

}  // namespace carom
