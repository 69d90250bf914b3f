// Entries of ARJ archives, which libarchive does not read: the headers
// (each "60 EA", a size, the basic header and its CRC-32, then extended
// headers), stored data (method 0), the Huffman-coded LZ77 of methods 1 to 3
// (a 26 KiB window, the block and tree layout of -lh5- with 17 position
// codes) and the simple codes of method 4.
#include <array>
#include <ctime>
#include <fstream>
#include <vector>

#include "commands/archive/entrysource.h"
#include "commands/archive/failure.h"
#include "commands/archive/messages.h"
#include "core/format.h"
#include "platform/codepage.h"
#include "platform/paths.h"

namespace yura {
namespace {

constexpr std::uint8_t kMark0 = 0x60, kMark1 = 0xEA;
constexpr std::size_t kMaxBasicHeader = 2600;
constexpr std::size_t kFixedHeader = 30;  // up to and including the host data
constexpr std::size_t kDictionarySize = 26624;
constexpr std::size_t kReadChunk = 64 * 1024;
constexpr std::size_t kBlockOutput = 64 * 1024;
constexpr std::uint64_t kMarkSearchLimit = 1u << 20;  // where a self-extracting prefix may end

constexpr std::uint8_t kFlagGarbled = 0x01;
constexpr std::uint8_t kFlagVolume = 0x04;
constexpr std::uint8_t kFlagContinued = 0x08;
constexpr std::uint8_t kTypeBinary = 0, kTypeText = 1, kTypeMain = 2, kTypeFolder = 3;
constexpr std::uint8_t kHostUnix = 2;

const std::array<std::uint32_t, 256>& Crc32Table() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> entries{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t value = i;
      for (int bit = 0; bit < 8; ++bit) value = (value & 1) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
      entries[i] = value;
    }
    return entries;
  }();
  return table;
}

// CRC-32 kept without its final inversion, so that it can run on.
std::uint32_t Crc32Update(std::uint32_t crc, std::string_view bytes) {
  const auto& table = Crc32Table();
  for (const char c : bytes) crc = (crc >> 8) ^ table[(crc ^ static_cast<unsigned char>(c)) & 0xFF];
  return crc;
}

std::uint32_t Le32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}
std::uint16_t Le16(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

// An MS-DOS date and time in local time, as Unix seconds.
std::int64_t FromDosTime(std::uint32_t stamp) {
  std::tm time{};
  time.tm_year = static_cast<int>((stamp >> 25) & 0x7F) + 80;
  time.tm_mon = static_cast<int>((stamp >> 21) & 0x0F) - 1;
  time.tm_mday = static_cast<int>((stamp >> 16) & 0x1F);
  time.tm_hour = static_cast<int>((stamp >> 11) & 0x1F);
  time.tm_min = static_cast<int>((stamp >> 5) & 0x3F);
  time.tm_sec = static_cast<int>(stamp & 0x1F) * 2;
  time.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&time));
}

// The bits of one entry's packed data, from the most significant end; past
// the data come zero bits, as the format's own readers give.
class TArjBits {
 public:
  TArjBits(std::ifstream& file, std::uint64_t start, std::uint64_t length)
      : file_(file), next_(start), left_(length), buffer_(kReadChunk) {}

  unsigned Take(int count) {
    while (bitCount_ < count) {
      bitBuffer_ = (bitBuffer_ << 8) | NextByte();
      bitCount_ += 8;
    }
    bitCount_ -= count;
    return static_cast<unsigned>((bitBuffer_ >> bitCount_) & ((1u << count) - 1));
  }

  // Raw bytes, for stored data; empty at the end.
  std::string_view Bytes(std::size_t most) {
    if (cursor_ == filled_) Refill();
    const std::size_t take = std::min(most, filled_ - cursor_);
    const std::string_view bytes(buffer_.data() + cursor_, take);
    cursor_ += take;
    return bytes;
  }

  std::uint64_t FilePosition() const { return next_; }

 private:
  unsigned NextByte() {
    if (cursor_ == filled_) Refill();
    return cursor_ < filled_ ? static_cast<unsigned char>(buffer_[cursor_++]) : 0u;
  }

  void Refill() {
    cursor_ = filled_ = 0;
    if (left_ == 0) return;
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(next_));
    file_.read(buffer_.data(), static_cast<std::streamsize>(std::min<std::uint64_t>(buffer_.size(), left_)));
    filled_ = static_cast<std::size_t>(std::max<std::streamsize>(file_.gcount(), 0));
    next_ += filled_;
    left_ = filled_ == 0 ? 0 : left_ - filled_;
  }

  std::ifstream& file_;
  std::uint64_t next_, left_;
  std::vector<char> buffer_;
  std::size_t cursor_ = 0, filled_ = 0;
  std::uint64_t bitBuffer_ = 0;
  int bitCount_ = 0;
};

