// The DDE conversations of the runtime: a command text sent to a topic (by
// DDE送信 and by the main window's own topic), and that topic, "command",
// through which an editor controls the running script.
#pragma once

#include <string>
#include <string_view>

namespace yura {

class TEngine;

inline constexpr std::string_view kMainTopic = "command";

enum class TDdeSendResult { Sent, NoLink, NotSent, Stopped };

// Links to the newest server of the service and topic (when none answers and
// `program` is a command line, the program is started and given up to 10
// seconds to serve it) and sends the text. The program's events run while
// it waits; Stopped when the run was stopped meanwhile.
TDdeSendResult SendDdeCommand(TEngine& engine, std::string_view service, std::string_view topic, std::string_view text,
                              std::string_view program);

// DDE文字列 for a request: its lines, each followed by CR LF.
std::string RequestLines(std::string_view text);

// The editor (service "yurapad", topic "command") is told the line the
// script stands at: "row " and the line; without a listening editor nothing
// happens.
void ReportLineToEditor(TEngine& engine);

// A request to the main window's topic: "line" shows (or, with "yurapad",
// sends to the editor) the current line; "pause" stops the run at its next
// line end for the debugger; "break" ends the program.
void ServeMainTopicRequest(TEngine& engine, std::string_view request);

}  // namespace yura
