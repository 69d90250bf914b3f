#include "source/scanner.h"

#include <charconv>
#include <cstdint>

#include "source/bracketindex.h"
#include "source/sjis.h"

namespace yura {
namespace {

std::string_view Slice(const TCursor& cursor, std::size_t from, std::size_t to) {
  return std::string_view(*cursor.Text).substr(from, to - from);
}

// The bytes a cursor may read: its text up to its end, where a zero byte ends
// it as well. Every scan below stops where the cursor's own reading stops.
struct TBounded {
  const char* P;
  std::size_t End;
  explicit TBounded(const TCursor& cursor) : P(cursor.Text->c_str()), End(cursor.End) {}
  unsigned char At(std::size_t i) const { return i < End ? static_cast<unsigned char>(P[i]) : 0; }
  // A lead byte before the end stands alone.
  std::size_t CharLength(std::size_t i) const { return IsLeadByte(At(i)) && At(i + 1) != 0 ? 2 : 1; }
};

// Index just after the double-quote or backquote literal that starts at `i`.
// When the literal is not closed, `closed` is false and the index is that of
// the end.
std::size_t SkipLiteral(const TBounded& t, std::size_t i, bool& closed) {
  const unsigned char quote = t.At(i++);
  closed = false;
  while (t.At(i) != 0) {
    if (quote == '"' && t.At(i) == '\\') {
      ++i;
      if (t.At(i) != 0) i += t.CharLength(i);
    } else if (t.At(i) == quote) {
      if (quote == '`' && t.At(i + 1) == '`') {
        i += 2;
        continue;
      }
      closed = true;
      return i + 1;
    } else {
      i += t.CharLength(i);
    }
  }
  return i;
}

std::size_t SkipLiteral(const TBounded& t, std::size_t i) {
  bool closed;
  return SkipLiteral(t, i, closed);
}

}  // namespace

void SkipSeparators(TCursor& cursor) {
  while (kSeparators.Has(cursor.Peek())) ++cursor.Pos;
}

void SkipBlanks(TCursor& cursor) {
  while (kBlanks.Has(cursor.Peek())) ++cursor.Pos;
}

std::string_view ReadWord(TCursor& cursor) {
  SkipBlanks(cursor);
  const TBounded t(cursor);
  const std::size_t start = cursor.Pos;
  std::size_t i = start;
  for (;;) {
    const unsigned char b = t.At(i);
    if (b == 0) break;
    if (IsLeadByte(b) && t.At(i + 1) != 0) {
      i += 2;
      continue;
    }
    if (kWordDelimiters.Has(b)) break;
    ++i;
  }
  cursor.Pos = i;
  return Slice(cursor, start, i);
}

std::string ReadNumber(TCursor& cursor) {
  SkipSeparators(cursor);
  std::string result;
  if (cursor.Peek() == '+' || cursor.Peek() == '-') {
    result += static_cast<char>(cursor.Peek());
    ++cursor.Pos;
  }
  if (cursor.Peek() == '$') {
    ++cursor.Pos;
    const std::size_t start = cursor.Pos;
    while (IsHexDigit(cursor.Peek())) ++cursor.Pos;
    std::string_view digits = Slice(cursor, start, cursor.Pos);
    while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);
    std::uint32_t value = 0;
    if (!digits.empty() && digits.size() <= 8) std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    result += std::to_string(static_cast<std::int32_t>(value));  // a 32-bit value, as the language reads $FFFFFFFF
    return result;
  }
  const std::size_t start = cursor.Pos;
  if (IsDigit(cursor.Peek()) || cursor.Peek() == '.') {
    while (IsDigit(cursor.Peek())) ++cursor.Pos;
    if (cursor.Peek() == '.' && IsDigit(cursor.Peek(1))) {
      ++cursor.Pos;
      while (IsDigit(cursor.Peek())) ++cursor.Pos;
      if (cursor.Peek() == 'E' || cursor.Peek() == 'e') {
        std::size_t k = 1;
        if (cursor.Peek(k) == '+' || cursor.Peek(k) == '-') ++k;
        if (IsDigit(cursor.Peek(k))) {
          cursor.Pos += k;
          while (IsDigit(cursor.Peek())) ++cursor.Pos;
        }
      }
    }
  }
  result += Slice(cursor, start, cursor.Pos);
  return result;
}

