/*
 * Supplies set snapshots to images from one shared cache. setTextureOnImage asks
 * textureForLevelSet, which answers from memory or decodes the file, then picks the whole picture
 * or one band of it and works out the display height. IDs match without regard to ASCII case, in
 * both the cache and the shuffle bags. Textures are shared pointers, so dropping a cache entry
 * does not take the picture from an image whose holder still has it.
 */
#include "editor/snapshots/LevelEditorSnapTextureLibrary.h"

#include <algorithm>

#include "editor/controller/LevelEditorController.h"
#include "editor/snapshots/LevelEditorSnapshotRect.h"
#include "engine/text/AsciiCase.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "platform/canvas/RawImage.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "platform/net/DownloadedTexture.h"
#include "platform/render/Rgba.h"

namespace carom {
namespace {

bool sameID(std::string_view a, std::string_view b) { return AsciiCase::toLower(a) == AsciiCase::toLower(b); }

// Without an editor or its factory the answer is false, and the snapshot is then shown whole.
bool hasGeneratedRows(std::string_view setID) {
  LevelEditorController* editor = LevelEditorController::current();
  ProceduralLevelFactory* board = editor ? editor->factory.get() : nullptr;
  return board != nullptr && board->levelSetHasProceduralContent(setID);
}

}  // namespace

LevelEditorSnapTextureLibrary& LevelEditorSnapTextureLibrary::instance() {
  static LevelEditorSnapTextureLibrary library;
  return library;
}

// The pointer leads into the textures vector, so adding or erasing entries can invalidate it; use
// it at once.
const NamedTexture* LevelEditorSnapTextureLibrary::setWithName(std::string_view setID) const {
  const auto found = std::find_if(textures.begin(), textures.end(),
                                  [setID](const NamedTexture& entry) { return sameID(entry.textureID, setID); });
  return found == textures.end() ? nullptr : &*found;
}

std::shared_ptr<SnapshotTexture> LevelEditorSnapTextureLibrary::textureWithName(std::string_view setID) const {
  const NamedTexture* entry = setWithName(setID);
  return entry ? entry->texture : nullptr;
}

void LevelEditorSnapTextureLibrary::addNamedTexture(NamedTexture entry) { textures.push_back(std::move(entry)); }

std::shared_ptr<SnapshotTexture> LevelEditorSnapTextureLibrary::textureForLevelSet(std::string_view setID) {
  if (auto cached = textureWithName(setID)) return cached;
  const auto path = LevelEditorSnapshotRect::levelSetSnapshotPath(setID);
  // Failures are not cached: a missing or undecodable file gives null now and is tried again at
  // the next call.
  if (!path || !Files::exists(*path)) return nullptr;
  const auto bytes = Files::readBytes(*path);
  const auto decoded = bytes ? DownloadedTexture::decode(*bytes) : std::nullopt;
  if (!decoded) return nullptr;
  auto image = std::make_shared<SnapshotTexture>();
  image->width = decoded->width;
  image->height = decoded->height;
  image->texture.assign(PixelBuffer{decoded->width, decoded->height, decoded->rgba});
  addNamedTexture({image, std::string(setID)});
  return image;
}

int LevelEditorSnapTextureLibrary::atlasTextureIndexForSet(std::string_view setID) {
  const std::string key = AsciiCase::toLower(setID);
  // The bag is made at the first request for a set and kept, so successive previews of that set
  // draw from the same sequence.
  auto bag = atlasShuffleBags_.find(key);
  if (bag == atlasShuffleBags_.end()) {
    ShuffleBag<int> bands;
    for (int band = 0; band < kBands; ++band) bands.Add(band);
    bag = atlasShuffleBags_.emplace(key, std::move(bands)).first;
  }
  return bag->second.Next();
}

int LevelEditorSnapTextureLibrary::setTextureOnImage(RawImage& image, std::string_view setID, int maxWidth,
                                                     std::shared_ptr<SnapshotTexture>& holder) {
  const std::shared_ptr<SnapshotTexture> snapshot = textureForLevelSet(setID);
  holder = snapshot;
  image.texture = snapshot ? snapshot->texture.get() : nullptr;
  // The width check also guards the divisions below.
  if (!snapshot || snapshot->width <= 0) return kNoSnapshotHeight;
  image.setEnabled(true);
  image.color = Rgba::white();
  if (hasGeneratedRows(setID)) {
    const int band = atlasTextureIndexForSet(setID);
    image.uvRect = {0.0f, 0.1f * static_cast<float>(band), 1.0f, 0.1f};
    // A 200 by 1000 snapshot has bands 100 high; at maxWidth 420 that gives 100 / 200 * 420 = 210.
    // Band 3 starts at 0.3 of the texture. The 0.1 steps must agree with kBands.
    return static_cast<int>(static_cast<float>(snapshot->height / kBands) / static_cast<float>(snapshot->width) *
                            static_cast<float>(maxWidth));
  }
  image.uvRect = {0.0f, 0.0f, 1.0f, 1.0f};
  return static_cast<int>(static_cast<float>(snapshot->height) / static_cast<float>(snapshot->width) *
                          static_cast<float>(maxWidth));
}

void LevelEditorSnapTextureLibrary::invalidateTextureForSet(std::string_view setID) {
  // The set's shuffle bag is kept, so its band order carries on with the newly read picture.
  std::erase_if(textures, [setID](const NamedTexture& entry) { return sameID(entry.textureID, setID); });
}

void LevelEditorSnapTextureLibrary::clear() {
  textures.clear();
  atlasShuffleBags_.clear();
}

}  // namespace carom
