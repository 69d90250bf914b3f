#include "commands/archive/lzhwriter.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <vector>

#include "commands/archive/failure.h"
#include "commands/archive/filetimes.h"
#include "commands/archive/lh5encoder.h"
#include "commands/archive/messages.h"
#include "core/format.h"
#include "platform/fileops.h"
#include "platform/paths.h"

namespace yura {
namespace {

constexpr std::size_t kFixedHeaderSize = 24;  // up to the OS identifier
constexpr char kOsIdentifier = 'M';           // written by the platform's own archivers
// In level-2 headers the byte after the time is reserved and always 0x20;
// the file's attributes go into an extended header.
constexpr std::uint8_t kReservedByte = 0x20;
constexpr std::uint16_t kAttributeArchive = 0x20;
constexpr std::uint16_t kAttributeFolder = 0x10;
constexpr std::uint8_t kExtendedCommon = 0x00;    // the header's CRC
constexpr std::uint8_t kExtendedFileName = 0x01;
constexpr std::uint8_t kExtendedFolderName = 0x02;  // 0xFF between and after the folders
constexpr std::uint8_t kExtendedAttribute = 0x40;   // MS-DOS attributes
constexpr std::size_t kReadChunk = 256 * 1024;

const std::array<std::uint16_t, 256>& CrcTable() {
  static const std::array<std::uint16_t, 256> table = [] {
    std::array<std::uint16_t, 256> entries{};
    for (unsigned i = 0; i < 256; ++i) {
      unsigned value = i;
      for (int bit = 0; bit < 8; ++bit) value = (value & 1) ? (value >> 1) ^ 0xA001u : value >> 1;
      entries[i] = static_cast<std::uint16_t>(value);
    }
    return entries;
  }();
  return table;
}

void PutLittle(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void SetLittle(std::string& out, std::size_t at, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct THeaderFields {
  std::string_view Method;
  std::uint64_t Packed = 0;
  std::uint64_t Original = 0;
  std::int64_t Modified = 0;
  std::uint16_t Attribute = kAttributeArchive;
  std::uint16_t DataCrc = 0;
  std::string FileName;
  std::string FolderName;  // with 0xFF separators, empty for the top folder
};

void PutExtended(std::string& header, std::uint8_t type, std::string_view data) {
  // Each extended header is its type, its data and the size of the next one;
  // the size field before it counts all three.
  SetLittle(header, header.size() - 2, 3 + data.size(), 2);
  header.push_back(static_cast<char>(type));
  header.append(data);
  PutLittle(header, 0, 2);
}

std::string BuildHeader(const THeaderFields& fields) {
  std::string header;
  PutLittle(header, 0, 2);  // total size, set below
  header.append(fields.Method);
  PutLittle(header, fields.Packed, 4);
  PutLittle(header, fields.Original, 4);
  PutLittle(header, static_cast<std::uint64_t>(fields.Modified) & 0xFFFFFFFFu, 4);
  header.push_back(static_cast<char>(kReservedByte));
  header.push_back(2);  // header level
  PutLittle(header, fields.DataCrc, 2);
  header.push_back(kOsIdentifier);
  PutLittle(header, 0, 2);  // size of the first extended header
  PutExtended(header, kExtendedCommon, std::string(2, '\0'));
  const std::size_t crcAt = header.size() - 4;
  if (!fields.FileName.empty()) PutExtended(header, kExtendedFileName, fields.FileName);
  if (!fields.FolderName.empty()) PutExtended(header, kExtendedFolderName, fields.FolderName);
  std::string attribute;
  PutLittle(attribute, fields.Attribute, 2);
  PutExtended(header, kExtendedAttribute, attribute);
  // A total size whose low byte is 0 would read as the end of the archive.
  if (((header.size()) & 0xFF) == 0) header.push_back('\0');
  SetLittle(header, 0, header.size(), 2);
  SetLittle(header, crcAt, LzhCrc16(0, header), 2);
  return header;
}

// "a/b/c.txt" -> folder "a\xFFb\xFF", file "c.txt". "/" is never the second
// byte of a character, so the name can be cut byte by byte.
void SplitEntryName(std::string_view entryName, THeaderFields& fields) {
  const std::size_t slash = entryName.rfind('/');
  const std::string_view folder = slash == std::string_view::npos ? std::string_view() : entryName.substr(0, slash + 1);
  fields.FileName.assign(entryName.substr(folder.size()));
  fields.FolderName.assign(folder);
  for (char& c : fields.FolderName)
    if (c == '/') c = static_cast<char>(0xFF);
}

[[noreturn]] void FailReading(const std::string& nativePath) {
  throw EArchiver(FormatMessage(kMsgCannotRead, {FromNativePath(nativePath)}));
}

// Hands the file to `take` chunk by chunk; `length` counts the bytes taken
// before the current chunk, `crc` covers them and the current chunk. False
// when `take` stopped early.
template <typename TTake>
bool ReadInChunks(const std::string& nativePath, std::uint64_t& length, std::uint16_t& crc, TTake take) {
  std::ifstream in(nativePath, std::ios::binary);
  if (!in) FailReading(nativePath);
  length = 0;
  crc = 0;
  std::vector<char> buffer(kReadChunk);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0) break;
    const std::string_view chunk(buffer.data(), got);
    crc = LzhCrc16(crc, chunk);
    if (!take(chunk)) return false;
    length += got;
  }
  if (in.bad()) FailReading(nativePath);
  return true;
}

}  // namespace

std::uint16_t LzhCrc16(std::uint16_t crc, std::string_view bytes) {
  const auto& table = CrcTable();
  for (const char c : bytes) crc = static_cast<std::uint16_t>((crc >> 8) ^ table[(crc ^ static_cast<unsigned char>(c)) & 0xFF]);
  return crc;
}

void TLzhWriter::Write(std::uint64_t offset, std::string_view bytes) {
  if (!output_.WriteAt(offset, bytes)) throw EArchiver(FormatMessage(kMsgCannotWrite, {archiveName_}) + LastErrorText());
}

void TLzhWriter::AddFolder(std::string_view entryName, std::int64_t modified) {
  THeaderFields fields;
  fields.Method = "-lhd-";
  fields.Modified = modified;
  fields.Attribute = kAttributeFolder;
  std::string_view folder = entryName;
  while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
  SplitEntryName(std::string(folder) + "/", fields);
  const std::string header = BuildHeader(fields);
  Write(offset_, header);
  offset_ += header.size();
}

void TLzhWriter::AddFile(std::string_view entryName, const std::string& nativePath) {
  std::error_code error;
  const std::uint64_t expected = std::filesystem::file_size(nativePath, error);
  if (error) FailReading(nativePath);
  if (expected > 0xFFFFFFFFu) throw EArchiver(FormatMessage(kMsgLzhFileTooLarge, {FromNativePath(nativePath)}));

  THeaderFields fields;
  fields.Modified = ModificationTime(nativePath).value_or(0);
  SplitEntryName(entryName, fields);
  fields.Method = "-lh0-";
  const std::size_t headerSize = BuildHeader(fields).size();
  const std::uint64_t headerOffset = offset_;
  const std::uint64_t dataOffset = headerOffset + headerSize;

  std::uint64_t packed = 0;
  if (compress_ && expected > 0 &&
      CompressFile(nativePath, dataOffset, expected, packed, fields.Original, fields.DataCrc)) {
    fields.Method = "-lh5-";
  } else {
    packed = StoreFile(nativePath, dataOffset, fields.Original, fields.DataCrc);
    fields.Method = "-lh0-";
  }
  if (fields.Original > 0xFFFFFFFFu || packed > 0xFFFFFFFFu)
    throw EArchiver(FormatMessage(kMsgLzhFileTooLarge, {FromNativePath(nativePath)}));
  fields.Packed = packed;
  Write(headerOffset, BuildHeader(fields));
  offset_ = dataOffset + packed;
}

// Compresses into the archive while the result stays smaller than the file;
// false as soon as it would not, having written no more bytes than the file
// holds, so that storing it instead overwrites them all.
bool TLzhWriter::CompressFile(const std::string& nativePath, std::uint64_t dataOffset, std::uint64_t expected,
                              std::uint64_t& packed, std::uint64_t& original, std::uint16_t& crc) {
  packed = 0;
  bool tooLarge = false;
  TLh5Encoder encoder([&](std::string_view bytes) {
    if (packed + bytes.size() >= expected) {
      tooLarge = true;
      return false;
    }
    Write(dataOffset + packed, bytes);
    packed += bytes.size();
    return true;
  });
  const bool complete = ReadInChunks(nativePath, original, crc, [&](std::string_view chunk) { return encoder.Write(chunk); });
  return complete && encoder.Finish() && !tooLarge;
}

std::uint64_t TLzhWriter::StoreFile(const std::string& nativePath, std::uint64_t dataOffset, std::uint64_t& original,
                                    std::uint16_t& crc) {
  ReadInChunks(nativePath, original, crc, [&](std::string_view chunk) {
    Write(dataOffset + original, chunk);
    return true;
  });
  return original;
}

void TLzhWriter::Finish() {
  Write(offset_, std::string_view("\0", 1));
  ++offset_;
}

}  // namespace yura