// A canonical Huffman code read back from its lengths (at most 16 bits).
// With no lengths at all it stands for one symbol that costs no bits.
class TArjCode {
 public:
  // False when the lengths form no code.
  bool Build(const std::vector<std::uint8_t>& lengths) {
    single_ = -1;
    count_.fill(0);
    for (const std::uint8_t length : lengths) {
      if (length > 16) return false;
      ++count_[length];
    }
    count_[0] = 0;
    symbols_.clear();
    for (int length = 1; length <= 16; ++length)
      for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol)
        if (lengths[symbol] == length) symbols_.push_back(static_cast<std::uint16_t>(symbol));
    return !symbols_.empty();
  }
  void Single(int symbol) { single_ = symbol; }

  // The next symbol; -1 when the bits match no code.
  int Decode(TArjBits& bits) const {
    if (single_ >= 0) return single_;
    unsigned code = 0, first = 0, index = 0;
    for (int length = 1; length <= 16; ++length) {
      code |= bits.Take(1);
      const unsigned count = count_[static_cast<std::size_t>(length)];
      if (code - first < count) return symbols_[index + (code - first)];
      index += count;
      first = (first + count) << 1;
      code <<= 1;
    }
    return -1;
  }

 private:
  int single_ = -1;
  std::array<unsigned, 17> count_{};
  std::vector<std::uint16_t> symbols_;
};

// Decodes methods 1 to 4 into a window of 26 KiB.
class TArjDecoder {
 public:
  TArjDecoder(TArjBits& bits, int method, std::uint64_t original, std::string name)
      : bits_(bits), fast_(method == 4), original_(original), name_(std::move(name)), window_(kDictionarySize) {}

  // Appends decoded bytes to `out`, about `want` of them; nothing at the end.
  void Decode(std::string& out, std::size_t want) {
    while (produced_ < original_ && out.size() < want) {
      unsigned length = 0, distance = 0;
      if (fast_) {
        length = FastValue(0, 7);
        if (length == 0) {
          Put(static_cast<std::uint8_t>(bits_.Take(8)), out);
          continue;
        }
        length += 2;  // 1 stands for the shortest match, three bytes
        distance = FastValue(9, 13);
      } else {
        if (blockLeft_ == 0) StartBlock();
        --blockLeft_;
        const int symbol = chars_.Decode(bits_);
        if (symbol < 0) Damaged();
        if (symbol < 256) {
          Put(static_cast<std::uint8_t>(symbol), out);
          continue;
        }
        length = static_cast<unsigned>(symbol) - 256 + 3;
        const int bitsOfDistance = positions_.Decode(bits_);
        if (bitsOfDistance < 0) Damaged();
        distance = bitsOfDistance == 0 ? 0 : (1u << (bitsOfDistance - 1)) + bits_.Take(bitsOfDistance - 1);
      }
      if (distance >= kDictionarySize) Damaged();
      std::size_t from = (position_ + kDictionarySize - distance - 1) % kDictionarySize;
      for (unsigned i = 0; i < length && produced_ < original_; ++i) {
        Put(window_[from], out);
        from = (from + 1) % kDictionarySize;
      }
    }
  }

 private:
  void Put(std::uint8_t byte, std::string& out) {
    window_[position_] = byte;
    position_ = (position_ + 1) % kDictionarySize;
    out.push_back(static_cast<char>(byte));
    ++produced_;
  }

  // Method 4: up to `stop` − `start` one bits, each widening the value, then
  // the value's low bits.
  unsigned FastValue(int start, int stop) {
    unsigned plus = 0, power = 1u << start;
    int width = start;
    for (; width < stop; ++width) {
      if (bits_.Take(1) == 0) break;
      plus += power;
      power <<= 1;
    }
    return (width != 0 ? bits_.Take(width) : 0) + plus;
  }

  [[noreturn]] void Damaged() const { throw EArchiver(FormatMessage(kMsgEntryDamaged, {name_})); }

  void StartBlock() {
    blockLeft_ = bits_.Take(16);
    ReadSmallCode(19, 5, 3, lengthsCode_);
    ReadCharacterCode();
    ReadSmallCode(17, 5, -1, positions_);
  }

