#include "source/bracketindex.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "source/sjis.h"

namespace yura {
namespace {

// Smaller texts are scanned: their nesting cannot cost much.
constexpr std::size_t kIndexedFrom = 64 * 1024;

struct TPair {
  std::size_t Open;
  std::size_t Close;  // npos: never closed
};

struct TIndex {
  std::weak_ptr<const std::string> Text;
  const std::string* Address = nullptr;
  std::vector<TPair> Pairs;  // in the order of their "("
};

std::size_t SkipLiteral(std::string_view s, std::size_t i) {
  const char quote = s[i++];
  while (i < s.size() && s[i] != '\0') {
    if (quote == '"' && s[i] == '\\') {
      ++i;
      if (i < s.size() && s[i] != '\0') i += CharLengthAt(s, i);
    } else if (s[i] == quote) {
      if (quote == '`' && i + 1 < s.size() && s[i + 1] == '`') {
        i += 2;
        continue;
      }
      return i + 1;
    } else {
      i += CharLengthAt(s, i);
    }
  }
  return i;
}

std::vector<TPair> Build(std::string_view s) {
  std::vector<TPair> pairs;
  std::vector<std::size_t> open;  // indices into pairs
  for (std::size_t i = 0; i < s.size() && s[i] != '\0';) {
    const char c = s[i];
    if (c == '"' || c == '`') {
      i = SkipLiteral(s, i);
    } else if (c == '(') {
      open.push_back(pairs.size());
      pairs.push_back({i, std::string::npos});
      ++i;
    } else if (c == ')') {
      if (!open.empty()) {
        pairs[open.back()].Close = i;
        open.pop_back();
      }
      ++i;
    } else {
      i += CharLengthAt(s, i);
    }
  }
  return pairs;
}

// The last few large texts read; a text is known by its address while it lives.
const TIndex* IndexOf(const TText& text) {
  static std::array<TIndex, 4> indexes;
  static std::size_t next = 0;
  for (const TIndex& index : indexes)
    if (index.Address == text.get() && !index.Text.expired()) return &index;
  TIndex& index = indexes[next];
  next = (next + 1) % indexes.size();
  index.Text = text;
  index.Address = text.get();
  index.Pairs = Build(*text);
  return &index;
}

}  // namespace

std::optional<std::size_t> IndexedClosingParenthesis(const TCursor& cursor, std::size_t open) {
  // A borrowed text is owned by no one and may change at its address.
  if (cursor.Text.use_count() == 0 || cursor.Text->size() < kIndexedFrom) return std::nullopt;
  const TIndex* index = IndexOf(cursor.Text);
  const auto found = std::lower_bound(index->Pairs.begin(), index->Pairs.end(), open,
                                      [](const TPair& pair, std::size_t at) { return pair.Open < at; });
  if (found == index->Pairs.end() || found->Open != open || found->Close >= cursor.End) return std::nullopt;
  return found->Close;
}

}  // namespace yura
