/*
 * Turns a bundle.json and the files it names into a ContentBundle that holds the assets' bytes in
 * memory. The public readers differ in the FileSource they hand to parse, which itself knows
 * nothing of disk or network. Reading is all or nothing: the first missing file, refused name or
 * malformed entry ends it with none and a reason in the error argument.
 */
#include "engine/assets/ContentBundle.h"

#include <nlohmann/json.hpp>

#include "engine/assets/BundleName.h"
#include "platform/files/Files.h"

namespace carom {

std::shared_ptr<ContentBundle> ContentBundle::read(std::string name, const FileSource& files, std::string& error) {
  return parse(std::move(name), files, false, error);
}

std::shared_ptr<ContentBundle> ContentBundle::readPacked(std::string name, const std::vector<std::uint8_t>& document,
                                                         std::string& error) {
  // Answers for the metadata file alone, so a packed entry that names a file ends as a missing
  // asset file.
  const auto onlyTheDocument = [&](const std::string& file) -> std::optional<std::vector<std::uint8_t>> {
    if (file == kMetadataFile) return document;
    return std::nullopt;
  };
  return parse(std::move(name), onlyTheDocument, true, error);
}

std::shared_ptr<ContentBundle> ContentBundle::parse(std::string name, const FileSource& files, bool packed,
                                                    std::string& error) {
  const std::optional<std::vector<std::uint8_t>> metadata = files(kMetadataFile);
  if (!metadata) {
    error = "no " + std::string(kMetadataFile);
    return nullptr;
  }
  auto bundle = std::make_shared<ContentBundle>();
  bundle->name_ = std::move(name);
  try {
    const nlohmann::json json = nlohmann::json::parse(metadata->begin(), metadata->end());
    // Metadata without "assets" is valid and gives an empty bundle.
    const nlohmann::json& assets = json.contains("assets") ? json.at("assets") : nlohmann::json::array();
    for (const auto& entry : assets) {
      BundleAsset asset{entry.at("name").get<std::string>(), entry.at("type").get<std::string>(), {}};
      // Outside a packed document "text" is ignored and "file" is required; at() throws when it is
      // absent, and the handler below reports that.
      if (entry.contains("text") && packed) {
        const std::string text = entry.at("text").get<std::string>();
        asset.bytes.assign(text.begin(), text.end());
        bundle->assets_.push_back(std::move(asset));
        continue;
      }
      const std::string file = entry.at("file").get<std::string>();
      // "bundle.json" passes isSafe, so the metadata has to be excluded by name.
      if (!BundleName::isSafe(file) || file == kMetadataFile) {
        error = "unsafe asset file name '" + file + "'";
        return nullptr;
      }
      std::optional<std::vector<std::uint8_t>> bytes = files(file);
      if (!bytes) {
        error = "missing asset file '" + file + "'";
        return nullptr;
      }
      asset.bytes = std::move(*bytes);
      bundle->assets_.push_back(std::move(asset));
    }
  } catch (const nlohmann::json::exception& failure) {
    error = std::string("bad ") + kMetadataFile + ": " + failure.what();
    return nullptr;
  }
  return bundle;
}

std::shared_ptr<ContentBundle> ContentBundle::readFolder(std::string name, const std::filesystem::path& folder,
                                                         std::string& error) {
  return read(
      std::move(name),
      [&](const std::string& file) {
        FileError quiet;
        return Files::readBytes(folder / file, &quiet);
      },
      error);
}

void ContentBundle::unload() {
  for (BundleAsset& asset : assets_) {
    // Names and types stay, so the asset count is unchanged. clear() alone would keep the
    // capacity, hence the request to shrink.
    asset.bytes.clear();
    asset.bytes.shrink_to_fit();
  }
}

}  // namespace carom
