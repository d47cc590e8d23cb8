#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace carom {

// The record of one save-related file, as the support report carries it.
struct SaveFileDump {
  using Clock = std::chrono::system_clock;

  SaveFileDump() = default;
  SaveFileDump(std::string filename, std::int64_t fileSize, std::string lastModifiedDate, std::string data,
               std::string readError);
  // Writes the date as "yyyy-MM-dd hh:mm:ss tt" in local time; the minimum time point gives "".
  SaveFileDump(std::string filename, std::int64_t fileSize, Clock::time_point lastModified, std::string data,
               std::string readError);

  // Base64 of the UTF-8 bytes of every text field, and back; `FileSize` stays as it is.
  void Base64EncodeData();
  void Base64DecodeData();

  std::string Filename;
  std::int64_t FileSize = 0;
  std::string LastModifiedDate;
  std::string Data;
  std::string ReadError;
};

}  // namespace carom
