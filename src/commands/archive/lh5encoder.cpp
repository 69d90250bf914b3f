#include "commands/archive/lh5encoder.h"

#include <algorithm>
#include <cstring>
#include <queue>

namespace yura {
namespace {

constexpr int kCharBits = 9;      // CBIT
constexpr int kLengthBits = 5;    // TBIT
constexpr int kPositionBits = 4;  // PBIT

int BitLength(unsigned value) {
  int bits = 0;
  while (value != 0) {
    value >>= 1;
    ++bits;
  }
  return bits;
}

unsigned HashAt(const std::uint8_t* bytes) {
  return ((static_cast<unsigned>(bytes[0]) << 10) ^ (static_cast<unsigned>(bytes[1]) << 5) ^ bytes[2]) &
         ((1u << 15) - 1);
}

}  // namespace

THuffmanCode MakeHuffmanCode(const unsigned* frequency, int symbols) {
  THuffmanCode code;
  code.Lengths.assign(static_cast<std::size_t>(symbols), 0);
  code.Codes.assign(static_cast<std::size_t>(symbols), 0);
  std::vector<int> used;
  for (int i = 0; i < symbols; ++i)
    if (frequency[i] != 0) used.push_back(i);
  if (used.size() < 2) {
    code.Single = used.empty() ? 0 : used.front();
    return code;
  }

  // Plain Huffman: nodes 0..n-1 are the used symbols, later ones the joins.
  struct TNode {
    std::uint64_t Weight;
    int Index;
    bool operator>(const TNode& other) const {
      return Weight != other.Weight ? Weight > other.Weight : Index > other.Index;
    }
  };
  const int leaves = static_cast<int>(used.size());
  std::vector<int> parent(static_cast<std::size_t>(2 * leaves), -1);
  std::priority_queue<TNode, std::vector<TNode>, std::greater<>> queue;
  for (int i = 0; i < leaves; ++i) queue.push({frequency[used[static_cast<std::size_t>(i)]], i});
  int next = leaves;
  while (queue.size() > 1) {
    const TNode first = queue.top();
    queue.pop();
    const TNode second = queue.top();
    queue.pop();
    parent[static_cast<std::size_t>(first.Index)] = next;
    parent[static_cast<std::size_t>(second.Index)] = next;
    queue.push({first.Weight + second.Weight, next++});
  }
  std::vector<int> depth(static_cast<std::size_t>(next), 0);
  for (int node = next - 2; node >= 0; --node)
    depth[static_cast<std::size_t>(node)] = depth[static_cast<std::size_t>(parent[static_cast<std::size_t>(node)])] + 1;

  std::array<int, kMaxCodeLength + 2> count{};
  for (int i = 0; i < leaves; ++i) ++count[static_cast<std::size_t>(std::min(depth[static_cast<std::size_t>(i)], kMaxCodeLength))];
  // Lifting leaves to 16 bits over-fills the code; each round takes one leaf
  // from the deepest row and splits a shallower leaf in two, one unit less.
  std::uint64_t fill = 0;
  for (int length = 1; length <= kMaxCodeLength; ++length)
    fill += static_cast<std::uint64_t>(count[static_cast<std::size_t>(length)]) << (kMaxCodeLength - length);
  while (fill > (1u << kMaxCodeLength)) {
    --count[kMaxCodeLength];
    for (int length = kMaxCodeLength - 1; length > 0; --length) {
      if (count[static_cast<std::size_t>(length)] == 0) continue;
      --count[static_cast<std::size_t>(length)];
      count[static_cast<std::size_t>(length + 1)] += 2;
      break;
    }
    --fill;
  }

  // The most frequent symbols get the shortest codes.
  std::vector<int> byWeight = used;
  std::stable_sort(byWeight.begin(), byWeight.end(),
                   [&](int left, int right) { return frequency[left] > frequency[right]; });
  std::size_t taken = 0;
  for (int length = 1; length <= kMaxCodeLength; ++length)
    for (int k = 0; k < count[static_cast<std::size_t>(length)]; ++k)
      code.Lengths[static_cast<std::size_t>(byWeight[taken++])] = static_cast<std::uint8_t>(length);

  std::array<unsigned, kMaxCodeLength + 2> start{};
  for (int length = 1; length <= kMaxCodeLength; ++length)
    start[static_cast<std::size_t>(length + 1)] =
        (start[static_cast<std::size_t>(length)] + static_cast<unsigned>(count[static_cast<std::size_t>(length)])) << 1;
  for (int i = 0; i < symbols; ++i)
    if (code.Lengths[static_cast<std::size_t>(i)] != 0)
      code.Codes[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(start[code.Lengths[static_cast<std::size_t>(i)]]++);
  return code;
}

TLh5Encoder::TLh5Encoder(TSink sink)
    : sink_(std::move(sink)),
      window_(kBufferSize, 0),
      head_(1u << kHashBits, -1),
      previous_(kDictionarySize, -1) {
  codes_.reserve(kBlockTokens);
  positions_.reserve(kBlockTokens);
}

bool TLh5Encoder::Write(std::string_view data) {
  while (!data.empty() && !failed_) {
    if (position_ >= 2 * kDictionarySize) Slide();
    const int end = position_ + lookahead_;
    const std::size_t room = static_cast<std::size_t>(kBufferSize - end);
    const std::size_t take = std::min(room, data.size());
    std::memcpy(window_.data() + end, data.data(), take);
    lookahead_ += static_cast<int>(take);
    data.remove_prefix(take);
    Compress(false);
  }
  return !failed_;
}

bool TLh5Encoder::Finish() {
  Compress(true);
  if (!codes_.empty()) SendBlock();
  PutBits((8 - bitCount_ % 8) % 8, 0);  // pads the last byte with zero bits
  FlushBytes();
  if (!output_.empty() && !failed_) failed_ = !sink_(std::string_view(output_.data(), output_.size()));
  output_.clear();
  return !failed_;
}

void TLh5Encoder::Slide() {
  const int end = position_ + lookahead_;
  std::memmove(window_.data(), window_.data() + kDictionarySize, static_cast<std::size_t>(end - kDictionarySize));
  position_ -= kDictionarySize;
  for (int& entry : head_) entry = entry >= kDictionarySize ? entry - kDictionarySize : -1;
  for (int& entry : previous_) entry = entry >= kDictionarySize ? entry - kDictionarySize : -1;
}

void TLh5Encoder::Insert(int position) {
  if (position + kThreshold > position_ + lookahead_) return;
  int& head = head_[HashAt(window_.data() + position)];
  previous_[static_cast<std::size_t>(position & (kDictionarySize - 1))] = head;
  head = position;
}

int TLh5Encoder::FindMatch(int& distance) const {
  if (lookahead_ < kThreshold) return 0;
  const int limit = std::min(lookahead_, kMaxMatch);
  const std::uint8_t* here = window_.data() + position_;
  int best = 0;
  int candidate = head_[HashAt(here)];
  for (int chain = 0; chain < kChainLimit && candidate >= 0; ++chain) {
    if (position_ - candidate > kDictionarySize || candidate >= position_) break;
    const std::uint8_t* there = window_.data() + candidate;
    if (there[best] == here[best] && there[0] == here[0]) {
      int length = 0;
      while (length < limit && there[length] == here[length]) ++length;
      if (length > best) {
        best = length;
        distance = position_ - candidate;
        if (length == limit) break;
      }
    }
    const int older = previous_[static_cast<std::size_t>(candidate & (kDictionarySize - 1))];
    if (older >= candidate) break;  // the slot was reused by a newer position
    candidate = older;
  }
  return best;
}

void TLh5Encoder::Compress(bool final) {
  const int keep = final ? 0 : kMaxMatch;
  while (lookahead_ > keep && !failed_) {
    if (position_ >= 2 * kDictionarySize) Slide();
    int distance = 0;
    const int length = FindMatch(distance);
    if (length >= kThreshold) {
      EmitMatch(length, distance);
      for (int i = 0; i < length; ++i) Insert(position_ + i);
      position_ += length;
      lookahead_ -= length;
    } else {
      EmitLiteral(window_[static_cast<std::size_t>(position_)]);
      Insert(position_);
      ++position_;
      --lookahead_;
    }
  }
}

void TLh5Encoder::EmitLiteral(std::uint8_t byte) {
  codes_.push_back(byte);
  ++charFrequency_[byte];
  if (codes_.size() >= kBlockTokens) SendBlock();
}

void TLh5Encoder::EmitMatch(int length, int distance) {
  const auto code = static_cast<std::uint16_t>(length - kThreshold + 256);
  const auto position = static_cast<std::uint16_t>(distance - 1);
  codes_.push_back(code);
  positions_.push_back(position);
  ++charFrequency_[code];
  ++positionFrequency_[static_cast<std::size_t>(BitLength(position))];
  if (codes_.size() >= kBlockTokens) SendBlock();
}

// One block: its token count, the trees, then the tokens.
void TLh5Encoder::SendBlock() {
  const THuffmanCode chars = MakeHuffmanCode(charFrequency_.data(), kCharCodes);
  PutBits(16, static_cast<unsigned>(codes_.size()));

  THuffmanCode lengthTree;
  if (chars.IsTree()) {
    // The character lengths are coded with a tree of their own: 0 to 2 for
    // runs of unused codes, 3 + length for a used one.
    std::array<unsigned, kLengthCodes> lengthFrequency{};
    int used = kCharCodes;
    while (used > 0 && chars.Lengths[static_cast<std::size_t>(used - 1)] == 0) --used;
    for (int i = 0; i < used;) {
      const int length = chars.Lengths[static_cast<std::size_t>(i++)];
      if (length != 0) {
        ++lengthFrequency[static_cast<std::size_t>(length + 2)];
        continue;
      }
      int run = 1;
      while (i < used && chars.Lengths[static_cast<std::size_t>(i)] == 0) ++i, ++run;
      if (run <= 2) lengthFrequency[0] += static_cast<unsigned>(run);
      else if (run <= 18) ++lengthFrequency[1];
      else if (run == 19) ++lengthFrequency[0], ++lengthFrequency[1];
      else ++lengthFrequency[2];
    }
    lengthTree = MakeHuffmanCode(lengthFrequency.data(), kLengthCodes);
    if (lengthTree.IsTree()) {
      int count = kLengthCodes;
      while (count > 0 && lengthTree.Lengths[static_cast<std::size_t>(count - 1)] == 0) --count;
      PutBits(kLengthBits, static_cast<unsigned>(count));
      for (int i = 0; i < count;) {
        const int length = lengthTree.Lengths[static_cast<std::size_t>(i++)];
        if (length <= 6) PutBits(3, static_cast<unsigned>(length));
        else PutBits(length - 3, (1u << (length - 3)) - 2);
        if (i == 3) {  // after the third length, how many of the next three are 0
          while (i < 6 && lengthTree.Lengths[static_cast<std::size_t>(i)] == 0) ++i;
          PutBits(2, static_cast<unsigned>(i - 3));
        }
      }
    } else {
      PutBits(kLengthBits, 0);
      PutBits(kLengthBits, static_cast<unsigned>(lengthTree.Single));
    }
    PutBits(kCharBits, static_cast<unsigned>(used));
    auto put = [&](int symbol) {
      PutBits(lengthTree.Lengths[static_cast<std::size_t>(symbol)], lengthTree.Codes[static_cast<std::size_t>(symbol)]);
    };
    for (int i = 0; i < used;) {
      const int length = chars.Lengths[static_cast<std::size_t>(i++)];
      if (length != 0) {
        put(length + 2);
        continue;
      }
      int run = 1;
      while (i < used && chars.Lengths[static_cast<std::size_t>(i)] == 0) ++i, ++run;
      if (run <= 2) {
        for (int k = 0; k < run; ++k) put(0);
      } else if (run <= 18) {
        put(1);
        PutBits(4, static_cast<unsigned>(run - 3));
      } else if (run == 19) {
        put(0);
        put(1);
        PutBits(4, 15);
      } else {
        put(2);
        PutBits(kCharBits, static_cast<unsigned>(run - 20));
      }
    }
  } else {
    PutBits(kLengthBits, 0);
    PutBits(kLengthBits, 0);
    PutBits(kCharBits, 0);
    PutBits(kCharBits, static_cast<unsigned>(chars.Single));
  }

  const THuffmanCode positions = MakeHuffmanCode(positionFrequency_.data(), kPositionCodes);
  if (positions.IsTree()) {
    int count = kPositionCodes;
    while (count > 0 && positions.Lengths[static_cast<std::size_t>(count - 1)] == 0) --count;
    PutBits(kPositionBits, static_cast<unsigned>(count));
    for (int i = 0; i < count; ++i) {
      const int length = positions.Lengths[static_cast<std::size_t>(i)];
      if (length <= 6) PutBits(3, static_cast<unsigned>(length));
      else PutBits(length - 3, (1u << (length - 3)) - 2);
    }
  } else {
    PutBits(kPositionBits, 0);
    PutBits(kPositionBits, static_cast<unsigned>(positions.Single));
  }

  std::size_t nextPosition = 0;
  for (const std::uint16_t code : codes_) {
    PutBits(chars.Lengths[code], chars.Codes[code]);
    if (code < 256) continue;
    const unsigned position = positions_[nextPosition++];
    const int bits = BitLength(position);
    PutBits(positions.Lengths[static_cast<std::size_t>(bits)], positions.Codes[static_cast<std::size_t>(bits)]);
    if (bits > 1) PutBits(bits - 1, position & ((1u << (bits - 1)) - 1));
  }
  codes_.clear();
  positions_.clear();
  charFrequency_.fill(0);
  positionFrequency_.fill(0);
  FlushBytes();
  if (output_.size() >= 64 * 1024 && !failed_) {
    failed_ = !sink_(std::string_view(output_.data(), output_.size()));
    output_.clear();
  }
}

void TLh5Encoder::PutBits(int count, unsigned value) {
  if (count == 0) return;
  bitBuffer_ = (bitBuffer_ << count) | (value & ((1u << count) - 1));
  bitCount_ += count;
  if (bitCount_ >= 32) FlushBytes();
}

void TLh5Encoder::FlushBytes() {
  while (bitCount_ >= 8) {
    bitCount_ -= 8;
    output_.push_back(static_cast<char>((bitBuffer_ >> bitCount_) & 0xFF));
  }
  bitBuffer_ &= (std::uint64_t{1} << bitCount_) - 1;
}

}  // namespace yura
