#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/collections/ShuffleBag.h"
#include "platform/render/OwnedTexture.h"

namespace carom {

class RawImage;

// A set snapshot loaded for showing.
struct SnapshotTexture {
  OwnedTexture texture;
  int width = 0;
  int height = 0;
};

struct NamedTexture {
  std::shared_ptr<SnapshotTexture> texture;
  std::string textureID;
};

// The snapshots of level sets, each read from its file once and kept until its set is saved
// again. A set with generated rows has a ten-band snapshot; each showing takes the next band of a
// shuffle bag per set, so every band shows once before any repeats.
class LevelEditorSnapTextureLibrary {
 public:
  static constexpr int kBands = 10;
  static constexpr int kNoSnapshotHeight = 50;

  static LevelEditorSnapTextureLibrary& instance();

  std::shared_ptr<SnapshotTexture> textureForLevelSet(std::string_view setID);
  // Shows the set's snapshot (one band of it for a generated set) and returns the height it
  // needs at maxWidth; 50 without a snapshot. The image shows a texture it does not own: holder
  // keeps it alive for as long as the image shows it.
  int setTextureOnImage(RawImage& image, std::string_view setID, int maxWidth,
                        std::shared_ptr<SnapshotTexture>& holder);
  int atlasTextureIndexForSet(std::string_view setID);
  void invalidateSet(std::string_view setID) { invalidateTextureForSet(setID); }
  void invalidateTextureForSet(std::string_view setID);
  const NamedTexture* setWithName(std::string_view setID) const;
  std::shared_ptr<SnapshotTexture> textureWithName(std::string_view setID) const;
  void addNamedTexture(NamedTexture entry);
  // Forgets every image and bag (a new editor scene).
  void clear();

  std::vector<NamedTexture> textures;

 private:
  std::map<std::string, ShuffleBag<int>, std::less<>> atlasShuffleBags_;
};

}  // namespace carom
