#include "textutil/inifile.h"

#include "platform/fileops.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "source/sjis.h"
#include "source/textlines.h"

namespace yura {
namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The first `c` that is a character of its own (not the second byte of a
// double-byte character), or npos.
std::size_t FindChar(std::string_view text, char c) {
  for (std::size_t i = 0; i < text.size(); i += CharLengthAt(text, i))
    if (text[i] == c) return i;
  return std::string_view::npos;
}

bool HasLineEnd(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// The name of a section header line (trimmed), or false when the line is
// no header.
bool HeaderName(std::string_view trimmed, std::string_view& name) {
  if (trimmed.empty() || trimmed[0] != '[') return false;
  const std::string_view inner = trimmed.substr(1);
  name = Trim(inner.substr(0, FindChar(inner, ']')));
  return true;
}

// The key of a key line, or false for comments, blank lines and lines
// without "=".
bool KeyName(std::string_view trimmed, std::string_view& key) {
  if (trimmed.empty() || trimmed[0] == ';') return false;
  const std::size_t equals = trimmed.find('=');
  if (equals == std::string_view::npos) return false;
  key = Trim(trimmed.substr(0, equals));
  return !key.empty();
}

}  // namespace

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size();) {
    const std::size_t length = CharLengthAt(a, i);
    if (length == 2) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
    } else if (LowerAscii(a[i]) != LowerAscii(b[i])) {
      return false;
    }
    i += length;
  }
  return true;
}

std::string FoldAsciiCase(std::string_view text) {
  std::string folded(text);
  for (std::size_t i = 0; i < folded.size(); i += CharLengthAt(folded, i)) folded[i] = LowerAscii(folded[i]);
  return folded;
}

void TIniFile::Load(std::string_view text) {
  sections_.assign(1, TSection{});
  firstSection_.clear();
  const std::size_t end = text.find_first_of("\r\n");
  lineEnd_ = end == std::string_view::npos                      ? "\r\n"
             : text[end] == '\n'                                ? "\n"
             : (end + 1 < text.size() && text[end + 1] == '\n') ? "\r\n"
                                                                : "\r";
  finalLineEnd_ = text.empty() || text.back() == '\r' || text.back() == '\n';
  for (const std::string_view line : SplitLines(text)) {
    const std::string_view trimmed = Trim(line);
    std::string_view name;
    if (HeaderName(trimmed, name)) {
      sections_.push_back({std::string(name), {std::string(line)}, {}, {}});
      firstSection_.try_emplace(FoldAsciiCase(name), sections_.size() - 1);
      continue;
    }
    sections_.back().Lines.emplace_back(line);
  }
  for (std::size_t i = 1; i < sections_.size(); ++i) IndexEntries(sections_[i]);
}

void TIniFile::IndexEntries(TSection& section) {
  section.Entries.clear();
  section.FirstEntry.clear();
  std::string_view key;
  for (std::size_t line = 1; line < section.Lines.size(); ++line)
    if (KeyName(Trim(section.Lines[line]), key)) AddEntry(section, line, key);
}

void TIniFile::AddEntry(TSection& section, std::size_t line, std::string_view key) {
  section.Entries.push_back({line});
  section.FirstEntry.try_emplace(FoldAsciiCase(key), section.Entries.size() - 1);
}

std::string TIniFile::ToText() const {
  std::size_t size = 0;
  for (const TSection& section : sections_)
    for (const std::string& line : section.Lines) size += line.size() + lineEnd_.size();
  std::string out;
  out.reserve(size);
  for (const TSection& section : sections_)
    for (const std::string& line : section.Lines) out.append(line).append(lineEnd_);
  if (!finalLineEnd_ && out.size() >= lineEnd_.size()) out.resize(out.size() - lineEnd_.size());
  return out;
}

const TIniFile::TSection* TIniFile::FindSection(std::string_view name) const {
  const auto found = firstSection_.find(FoldAsciiCase(Trim(name)));
  return found == firstSection_.end() ? nullptr : &sections_[found->second];
}

