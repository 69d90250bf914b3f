// Command lines turned into the argument vectors that start programs: a
// script (.yrh) runs in a new instance of this runtime, anything else is a
// program with its parameters.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace yura {

class TEngine;

// The program part of a command line: up to the first blank outside double
// quotes (the quotes themselves removed); the rest, trimmed, is the
// parameters.
std::pair<std::string, std::string> SplitCommandLine(std::string_view text);

// A name ending in ".yrh" (any case).
bool IsScript(std::string_view program);

// The runtime starting a script: a packed runtime is told to run the script
// rather than its own.
std::vector<std::string> RuntimeArguments(TEngine& engine, const std::string& script);

// The whole command line: a script through this runtime; a bare program
// name looked up like a file the script reads, then on PATH.
std::vector<std::string> CommandLineArguments(TEngine& engine, std::string_view commandLine);

}  // namespace yura
