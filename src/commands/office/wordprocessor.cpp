// The word-processor commands (ワード…), carried out by the office suite's
// word processor through the run's suite session: a document is current
// after ワード起動 or ワード開く.
#include "commands/office/officecommands.h"
#include "commands/registry/dispatch.h"
#include "commands/registry/families.h"
#include "engine/engine.h"

namespace yura {
namespace {

constexpr TSuiteApplication kWordProcessor = TSuiteApplication::WordProcessor;

// ワード起動 (124): a new document.
void Start(TEngine& engine, THashNode&) { StartApplication(engine, kWordProcessor, "word.start"); }

// ワード開く (125).
void Open(TEngine& engine, THashNode&) { OpenDocument(engine, kWordProcessor, "word.open"); }

// ワード保存 (126): saved in the word processor's document format (0), the
// extension choosing which one.
void Save(TEngine& engine, THashNode&) { SaveDocument(engine, kWordProcessor, "word.save", "0"); }

// ワード終了 (127): every document closed without saving.
void Quit(TEngine& engine, THashNode&) { CallSuite(engine, kWordProcessor, {"word.quit", {}}); }

// ワードブックマーク設定 (128): the bookmark's text is replaced.
void SetBookmark(TEngine& engine, THashNode&) {
  std::string text = engine.PopValue();
  std::string name = engine.PopValue();
  CallSuite(engine, kWordProcessor, {"word.bookmark", {std::move(name), std::move(text)}});
}

// ワード文字挿入 (129): the text goes to the end of the document.
void Insert(TEngine& engine, THashNode&) { CallSuite(engine, kWordProcessor, {"word.insert", {engine.PopValue()}}); }

// ワード本文を得る (130): every paragraph followed by CR, as the word processor
// writes its body text.
void BodyText(TEngine& engine, THashNode&) {
  if (const std::optional<TSuiteReply> reply = CallSuite(engine, kWordProcessor, {"word.text", {}}))
    engine.SetSore(ReplyText(*reply), kTagString);
}

// ワードマクロ実行 (131).
void RunMacro(TEngine& engine, THashNode&) { CallSuite(engine, kWordProcessor, {"word.macro", {engine.PopValue()}}); }

// ワード印刷 (134).
void Print(TEngine& engine, THashNode&) { CallSuite(engine, kWordProcessor, {"word.print", {}}); }

}  // namespace

void RegisterWordProcessorHandlers(TDispatcher& dispatcher) {
  dispatcher.Register(124, Start);
  dispatcher.Register(125, Open);
  dispatcher.Register(126, Save);
  dispatcher.Register(127, Quit);
  dispatcher.Register(128, SetBookmark);
  dispatcher.Register(129, Insert);
  dispatcher.Register(130, BodyText);
  dispatcher.Register(131, RunMacro);
  dispatcher.Register(134, Print);
}

}  // namespace yura
