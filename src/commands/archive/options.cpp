#include "commands/archive/options.h"

namespace yura {
namespace {

constexpr std::array<std::string_view, static_cast<std::size_t>(TSwitch::Count)> kSwitchNames = {
    "a",   "c",   "e",   "f",   "h",   "i",   "l",   "m",   "n",   "o",   "p",   "r",   "s",   "t",   "u",
    "x",   "y",   "z",   "jc",  "jd",  "je",  "jf",  "jh",  "ji",  "jm",  "jn",  "jp",  "jr",  "jsb", "jsc",
    "jsd", "jse", "jsf", "jsl", "jso", "jss", "jst", "jsv", "jsz", "jw",  "jyc", "jyd", "jyk", "jyn", "jyo",
    "ga",  "gd",  "ge",  "gf",  "gj",  "gm",  "gn",  "go",  "gp",  "gs",  "gu",  "gw"};

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

std::string_view Trimmed(std::string_view piece) {
  while (!piece.empty() && IsBlank(piece.front())) piece.remove_prefix(1);
  while (!piece.empty() && IsBlank(piece.back())) piece.remove_suffix(1);
  return piece;
}

void ApplyPiece(TArchiverOptions& options, std::string_view piece) {
  piece = Trimmed(piece);
  if (!piece.empty() && piece.front() == '-') piece.remove_prefix(1);
  if (piece.empty() || piece.back() < '0' || piece.back() > '9') return;
  const int value = piece.back() - '0';
  const std::string_view name = piece.substr(0, piece.size() - 1);
  for (std::size_t i = 0; i < kSwitchNames.size(); ++i)
    if (kSwitchNames[i] == name) {
      options.Set(static_cast<TSwitch>(i), value);
      return;
    }
}

}  // namespace

std::string_view SwitchName(TSwitch which) { return kSwitchNames[static_cast<std::size_t>(which)]; }

TArchiverOptions TArchiverOptions::Parse(std::string_view text) {
  TArchiverOptions options;
  options.Reset();
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    ApplyPiece(options, text.substr(0, space));
    if (space == std::string_view::npos) break;
    text.remove_prefix(space + 1);
  }
  return options;
}

std::string TArchiverOptions::CommandLineSwitches() const {
  std::string line = " -+";
  for (std::size_t i = 0; i < values_.size(); ++i) {
    if (values_[i] == kNotGiven) continue;
    line.append(" -").append(kSwitchNames[i]).push_back(static_cast<char>('0' + values_[i]));
  }
  return line;
}

}  // namespace yura