  // The lengths of the length code or of the position code.
  void ReadSmallCode(int symbols, int countBits, int special, TArjCode& code) {
    const int count = static_cast<int>(bits_.Take(countBits));
    if (count == 0) {
      code.Single(static_cast<int>(bits_.Take(countBits)));
      return;
    }
    if (count > symbols) Damaged();
    std::vector<std::uint8_t> lengths(static_cast<std::size_t>(symbols), 0);
    for (int i = 0; i < count;) {
      unsigned length = bits_.Take(3);
      if (length == 7)
        while (bits_.Take(1) == 1)
          if (++length > 16) Damaged();
      lengths[static_cast<std::size_t>(i++)] = static_cast<std::uint8_t>(length);
      if (i == special) {
        const int zeros = static_cast<int>(bits_.Take(2));
        if (i + zeros > symbols) Damaged();
        i += zeros;
      }
    }
    if (!code.Build(lengths)) Damaged();
  }

  void ReadCharacterCode() {
    constexpr int kCharacterCodes = 510;
    const int count = static_cast<int>(bits_.Take(9));
    if (count == 0) {
      chars_.Single(static_cast<int>(bits_.Take(9)));
      return;
    }
    if (count > kCharacterCodes) Damaged();
    std::vector<std::uint8_t> lengths(kCharacterCodes, 0);
    for (int i = 0; i < count;) {
      const int symbol = lengthsCode_.Decode(bits_);
      if (symbol < 0) Damaged();
      if (symbol > 2) {
        lengths[static_cast<std::size_t>(i++)] = static_cast<std::uint8_t>(symbol - 2);
        continue;
      }
      const int zeros = symbol == 0 ? 1 : symbol == 1 ? static_cast<int>(bits_.Take(4)) + 3 : static_cast<int>(bits_.Take(9)) + 20;
      if (i + zeros > kCharacterCodes) Damaged();
      i += zeros;
    }
    if (!chars_.Build(lengths)) Damaged();
  }

  TArjBits& bits_;
  bool fast_;
  std::uint64_t original_;
  std::string name_;
  std::vector<std::uint8_t> window_;
  std::size_t position_ = 0;
  std::uint64_t produced_ = 0;
  unsigned blockLeft_ = 0;
  TArjCode lengthsCode_, chars_, positions_;
};

class TArjSource : public TEntrySource {
 public:
  explicit TArjSource(const std::string& nativePath) : file_(nativePath, std::ios::binary) {
    if (!file_) throw EArchiver(FormatMessage(kMsgArchiveMissing, {FromNativePath(nativePath)}));
    file_.seekg(0, std::ios::end);
    fileSize_ = static_cast<std::uint64_t>(file_.tellg());
    if (!FindMainHeader()) throw EArchiver(std::string(kMsgNotArj));
  }

  bool Next(TSourceEntry& entry) override {
    for (;;) {
      std::string header;
      if (!ReadHeader(next_, header)) throw EArchiver(std::string(kMsgNotArj));
      if (header.empty()) return false;  // the end of the archive
      if (header.size() < kFixedHeader) throw EArchiver(std::string(kMsgNotArj));
      const std::size_t fixed = static_cast<unsigned char>(header[0]);
      if (fixed < kFixedHeader || fixed > header.size()) throw EArchiver(std::string(kMsgNotArj));
      const std::size_t nameEnd = header.find('\0', fixed);
      const std::string rawName = header.substr(fixed, nameEnd == std::string::npos ? std::string::npos : nameEnd - fixed);
      const auto flags = static_cast<std::uint8_t>(header[4]);
      const auto method = static_cast<std::uint8_t>(header[5]);
      const auto type = static_cast<std::uint8_t>(header[6]);
      packed_ = Le32(header, 12);
      original_ = Le32(header, 16);
      expectedCrc_ = Le32(header, 20);
      dataStart_ = next_;
      next_ += packed_;
      if (next_ > fileSize_) throw EArchiver(FormatMessage(kMsgEntryDamaged, {rawName}));
      if (type != kTypeBinary && type != kTypeText && type != kTypeFolder) continue;  // labels and comments

      entry = TSourceEntry();
      entry.Name = EntryNameUtf8(rawName);
      name_ = Utf8ToSjis(entry.Name);
      entry.Kind = type == kTypeFolder ? TSourceEntry::TKind::Folder : TSourceEntry::TKind::File;
      entry.Modified = FromDosTime(Le32(header, 8));
      entry.Size = original_;
      if (static_cast<std::uint8_t>(header[3]) == kHostUnix) entry.Executable = (Le16(header, 26) & 0111) != 0;
      if (entry.Kind == TSourceEntry::TKind::File) {
        if ((flags & kFlagGarbled) != 0) throw EArchiver(FormatMessage(kMsgEntryEncrypted, {name_}));
        if ((flags & (kFlagVolume | kFlagContinued)) != 0) throw EArchiver(FormatMessage(kMsgEntrySplit, {name_}));
        if (method > 4) throw EArchiver(FormatMessage(kMsgEntryMethod, {name_, std::to_string(method)}));
      }
      bits_ = std::make_unique<TArjBits>(file_, dataStart_, packed_);
      decoder_ = method == 0 ? nullptr : std::make_unique<TArjDecoder>(*bits_, method, original_, name_);
      produced_ = 0;
      crc_ = 0xFFFFFFFFu;
      return true;
    }
  }

