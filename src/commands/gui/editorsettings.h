// The settings of a Tエディタ as text: the key=value lines of its settings
// panel in console mode and the keys of its settings files, an INI section
// per editor object with keys prefixed "yura".
#pragma once

#include <string>
#include <string_view>

#include "core/partactions.h"

namespace yura {

class TIniFile;

inline constexpr std::string_view kEditorKeyPrefix = "yura";

// One "key=value" line (the key with or without the prefix, in any ASCII
// case); an unknown key, a line without "=" or a value that cannot be read
// changes nothing.
void ApplyEditorSettingLine(TEditorSettings& settings, std::string_view line);

// The settings of one editor in a settings file; keys the section lacks keep
// their value.
void ReadEditorSettings(const TIniFile& file, std::string_view section, TEditorSettings& settings);
void WriteEditorSettings(TIniFile& file, std::string_view section, const TEditorSettings& settings);

}  // namespace yura
