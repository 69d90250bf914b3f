#include "commands/gui/editorsettings.h"

#include <array>

#include "commands/gui/valuetexts.h"
#include "engine/numbers.h"
#include "source/textlines.h"
#include "textutil/inifile.h"

namespace yura {
namespace {

// Colours are written "#RRGGBB"; a decimal platform colour is read too.
std::string ColorText(std::int32_t color) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "#";
  for (const int shift : {0, 8, 16}) {
    const int component = (color >> shift) & 0xFF;
    text += kHex[component >> 4];
    text += kHex[component & 15];
  }
  return text;
}

bool ReadColor(std::string_view text, std::int32_t& color) {
  const auto value = ColorValue(text);
  if (!value || *value < 0 || *value > 0xFFFFFF) return false;
  color = static_cast<std::int32_t>(*value);
  return true;
}

bool ReadCount(std::string_view text, std::int32_t low, std::int32_t high, std::int32_t& count) {
  const auto value = ParseInteger(text);
  if (!value || *value < low || *value > high) return false;
  count = static_cast<std::int32_t>(*value);
  return true;
}

bool ReadSwitch(std::string_view text, bool& on) {
  const auto value = ParseInteger(text);
  if (!value) return false;
  on = *value != 0;
  return true;
}

// One setting: its key (without the prefix), how it is written and read.
struct TSettingKey {
  std::string_view Name;
  std::string (*Write)(const TEditorSettings& settings);
  bool (*Read)(std::string_view text, TEditorSettings& settings);
};

const std::array<TSettingKey, 7> kKeys = {{
    {"FontName", [](const TEditorSettings& s) { return s.FontFace; },
     [](std::string_view text, TEditorSettings& s) {
       if (text.empty()) return false;
       s.FontFace = std::string(text);
       return true;
     }},
    {"FontSize", [](const TEditorSettings& s) { return std::to_string(s.FontPoints); },
     [](std::string_view text, TEditorSettings& s) { return ReadCount(text, 1, 1638, s.FontPoints); }},
    {"Color", [](const TEditorSettings& s) { return ColorText(s.TextColor); },
     [](std::string_view text, TEditorSettings& s) { return ReadColor(text, s.TextColor); }},
    {"BackColor", [](const TEditorSettings& s) { return ColorText(s.BackColor); },
     [](std::string_view text, TEditorSettings& s) { return ReadColor(text, s.BackColor); }},
    {"TabWidth", [](const TEditorSettings& s) { return std::to_string(s.TabWidth); },
     [](std::string_view text, TEditorSettings& s) { return ReadCount(text, 1, 256, s.TabWidth); }},
    {"LineNumbers", [](const TEditorSettings& s) { return std::string(s.LineNumbers ? "1" : "0"); },
     [](std::string_view text, TEditorSettings& s) { return ReadSwitch(text, s.LineNumbers); }},
    {"WordWrap", [](const TEditorSettings& s) { return std::string(s.WordWrap ? "1" : "0"); },
     [](std::string_view text, TEditorSettings& s) { return ReadSwitch(text, s.WordWrap); }},
}};

std::string StoredKey(std::string_view name) { return std::string(kEditorKeyPrefix) + std::string(name); }

}  // namespace

void ApplyEditorSettingLine(TEditorSettings& settings, std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  std::string_view key = Trim(line.substr(0, equals));
  const std::string_view value = Trim(line.substr(equals + 1));
  if (key.size() > kEditorKeyPrefix.size() && EqualsIgnoringAsciiCase(key.substr(0, kEditorKeyPrefix.size()),
                                                                      kEditorKeyPrefix))
    key.remove_prefix(kEditorKeyPrefix.size());
  for (const TSettingKey& setting : kKeys)
    if (EqualsIgnoringAsciiCase(key, setting.Name)) {
      TEditorSettings changed = settings;
      if (setting.Read(value, changed)) settings = std::move(changed);
      return;
    }
}

void ReadEditorSettings(const TIniFile& file, std::string_view section, TEditorSettings& settings) {
  for (const TSettingKey& setting : kKeys) {
    const std::string current = setting.Write(settings);
    const std::string text = file.Read(section, StoredKey(setting.Name), current);
    TEditorSettings changed = settings;
    if (setting.Read(text, changed)) settings = std::move(changed);
  }
}

void WriteEditorSettings(TIniFile& file, std::string_view section, const TEditorSettings& settings) {
  for (const TSettingKey& setting : kKeys) file.Write(section, StoredKey(setting.Name), setting.Write(settings));
}

}  // namespace yura
