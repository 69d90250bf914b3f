// Script texts (Shift_JIS) <-> Qt's strings, byte for byte reversible.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace yura {

QString ToQString(std::string_view sjis);
std::string FromQString(const QString& text);
// A text shown to a person and never read back (message boxes, the error
// log): escaped name bytes readable, stray bytes as U+FFFD.
QString ToDisplayQString(std::string_view sjis);

}  // namespace yura
