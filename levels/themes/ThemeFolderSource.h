#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/themes/ThemeContentSource.h"

namespace carom {

// Reads the tilesets and themes from "themes.json" in a content folder, with SVG art files named
// relative to it. Stands in for the bundle-backed proxies until those carry the theme assets.
// Answers at once.
class ThemeFolderSource : public ThemeContentSource {
 public:
  explicit ThemeFolderSource(std::filesystem::path folder);

  void loadTilesets(std::function<void(std::optional<Tilesets>)> completion) override;
  std::vector<std::string> themeNames() override;
  void loadTheme(std::string_view name, std::function<void(std::shared_ptr<PlayfieldTheme>)> completion) override;
  std::shared_ptr<PlayfieldTheme> defaultTheme() override;

 private:
  // The catalogue, read once; none (logged) when missing or broken.
  const nlohmann::json* catalogue();
  std::optional<Tilesets> readTilesets();
  std::shared_ptr<const TileArt> art(const nlohmann::json& entry, const char* field);
  std::shared_ptr<PlayfieldTheme> themeFrom(const std::string& name, const nlohmann::json& entry);

  std::filesystem::path folder_;
  std::optional<nlohmann::json> catalogue_;
  bool catalogueRead_ = false;
  std::shared_ptr<PlayfieldTheme> defaultTheme_;
};

}  // namespace carom