std::string_view ReadStringLiteral(TCursor& cursor, long maxLength) {
  SkipSeparators(cursor);
  const unsigned char quote = cursor.Peek();
  if (quote != '"' && quote != '`') return {};
  const TBounded t(cursor);
  const std::size_t start = cursor.Pos;
  bool closed;
  std::size_t end = SkipLiteral(t, start, closed);
  if (maxLength >= 0 && end - start > static_cast<std::size_t>(maxLength)) {
    end = start + static_cast<std::size_t>(maxLength);
  } else if (!closed) {
    throw EScanError(std::string(quote == '"' ? kMsgDoubleQuoteUnclosed : kMsgBackquoteUnclosed));
  }
  cursor.Pos = end;
  return Slice(cursor, start, end);
}

std::string_view ReadParenthesized(TCursor& cursor) {
  SkipSeparators(cursor);
  if (cursor.Peek() != '(') return {};
  const std::size_t contentStart = cursor.Pos + 1;
  if (const auto close = IndexedClosingParenthesis(cursor, cursor.Pos)) {
    cursor.Pos = *close + 1;
    return Slice(cursor, contentStart, *close);
  }
  const TBounded t(cursor);
  std::size_t i = contentStart;
  int depth = 1;
  for (;;) {
    const unsigned char b = t.At(i);
    if (b == 0) {
      cursor.Pos = contentStart;
      throw EScanError(std::string(kMsgParenthesisUnclosed));
    }
    if (b == '"' || b == '`') {
      i = SkipLiteral(t, i);
    } else if (b == '(') {
      ++depth, ++i;
    } else if (b == ')') {
      if (--depth == 0) {
        cursor.Pos = i + 1;
        return Slice(cursor, contentStart, i);
      }
      ++i;
    } else {
      i += t.CharLength(i);
    }
  }
}

std::string_view ReadUntilChar(const TByteSet& set, TCursor& cursor) {
  const TBounded t(cursor);
  const std::size_t start = cursor.Pos;
  std::size_t i = start;
  while (t.At(i) != 0) {
    if (IsLeadByte(t.At(i)) && t.At(i + 1) != 0) {
      i += 2;
      continue;
    }
    if (set.Has(t.At(i))) {
      cursor.Pos = i + 1;
      return Slice(cursor, start, i);
    }
    ++i;
  }
  cursor.Pos = i;
  return Slice(cursor, start, i);
}

std::string_view ReadUntilEscaped(std::string_view delimiter, TCursor& cursor, char escape) {
  const std::string_view rest = cursor.Rest();
  const std::size_t start = cursor.Pos;
  for (std::size_t i = 0; i < rest.size();) {
    if (!delimiter.empty() && rest.substr(i).starts_with(delimiter)) {
      cursor.Pos = start + i + delimiter.size();
      return Slice(cursor, start, start + i);
    }
    if (escape != '\0' && rest[i] == escape && i + 1 < rest.size()) {
      i += 1 + CharLengthAt(rest, i + 1);
      continue;
    }
    i += CharLengthAt(rest, i);
  }
  cursor.Pos = start + rest.size();
  return Slice(cursor, start, cursor.Pos);
}

std::string_view ReadUntil(std::string_view delimiter, TCursor& cursor) {
  return ReadUntilEscaped(delimiter, cursor, '\0');
}

std::string_view ReadChar(TCursor& cursor) {
  if (cursor.AtEnd()) return {};
  const std::size_t start = cursor.Pos;
  cursor.Pos += cursor.CharLength();
  return Slice(cursor, start, cursor.Pos);
}

std::string_view ReadBalancedUntil(const TByteSet& stops, TCursor& cursor) {
  const TBounded t(cursor);
  const std::size_t start = cursor.Pos;
  std::size_t i = start;
  while (t.At(i) != 0 && !stops.Has(t.At(i))) {
    if (t.At(i) == '"' || t.At(i) == '`') {
      i = SkipLiteral(t, i);
    } else if (t.At(i) == '(') {
      TCursor inner(cursor.Text, i, cursor.End);
      ReadParenthesized(inner);
      i = inner.Pos;
    } else {
      i += t.CharLength(i);
    }
  }
  cursor.Pos = i;
  return Slice(cursor, start, i);
}

std::string RightBytes(std::string_view s, std::size_t n) {
  return std::string(n >= s.size() ? s : s.substr(s.size() - n));
}

std::string QuoteValue(std::string_view value) {
  std::string out;
  out.reserve(value.size() + 2);
  out += '`';
  for (std::size_t i = 0; i < value.size();) {
    const std::size_t length = CharLengthAt(value, i);
    if (length == 1 && IsLeadByte(value[i])) {
      // A lone lead byte, which only the last byte can be, would take the
      // closing backquote as its second byte: it travels in front of the
      // quotes, behind a mark.
      static constexpr char kDigits[] = "0123456789ABCDEF";
      const auto lead = static_cast<unsigned char>(value[i]);
      out += '`';
      return std::string{kLoneLeadMark, kDigits[lead >> 4], kDigits[lead & 15]} + out;
    }
    out.append(value.substr(i, length));
    if (length == 1 && value[i] == '`') out += '`';  // a trail byte 0x60 (義) is no backquote
    i += length;
  }
  out += '`';
  return out;
}

