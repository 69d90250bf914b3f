#include "commands/sysstore/dderequests.h"

#include "commands/sysstore/messages.h"
#include "commands/system/launch.h"
#include "core/systemstore.h"
#include "debugger/debugger.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "platform/clock.h"
#include "platform/ddelink.h"
#include "platform/filesystem.h"
#include "platform/process.h"
#include "source/textlines.h"

namespace yura {
namespace {

constexpr std::uint32_t kAnswerMilliseconds = 5000;
constexpr std::uint64_t kStartMilliseconds = 10000;
constexpr std::uint32_t kStartPollMilliseconds = 50;
constexpr std::string_view kEditorService = "yurapad";

TDdeWait WaitOf(TEngine& engine) {
  TYuraBase& state = engine.State();
  return {kAnswerMilliseconds, [&engine] { engine.Host().ProcessEvents(); }, [&state] { return state.StopRequested; }};
}

}  // namespace

void ReportLineToEditor(TEngine& engine) {
  const std::string line = "row " + std::to_string(engine.State().CurrentLine);
  SendDdeCommand(engine, kEditorService, kMainTopic, line, {});
}

TDdeSendResult SendDdeCommand(TEngine& engine, std::string_view service, std::string_view topic, std::string_view text,
                              std::string_view program) {
  const TDdeWait wait = WaitOf(engine);
  const TYuraBase& state = engine.State();
  TDdeConversation conversation;
  bool linked = conversation.Link(service, topic, wait);
  if (!linked && !Trim(program).empty() && !state.StopRequested &&
      StartDetached(CommandLineArguments(engine, program), CurrentFolder())) {
    // The program needs time to start serving the topic.
    const std::uint64_t end = MonotonicMilliseconds() + kStartMilliseconds;
    while (!linked && !state.StopRequested && MonotonicMilliseconds() < end) {
      engine.Host().ProcessEvents();
      SleepMilliseconds(kStartPollMilliseconds);
      linked = conversation.Link(service, topic, wait);
    }
  }
  if (state.StopRequested) return TDdeSendResult::Stopped;
  if (!linked) return TDdeSendResult::NoLink;
  if (conversation.Execute(text, wait)) return TDdeSendResult::Sent;
  return state.StopRequested ? TDdeSendResult::Stopped : TDdeSendResult::NotSent;
}

std::string RequestLines(std::string_view text) {
  std::string lines;
  for (const std::string_view line : SplitLines(text)) lines.append(line).append(kCrLf);
  return lines;
}

void ServeMainTopicRequest(TEngine& engine, std::string_view request) {
  TYuraBase& state = engine.State();
  const std::string_view trimmed = Trim(request);
  const std::size_t space = trimmed.find(' ');
  const std::string_view word = trimmed.substr(0, space);
  const std::string_view rest = space == std::string_view::npos ? std::string_view() : Trim(trimmed.substr(space));
  const bool loaded = !state.SourceFileName.empty();
  if (word == "line") {
    if (rest.empty()) {
      engine.Host().ShowMessage(std::string(kMsgRunningLine) + std::to_string(state.CurrentLine), {});
    } else if (rest == kEditorService) {
      ReportLineToEditor(engine);
    }
  } else if (word == "pause" && loaded) {
    if (engine.Events().Running()) {
      // A running script stops at its next line end, in the line-stop hook.
      state.LineStop = true;
    } else {
      // An idle one has no line end coming: the debugger opens now, and the
      // run goes on afterwards from wherever it stands.
      OpenDebugger(engine, TDebugOccasion::Editor);
      engine.RunScript();
    }
  } else if (word == "break" && loaded) {
    if (rest == kEditorService) ReportLineToEditor(engine);
    state.RunStack.Clear();
    state.Cursor.Clear();
    engine.Host().CloseMainWindow();
    state.StopRequested = true;
    engine.Host().SystemStore().TerminateApplication();
  }
}

}  // namespace yura
