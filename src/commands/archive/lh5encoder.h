// The -lh5- compressor of LZH archives: LZ77 over an 8 KiB window with
// matches of 3 to 256 bytes, the tokens of each block coded with three
// static Huffman trees (characters and lengths, positions, and the tree that
// codes the character tree's lengths), bits written from the most
// significant end.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace yura {

// A Huffman code of a block. With fewer than two symbols in use there is no
// tree: `Single` names the one symbol (0 when none is used), every length is
// 0, and the symbol costs no bits.
struct THuffmanCode {
  std::vector<std::uint8_t> Lengths;
  std::vector<std::uint16_t> Codes;
  int Single = -1;
  bool IsTree() const { return Single < 0; }
};

inline constexpr int kMaxCodeLength = 16;

// Code lengths from the frequencies, at most 16 bits (deeper leaves are
// lifted and the code kept complete), then canonical codes: shorter codes
// first, equal lengths in symbol order, as every -lh5- decoder rebuilds them.
THuffmanCode MakeHuffmanCode(const unsigned* frequency, int symbols);

class TLh5Encoder {
 public:
  // Receives the compressed bytes as they are made; returning false stops
  // the encoder (its further input is ignored).
  using TSink = std::function<bool(std::string_view bytes)>;

  explicit TLh5Encoder(TSink sink);

  // Feeds input; false once the sink has refused bytes.
  bool Write(std::string_view data);
  // Codes what is left and flushes the last bits; false when the sink refused.
  bool Finish();

  static constexpr int kDictionaryBits = 13;
  static constexpr int kDictionarySize = 1 << kDictionaryBits;
  static constexpr int kMaxMatch = 256;
  static constexpr int kThreshold = 3;
  static constexpr int kCharCodes = 255 + kMaxMatch + 2 - kThreshold;  // NC = 510
  static constexpr int kPositionCodes = kDictionaryBits + 1;             // NP = 14
  static constexpr int kLengthCodes = 19;                               // NT

 private:
  static constexpr int kBufferSize = 3 * kDictionarySize;
  static constexpr int kHashBits = 15;
  static constexpr int kChainLimit = 96;
  static constexpr std::size_t kBlockTokens = 32768;

  void Compress(bool final);
  void Slide();
  void Insert(int position);
  int FindMatch(int& distance) const;
  void EmitLiteral(std::uint8_t byte);
  void EmitMatch(int length, int distance);
  void SendBlock();
  void PutBits(int count, unsigned value);
  void FlushBytes();

  TSink sink_;
  bool failed_ = false;
  std::vector<std::uint8_t> window_;
  int position_ = 0;
  int lookahead_ = 0;
  std::vector<int> head_;
  std::vector<int> previous_;

  // The block being gathered: character or length codes, and the position
  // (distance − 1) of each length code.
  std::vector<std::uint16_t> codes_;
  std::vector<std::uint16_t> positions_;
  std::array<unsigned, kCharCodes> charFrequency_{};
  std::array<unsigned, kPositionCodes> positionFrequency_{};

  std::uint64_t bitBuffer_ = 0;
  int bitCount_ = 0;
  std::vector<char> output_;
};

}  // namespace yura
