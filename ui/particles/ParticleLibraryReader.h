#pragma once

#include <filesystem>
#include <string_view>

namespace carom {

class ParticleLibrary;
class Transform;

// Reads the particle library: events naming their effect files in the content folder's
// "particles" folder,
//   {"events": [{"eventID": "UI_Fireworks", "effect": "ui_fireworks"}, ...]}
// and builds the library object under parent with one inactive template per event. An effect name
// must be a plain file name (letters, digits, "_" and "-"); a bad name, a missing or unreadable
// file is a log line and that event is left out. None (logged) when the library does not read.
class ParticleLibraryReader {
 public:
  static ParticleLibrary* read(std::string_view json, Transform* parent);
  // Reads from effectFolder instead of the content folder (tests).
  static ParticleLibrary* read(std::string_view json, Transform* parent, const std::filesystem::path& effectFolder);
};

}  // namespace carom
