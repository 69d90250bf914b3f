// INI files: [section] lines and key=value lines, read by the classic
// profile-file rules: section and key names compare without regard to ASCII
// case, the first match wins, a value is trimmed and loses the quotes around
// it, and ";" starts a comment line. Writing changes only the line of the
// key (or adds one), so comments, blank lines and the order of everything
// else stay as they were.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace yura {

class TIniFile {
 public:
  TIniFile() = default;
  explicit TIniFile(std::string_view text) { Load(text); }

  void Load(std::string_view text);
  // The text with every line as it was read or written; lines end as the
  // first line of the loaded text did (CR LF for a new file).
  std::string ToText() const;

  // The value (trimmed, surrounding quotes removed), or `fallback` when the
  // section or key is missing.
  std::string Read(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
  bool HasValue(std::string_view section, std::string_view key) const;
  bool HasSection(std::string_view section) const;

  // Replaces the value of the key's first line in the section's first
  // header, or adds the key after the section's last key (a new section at
  // the end). False, and nothing changed, when the names or the value would
  // not read back as written (see CanWrite).
  bool Write(std::string_view section, std::string_view key, std::string_view value);
  // Takes away every line of the key in the section's first header; false
  // when there was none.
  bool Remove(std::string_view section, std::string_view key);
  // A line end anywhere, a "]" in the section name, an empty key, or a key
  // holding "=" or starting a comment or a section.
  static bool CanWrite(std::string_view section, std::string_view key, std::string_view value);

 private:
  struct TEntry {
    std::size_t Line = 0;  // index into the section's lines
  };
  struct TSection {
    std::string Name;                // trimmed, as written
    std::vector<std::string> Lines;  // the header first (none for the lines before any section)
    std::vector<TEntry> Entries;
    std::unordered_map<std::string, std::size_t> FirstEntry;  // folded key -> entry
  };
  const TSection* FindSection(std::string_view name) const;
  const std::string* FindLine(std::string_view section, std::string_view key) const;
  void AddEntry(TSection& section, std::size_t line, std::string_view key);
  void IndexEntries(TSection& section);

  // sections_[0] holds the lines before the first header and is never found
  // by name.
  std::vector<TSection> sections_{TSection{}};
  std::unordered_map<std::string, std::size_t> firstSection_;  // folded name -> section
  std::string lineEnd_ = "\r\n";
  bool finalLineEnd_ = true;
};

// ASCII letters compare without case; a double-byte character, whose second
// byte may look like a letter, compares as it is.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);
// The form such comparisons use: ASCII letters of single-byte characters in
// lower case.
std::string FoldAsciiCase(std::string_view text);

// A file that does not exist reads as an empty INI file; false when it exists
// but cannot be read.
bool LoadIniFile(std::string_view sjisPath, TIniFile& ini);
// Writes the whole text to a new file beside the target and renames it over
// the target (a link is followed), so that a crash leaves the old file or
// the new one, never half of one.
bool SaveIniFile(std::string_view sjisPath, const TIniFile& ini);

}  // namespace yura
