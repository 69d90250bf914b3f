// Oniguruma as editors use it for TextMate grammars (UTF-8, capture groups).
// Kept apart from the test's other headers: the test framework's POSIX regex
// header declares a structure of the same name as Oniguruma's.
#pragma once

#include <optional>
#include <string>

namespace yura::editor {

enum class TSyntax { Oniguruma, Ruby };

void InitializeOniguruma();
void EndOniguruma();

// Empty when the pattern compiles, else Oniguruma's message.
std::string CompileError(const std::string& pattern, TSyntax syntax);

// The first match of the pattern in the line, searched from its start.
std::optional<std::string> FirstMatch(const std::string& pattern, const std::string& line);

}  // namespace yura::editor
