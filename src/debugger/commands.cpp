// The debugger's commands: DEBUG, 改行で実行を止める, SHOW and _P, ログる and
// バイナリダンプ.
#include <memory>
#include <unordered_map>

#include "commands/registry/arguments.h"
#include "commands/registry/dispatch.h"
#include "commands/registry/families.h"
#include "commands/strings/sjistext.h"
#include "debugger/debugger.h"
#include "debugger/messages.h"
#include "engine/calculator.h"
#include "engine/engine.h"
#include "source/textlines.h"

namespace yura {
namespace {

void Debug(TEngine& engine, THashNode&) { OpenDebugger(engine, TDebugOccasion::Command); }

void StopAtEveryLine(TEngine& engine, THashNode&) { engine.State().LineStop = true; }

// SHOW and _P: a word opens the debugger; any other text shows its value.
void Show(TEngine& engine, THashNode&) {
  const std::string text = engine.PopRaw();
  if (engine.State().Words.FindNode(text, false) != nullptr) {
    OpenDebugger(engine, TDebugOccasion::Word);
    return;
  }
  const std::string value = engine.Calc().ExpandLiteral(text);
  engine.Host().ShowMessage(std::string(kShowBefore) + text + std::string(kShowAfter) + value, {});
}

// The log of ログる: for each logged name the values logged since the log
// was last shown, and how many.
class TLogList final : public TOwnedState {
 public:
  struct TRecord {
    std::int64_t Count = 0;
    // Each value after "~改行_(n)=", its own CR LF written as "~改行_".
    std::string Log;
  };
  TRecord& Of(const std::string& name) { return records_[name]; }

 private:
  std::unordered_map<std::string, TRecord> records_;
};

void Log(TEngine& engine, THashNode&) {
  const long long shownAt = PopIntegerArgument(engine, 0);
  const std::string name = PopName(engine);
  const std::string value = engine.Calc().ExpandLiteral(name);
  TYuraBase& state = engine.State();
  if (!state.LogObject) state.LogObject = std::make_unique<TLogList>();
  TLogList::TRecord& record = static_cast<TLogList&>(*state.LogObject).Of(name);
  ++record.Count;
  record.Log += kLogLineMark;
  record.Log += "(" + std::to_string(record.Count) + ")=";
  record.Log += ReplaceAllChars(value, std::string(kCrLf), std::string(kLogLineMark));
  // A count lowered while logging shows the log at the next call rather than
  // never.
  if (shownAt <= 0 || record.Count < shownAt) return;
  const std::string text = ReplaceAllChars(record.Log, std::string(kLogLineMark), std::string(kCrLf));
  record.Log.clear();
  record.Count = 0;
  const std::string caption = std::string(kLogCaptionBefore) + name + std::string(kLogCaptionAfter);
  const auto answer = engine.Host().Debugger().ShowLog(caption, text);
  // Emptying the log asks for the debugger.
  if (answer && answer->empty()) OpenDebugger(engine, TDebugOccasion::Log);
}

// Each byte as two upper-case hexadecimal digits, followed by a comma, or by
// CR LF after every 16th byte.
void BinaryDump(TEngine& engine, THashNode&) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const std::string value = engine.PopValue();
  std::string dump;
  dump.reserve(value.size() * 3 + value.size() / 16);
  for (std::size_t i = 0; i < value.size(); ++i) {
    const auto byte = static_cast<unsigned char>(value[i]);
    dump += kDigits[byte >> 4];
    dump += kDigits[byte & 0x0F];
    if ((i + 1) % 16 == 0)
      dump += kCrLf;
    else
      dump += ',';
  }
  engine.SetSore(std::move(dump), kTagString);
}

}  // namespace

void RegisterDebuggerHandlers(TDispatcher& dispatcher) {
  dispatcher.Register(57, Debug);
  dispatcher.Register(270, StopAtEveryLine);
  dispatcher.Register(193, Show);
  dispatcher.Register(347, Log);
  dispatcher.Register(375, BinaryDump);
}

}  // namespace yura
