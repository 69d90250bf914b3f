// The spreadsheet commands (エクセル…), carried out by the office suite's
// spreadsheet through the run's suite session: a workbook and its active
// sheet are current after エクセル起動 or エクセル開く. Cells are "(x,y)",
// column and row counted from 0.
#include "commands/gui/valuetexts.h"
#include "commands/office/officecommands.h"
#include "commands/office/officemessages.h"
#include "commands/registry/arguments.h"
#include "commands/registry/dispatch.h"
#include "commands/registry/families.h"
#include "core/format.h"
#include "engine/engine.h"

namespace yura {
namespace {

constexpr TSuiteApplication kSpreadsheet = TSuiteApplication::Spreadsheet;

// The cell of a raw point text, as the two numbers the suite is given.
std::vector<std::string> CellArguments(TEngine& engine, std::string_view written) {
  const auto point = ReadPointText(engine, written);
  if (!point) RaiseSuiteError(engine, kSpreadsheet, FormatMessage(kMsgBadCellText, {Unbackquote(written)}));
  return {NumberText(point->first), NumberText(point->second)};
}

// エクセル起動 (109): a new workbook, and its active sheet.
void Start(TEngine& engine, THashNode&) { StartApplication(engine, kSpreadsheet, "calc.start"); }

// エクセル開く (110).
void Open(TEngine& engine, THashNode&) { OpenDocument(engine, kSpreadsheet, "calc.open"); }

// エクセル保存 (111): the format follows the file's extension.
void Save(TEngine& engine, THashNode&) { SaveDocument(engine, kSpreadsheet, "calc.save", ""); }

// エクセルCSV形式保存 (454): CSV in Shift_JIS, whatever the extension.
void SaveCsv(TEngine& engine, THashNode&) { SaveDocument(engine, kSpreadsheet, "calc.save", "csv"); }

// エクセル終了 (112): every workbook closed without saving.
void Quit(TEngine& engine, THashNode&) { CallSuite(engine, kSpreadsheet, {"calc.quit", {}}); }

// エクセル設定 (113).
void SetCell(TEngine& engine, THashNode&) {
  std::string value = engine.PopValue();
  std::vector<std::string> arguments = CellArguments(engine, engine.PopRaw());
  arguments.push_back(std::move(value));
  CallSuite(engine, kSpreadsheet, {"calc.set", std::move(arguments)});
}

// エクセル得る (114): the cell's value goes into the named variable, as text;
// それ is left as it is.
void GetCell(TEngine& engine, THashNode&) {
  const std::string name = PopName(engine);
  std::vector<std::string> arguments = CellArguments(engine, engine.PopRaw());
  const TNodeRef variable = engine.State().Words.Find(name, false);
  if (!variable) engine.Raise(kMsgWordUndefined, {name});
  const std::optional<TSuiteReply> reply = CallSuite(engine, kSpreadsheet, {"calc.get", std::move(arguments)});
  if (!reply) return;
  variable->SetValue(ReplyText(*reply));
  variable->Description.assign(kTagString);
}

// エクセルマクロ実行 (115).
void RunMacro(TEngine& engine, THashNode&) { CallSuite(engine, kSpreadsheet, {"calc.macro", {engine.PopValue()}}); }

// エクセル印刷 (133): the current sheet.
void Print(TEngine& engine, THashNode&) { CallSuite(engine, kSpreadsheet, {"calc.print", {}}); }

}  // namespace

void RegisterSpreadsheetHandlers(TDispatcher& dispatcher) {
  dispatcher.Register(109, Start);
  dispatcher.Register(110, Open);
  dispatcher.Register(111, Save);
  dispatcher.Register(454, SaveCsv);
  dispatcher.Register(112, Quit);
  dispatcher.Register(113, SetCell);
  dispatcher.Register(114, GetCell);
  dispatcher.Register(115, RunMacro);
  dispatcher.Register(133, Print);
}

}  // namespace yura
