// Reading command arguments the way several families do.
#pragma once

#include <string>
#include <string_view>

#include "core/hash.h"

namespace yura {

class TEngine;

// A word named by an argument: as written, or the text of a backquoted
// literal (doubled backquotes made single).
std::string Unbackquote(std::string_view text);
std::string PopName(TEngine& engine);

// The variable of that name for a command that changes it in place, made as an
// empty variable of the current level (with the type tag given) when missing;
// a read-only variable raises "…は、読取専用です。", a command or label the
// assignment's error.
TNodeRef WritableWord(TEngine& engine, const std::string& name, std::string_view newTag = {});
// An existing variable named by a command's argument, changed in place; a
// missing word raises "オブジェクト"%s"が特定できません。", any other kind
// refuses as WritableWord does.
TNodeRef ExistingVariable(TEngine& engine, const std::string& name);
// A command's result stored into the word it names, exactly as assignment
// stores it (objects take it as their default value).
void StoreIntoWord(TEngine& engine, const std::string& name, std::string value, std::string_view tag);

// A value read as a number and truncated toward zero (0 when out of range).
long long PopTruncated(TEngine& engine);

// A *number* argument: the numeric value truncated toward zero; outside the
// signed 32-bit range it is the range error.
long long PopNumberArgument(TEngine& engine);

// An *integer* argument: the value read as an integer literal (decimal, or
// hexadecimal after "$"); anything else gives `fallback`.
long long PopIntegerArgument(TEngine& engine, long long fallback);

// ""%s"命令の引数に誤りがあります。" with the command's name, and an addition.
[[noreturn]] void RaiseArgumentError(TEngine& engine, const THashNode& entry, std::string_view addition = {});

// タブ文字の個数 as a tab width.
long TabWidth(TEngine& engine);

}  // namespace yura
