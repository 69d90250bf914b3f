// Writes LZH archives: level-2 headers (name and folder in extended headers,
// names in code page 932 as written by this platform's archivers), file data
// compressed with -lh5- or stored as -lh0- when that is not smaller, folders
// as -lhd- entries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace yura {

class TReplacingFile;

class TLzhWriter {
 public:
  // `compress` false stores every file as it is (-lh0-).
  // `archiveName` (script text) names the archive in messages.
  TLzhWriter(TReplacingFile& output, std::string archiveName, bool compress)
      : output_(output), archiveName_(std::move(archiveName)), compress_(compress) {}

  // `entryName`: script text, "/" between folders; a folder's name ends in "/".
  // Failures raise EArchiver.
  void AddFolder(std::string_view entryName, std::int64_t modified);
  void AddFile(std::string_view entryName, const std::string& nativePath);
  void Finish();

 private:
  void Write(std::uint64_t offset, std::string_view bytes);
  std::uint64_t StoreFile(const std::string& nativePath, std::uint64_t dataOffset, std::uint64_t& original,
                          std::uint16_t& crc);
  bool CompressFile(const std::string& nativePath, std::uint64_t dataOffset, std::uint64_t expected,
                    std::uint64_t& packed, std::uint64_t& original, std::uint16_t& crc);

  TReplacingFile& output_;
  std::string archiveName_;
  bool compress_;
  std::uint64_t offset_ = 0;
};

// The CRC-16 of LZH archives (polynomial 0xA001, reflected, starting at 0).
std::uint16_t LzhCrc16(std::uint16_t crc, std::string_view bytes);

}  // namespace yura