  bool ReadBlock(std::string_view& block, std::uint64_t& offset) override {
    output_.clear();
    if (decoder_) {
      decoder_->Decode(output_, kBlockOutput);
    } else {
      const std::string_view raw = bits_->Bytes(static_cast<std::size_t>(std::min<std::uint64_t>(kBlockOutput, original_ - produced_)));
      output_.assign(raw);
    }
    if (output_.empty()) {
      if (produced_ != original_ || (crc_ ^ 0xFFFFFFFFu) != expectedCrc_)
        throw EArchiver(FormatMessage(kMsgEntryDamaged, {name_}));
      return false;
    }
    crc_ = Crc32Update(crc_, output_);
    offset = produced_;
    produced_ += output_.size();
    block = output_;
    return true;
  }

  std::uint64_t ArchiveBytesRead() const override { return bits_ ? bits_->FilePosition() : next_; }

 private:
  // A header at `at`: "60 EA", its size, the basic header, its CRC-32 and the
  // extended headers (skipped). An empty header marks the end. False when
  // the bytes there are no header.
  bool ReadHeader(std::uint64_t& at, std::string& header) {
    std::string start(4, '\0');
    if (!ReadAt(at, start)) return false;
    if (static_cast<unsigned char>(start[0]) != kMark0 || static_cast<unsigned char>(start[1]) != kMark1) return false;
    const std::size_t size = Le16(start, 2);
    header.clear();
    if (size == 0) return true;
    if (size > kMaxBasicHeader) return false;
    header.assign(size + 4, '\0');
    if (!ReadAt(at + 4, header)) return false;
    if ((Crc32Update(0xFFFFFFFFu, std::string_view(header).substr(0, size)) ^ 0xFFFFFFFFu) != Le32(header, size))
      return false;
    header.resize(size);
    at += 4 + size + 4;
    for (;;) {
      std::string extended(2, '\0');
      if (!ReadAt(at, extended)) return false;
      const std::uint16_t length = Le16(extended, 0);
      at += 2;
      if (length == 0) return true;
      at += length + 4u;
    }
  }

  bool ReadAt(std::uint64_t at, std::string& bytes) {
    if (at + bytes.size() > fileSize_) return false;
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(at));
    return static_cast<bool>(file_.read(bytes.data(), static_cast<std::streamsize>(bytes.size())));
  }

  // The main header begins the archive, or follows a self-extracting program.
  bool FindMainHeader() {
    std::string header;
    const std::uint64_t limit = std::min<std::uint64_t>(fileSize_, kMarkSearchLimit);
    std::string window(static_cast<std::size_t>(limit), '\0');
    if (!ReadAt(0, window)) return false;
    for (std::size_t at = 0; at + 1 < window.size(); ++at) {
      if (static_cast<unsigned char>(window[at]) != kMark0 || static_cast<unsigned char>(window[at + 1]) != kMark1)
        continue;
      std::uint64_t position = at;
      if (ReadHeader(position, header) && header.size() >= kFixedHeader &&
          static_cast<unsigned char>(header[6]) == kTypeMain) {
        next_ = position;
        return true;
      }
    }
    return false;
  }

  std::ifstream file_;
  std::uint64_t fileSize_ = 0;
  std::uint64_t next_ = 0;  // where the next header begins
  std::uint64_t dataStart_ = 0, packed_ = 0, original_ = 0, produced_ = 0;
  std::uint32_t expectedCrc_ = 0, crc_ = 0;
  std::string name_;  // script text, for messages
  std::unique_ptr<TArjBits> bits_;
  std::unique_ptr<TArjDecoder> decoder_;
  std::string output_;
};

}  // namespace

std::unique_ptr<TEntrySource> OpenArjSource(const std::string& nativePath) {
  return std::make_unique<TArjSource>(nativePath);
}

}  // namespace yura
