// A position in a prepared text. Texts are shared immutable buffers, so frames,
// events and labels that keep a cursor keep its text alive.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "source/sjis.h"

namespace yura {

using TText = std::shared_ptr<const std::string>;

inline TText MakeText(std::string text) { return std::make_shared<const std::string>(std::move(text)); }

// A cursor is (text, offset, end) with offset <= end <= size. A cursor may run
// inside a part of its text (a block's body runs in place, inside the text
// that holds it): reading stops at `End` as it stops at the end of the text,
// and the byte there reads as 0. A zero byte inside the text ends it too
// (prepared texts hold none).
struct TCursor {
  TText Text;
  std::size_t Pos = 0;
  std::size_t End = 0;

  TCursor() = default;
  TCursor(TText text, std::size_t pos) : Text(std::move(text)), Pos(pos), End(Text ? Text->size() : 0) {}
  TCursor(TText text, std::size_t pos, std::size_t end) : Text(std::move(text)), Pos(pos), End(end) {}

  bool IsEmpty() const { return !Text; }
  void Clear() {
    Text.reset();
    Pos = End = 0;
  }
  // The byte `ahead` bytes after the cursor; 0 at or beyond the end.
  unsigned char Peek(std::size_t ahead = 0) const {
    return Pos + ahead < End ? static_cast<unsigned char>((*Text)[Pos + ahead]) : 0;
  }
  bool AtEnd() const { return Peek() == 0; }
  std::size_t Remaining() const { return End - Pos; }
  // What is left to read, up to the end or a zero byte.
  std::string_view Rest() const {
    const std::string_view rest = std::string_view(*Text).substr(Pos, End - Pos);
    return rest.substr(0, rest.find('\0'));
  }
  bool StartsWith(std::string_view word) const {
    return Remaining() >= word.size() && std::string_view(*Text).substr(Pos, word.size()) == word;
  }
  // The length of the character at the cursor (a lead byte at the end is one byte).
  std::size_t CharLength() const { return IsLeadByte(Peek()) && Pos + 1 < End ? 2 : 1; }

  friend bool operator==(const TCursor& a, const TCursor& b) {
    return a.Text.get() == b.Text.get() && a.Pos == b.Pos;
  }
};

// A part of a text that runs as a text of its own: a block's body runs in
// place, inside the text that holds it.
struct TTextPart {
  TText Text;
  std::size_t Begin = 0;
  std::size_t End = 0;

  static TTextPart Whole(TText text) {
    const std::size_t size = text->size();
    return {std::move(text), 0, size};
  }
  explicit operator bool() const { return static_cast<bool>(Text); }
  TCursor Start() const { return TCursor(Text, Begin, End); }
  std::string_view View() const { return std::string_view(*Text).substr(Begin, End - Begin); }
};

}  // namespace yura
