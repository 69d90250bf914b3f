// The interpreter of the multimedia interface's command strings that MCI送信
// passes on: open, play, stop, pause, resume, seek, close, status, set,
// setaudio, each on a device opened by its file name or alias.
#pragma once

#include <string>
#include <string_view>

namespace yura {

class TEngine;
class TSoundService;

// Runs one command string: its reply, or an error number (0 on success).
std::string RunMciCommand(TEngine& engine, TSoundService& sound, std::string_view command, int& error);

}  // namespace yura