const std::string* TIniFile::FindLine(std::string_view section, std::string_view key) const {
  const TSection* found = FindSection(section);
  if (found == nullptr) return nullptr;
  const auto entry = found->FirstEntry.find(FoldAsciiCase(Trim(key)));
  return entry == found->FirstEntry.end() ? nullptr : &found->Lines[found->Entries[entry->second].Line];
}

bool TIniFile::HasSection(std::string_view section) const { return FindSection(section) != nullptr; }

bool TIniFile::HasValue(std::string_view section, std::string_view key) const {
  return FindLine(section, key) != nullptr;
}

std::string TIniFile::Read(std::string_view section, std::string_view key, std::string_view fallback) const {
  const std::string* line = FindLine(section, key);
  if (line == nullptr) return std::string(fallback);
  std::string_view value = Trim(std::string_view(*line).substr(line->find('=') + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

bool TIniFile::CanWrite(std::string_view section, std::string_view key, std::string_view value) {
  if (HasLineEnd(section) || HasLineEnd(key) || HasLineEnd(value)) return false;
  if (FindChar(section, ']') != std::string_view::npos) return false;
  const std::string_view trimmedKey = Trim(key);
  return !trimmedKey.empty() && trimmedKey.find('=') == std::string_view::npos && trimmedKey[0] != ';' &&
         trimmedKey[0] != '[';
}

bool TIniFile::Write(std::string_view section, std::string_view key, std::string_view value) {
  if (!CanWrite(section, key, value)) return false;
  const std::string_view name = Trim(section);
  const std::string_view trimmedKey = Trim(key);
  auto found = firstSection_.find(FoldAsciiCase(name));
  if (found == firstSection_.end()) {
    sections_.push_back({std::string(name), {"[" + std::string(name) + "]"}, {}, {}});
    found = firstSection_.emplace(FoldAsciiCase(name), sections_.size() - 1).first;
    finalLineEnd_ = true;
  }
  TSection& target = sections_[found->second];
  if (const auto entry = target.FirstEntry.find(FoldAsciiCase(trimmedKey)); entry != target.FirstEntry.end()) {
    // The key keeps its place and its spelling; only the value changes.
    std::string& line = target.Lines[target.Entries[entry->second].Line];
    line.resize(line.find('=') + 1);
    line.append(value);
    return true;
  }
  // After the section's last key, ahead of the comments and blank lines
  // that separate it from the next section.
  const std::size_t at = target.Entries.empty() ? 1 : target.Entries.back().Line + 1;
  target.Lines.insert(target.Lines.begin() + static_cast<std::ptrdiff_t>(at),
                      std::string(trimmedKey) + "=" + std::string(value));
  if (found->second + 1 == sections_.size() && at + 1 == target.Lines.size()) finalLineEnd_ = true;
  AddEntry(target, at, trimmedKey);
  return true;
}

bool TIniFile::Remove(std::string_view section, std::string_view key) {
  const auto found = firstSection_.find(FoldAsciiCase(Trim(section)));
  if (found == firstSection_.end()) return false;
  TSection& target = sections_[found->second];
  const std::string folded = FoldAsciiCase(Trim(key));
  std::vector<std::string> kept;
  kept.reserve(target.Lines.size());
  std::string_view name;
  for (std::size_t line = 0; line < target.Lines.size(); ++line) {
    const bool matches = line > 0 && KeyName(Trim(target.Lines[line]), name) && FoldAsciiCase(name) == folded;
    if (!matches) kept.push_back(std::move(target.Lines[line]));
  }
  const bool removed = kept.size() < target.Lines.size();
  target.Lines = std::move(kept);
  IndexEntries(target);
  return removed;
}

bool LoadIniFile(std::string_view sjisPath, TIniFile& ini) {
  std::string text;
  if (!ReadWholeFile(sjisPath, text)) {
    if (FileExists(sjisPath) || FolderExists(sjisPath)) return false;
    text.clear();
  }
  ini.Load(text);
  return true;
}

bool SaveIniFile(std::string_view sjisPath, const TIniFile& ini) {
  TReplacingFile file;
  return file.Open(CanonicalPath(sjisPath)) && file.WriteAt(0, ini.ToText()) && file.Commit();
}

}  // namespace yura