std::string ExpandTabs(std::string_view text, long width) {
  if (width < 1) width = 1;
  std::string out;
  out.reserve(text.size());
  long column = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '\t') {
      const long spaces = width - column % width;
      out.append(static_cast<std::size_t>(spaces), ' ');
      column += spaces;
      ++i;
    } else if (c == '\r' || c == '\n') {
      // A line end takes one directly following CR or LF with it.
      i += (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n')) ? 2 : 1;
      out += "\r\n";
      column = 0;
    } else {
      const std::size_t length = CharLengthAt(text, i);
      out.append(text.substr(i, length));
      column += static_cast<long>(length);
      i += length;
    }
  }
  return out;
}

std::string ReadTail(TCursor& cursor, TEvaluatorHook& hook) {
  SkipBlanks(cursor);
  if (cursor.Peek() != '&') return std::string(ReadWord(cursor));
  std::string chain;
  while (cursor.Peek() == '&') {
    ++cursor.Pos;
    SkipSeparators(cursor);
    if (cursor.Peek() == '\r') {
      hook.PassLineEnd(cursor);
      SkipSeparators(cursor);
    }
    if (cursor.Peek() == '"' || cursor.Peek() == '`') {
      const std::string value = hook.EvalTermAt(cursor);
      chain += '&';
      chain += QuoteValue(value);
      SkipBlanks(cursor);
      if (cursor.Peek() != '&') chain += ReadWord(cursor);
    } else {
      chain += '&';
      chain += ReadWord(cursor);
    }
    SkipBlanks(cursor);
  }
  return chain;
}

void ParseArgumentList(std::string_view text, TEvaluatorHook& hook) {
  static constexpr TByteSet kExpressionEnd{",\r\n"};
  TCursor cursor(MakeText(std::string(text)), 0);
  SkipSeparators(cursor);
  while (!cursor.AtEnd()) {
    std::string word(ReadWord(cursor));
    unsigned char b = cursor.Peek();
    if (b == 0) {
      hook.PushArgument(std::move(word));
      break;
    }
    if (b == '\r' || b == '\n') {
      hook.PassLineEnd(cursor);
      continue;
    }
    if (b == '"' || b == '`') {
      hook.PushArgument(std::string(ReadStringLiteral(cursor)));
    } else if (b == '#') {
      hook.PushArgument(hook.TableElementAt(word, cursor));
    } else if (b == '(') {
      if (!word.empty()) {
        hook.CallFormAndPush(word, cursor);
      } else {
        const std::string value = hook.Calculate(ReadParenthesized(cursor));
        std::string item = hook.LastWasString() ? QuoteValue(value) : value;
        if (!cursor.AtEnd() && !kWordDelimiters.Has(cursor.Peek())) item += ReadWord(cursor);
        hook.PushArgument(std::move(item));
      }
    } else if (b == ',') {
      hook.PushArgument(std::move(word));
      ++cursor.Pos;
      continue;
    } else {
      const std::size_t before = cursor.Pos;
      SkipSeparators(cursor);
      b = cursor.Peek();
      if (!kOperatorChars.Has(b)) {
        // A word followed by separators is complete; any other stray character
        // is stepped over.
        if (cursor.Pos != before || b == 0) {
          if (!word.empty()) hook.PushArgument(std::move(word));
        } else {
          cursor.Pos += cursor.CharLength();
        }
        continue;
      }
      if (word.empty()) word = hook.PopArgument();
      if (b == '&' && cursor.Peek(1) != '&') {
        std::string value = hook.EvalValue(word);
        while (cursor.Peek() == '&' && cursor.Peek(1) != '&') {
          ++cursor.Pos;
          SkipSeparators(cursor);
          if (cursor.Peek() == '\r' || cursor.Peek() == '\n') {
            hook.PassLineEnd(cursor);
            SkipSeparators(cursor);
          }
          value += hook.EvalTermAt(cursor);
          SkipBlanks(cursor);
        }
        hook.PushArgument(QuoteValue(value));
      } else {
        const std::string_view rest = ReadBalancedUntil(kExpressionEnd, cursor);
        const std::string value = hook.Calculate(word + std::string(rest));
        hook.PushArgument(hook.LastWasString() ? QuoteValue(value) : value);
      }
    }
    SkipSeparators(cursor);
  }
}

}  // namespace yura
