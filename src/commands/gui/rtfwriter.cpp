#include "commands/gui/rtfwriter.h"

#include <cmath>
#include <map>

#include "source/sjis.h"

namespace yura {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendEscapedByte(std::string& out, unsigned char byte) {
  out += "\\'";
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}

// Text: both bytes of a double-byte character as escapes (a trail byte may
// be "\", "{" or "}"), the RTF specials escaped, tabs and line ends as words.
void AppendText(std::string& out, const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const std::size_t length = CharLengthAt(text, i);
    if (length == 2) {
      AppendEscapedByte(out, byte);
      AppendEscapedByte(out, static_cast<unsigned char>(text[i + 1]));
    } else if (byte == '\\' || byte == '{' || byte == '}') {
      out += '\\';
      out += static_cast<char>(byte);
    } else if (byte == '\t') {
      out += "\\tab ";
    } else if (byte == '\n') {
      out += "\\line ";
    } else if (byte == '\r') {
      // A CR belongs to the line end that follows or stands for one.
      if (i + 1 >= text.size() || text[i + 1] != '\n') out += "\\line ";
    } else if (byte < 0x20 || byte >= 0x80) {
      AppendEscapedByte(out, byte);
    } else {
      out += static_cast<char>(byte);
    }
    i += length;
  }
}

// The entries of a font or colour table in the order of first use.
template <class T>
class TTable {
 public:
  std::size_t IndexOf(const T& value) {
    const auto [at, added] = indexes_.emplace(value, entries_.size());
    if (added) entries_.push_back(value);
    return at->second;
  }
  std::vector<T>& Entries() { return entries_; }

 private:
  std::map<T, std::size_t> indexes_;
  std::vector<T> entries_;
};

}  // namespace

std::string WriteRtf(const std::vector<TRtfParagraph>& paragraphs) {
  TTable<std::string> faceTable;
  TTable<std::int32_t> colorTable;
  std::string body;
  for (std::size_t p = 0; p < paragraphs.size(); ++p) {
    if (p > 0) body += "\\par\r\n";
    body += "\\pard";
    for (const TRtfRun& run : paragraphs[p]) {
      const std::size_t face = faceTable.IndexOf(run.Face);
      const std::size_t color = colorTable.IndexOf(run.Color) + 1;  // entry 0 is the automatic colour
      const long halfPoints = std::lround(std::max(1.0, run.Points * 2));
      body += "\\plain\\f" + std::to_string(face) + "\\fs" + std::to_string(halfPoints) + "\\cf" +
              std::to_string(color);
      if (run.Bold) body += "\\b";
      if (run.Italic) body += "\\i";
      if (run.Underline) body += "\\ul";
      body += ' ';
      AppendText(body, run.Text);
    }
  }
  std::vector<std::string>& faces = faceTable.Entries();
  if (faces.empty()) faces.emplace_back();

  std::string rtf = "{\\rtf1\\ansi\\ansicpg932\\deff0\\deflang1041{\\fonttbl";
  for (std::size_t i = 0; i < faces.size(); ++i) {
    rtf += "{\\f" + std::to_string(i) + "\\fnil\\fcharset128 ";
    AppendText(rtf, faces[i]);
    rtf += ";}";
  }
  rtf += "}\r\n{\\colortbl ;";
  for (const std::int32_t color : colorTable.Entries())
    rtf += "\\red" + std::to_string(color & 0xFF) + "\\green" + std::to_string((color >> 8) & 0xFF) + "\\blue" +
           std::to_string((color >> 16) & 0xFF) + ";";
  rtf += "}\r\n\\viewkind4\\uc1" + body + "\\par\r\n}\r\n";
  return rtf;
}

}  // namespace yura
