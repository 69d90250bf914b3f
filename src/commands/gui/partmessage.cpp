// メッセージ送信: a window message to a part, from a set of messages the
// runtime carries out itself. lparam is never an address from the script:
// the text messages read or write the variable it names.
#include <algorithm>
#include <optional>

#include "commands/gui/kinds.h"
#include "commands/gui/objectregistry.h"
#include "commands/gui/partcommands.h"
#include "commands/registry/arguments.h"
#include "commands/registry/dispatch.h"
#include "core/errors.h"
#include "core/yurabase.h"
#include "engine/engine.h"
#include "engine/numbers.h"
#include "source/sjis.h"
#include "source/textlines.h"
#include "textutil/widthcase.h"

namespace yura {
namespace {

// The parts whose window text is their テキスト.
constexpr TKindSet kWindowTextKinds{TObjectKind::Button, TObjectKind::Edit,  TObjectKind::Combo,
                                    TObjectKind::Memo,   TObjectKind::Form,  TObjectKind::Label,
                                    TObjectKind::Check,  TObjectKind::Panel, TObjectKind::RichEdit,
                                    TObjectKind::TextEditor};

// The three fields of the message text; missing ones are empty.
struct TMessageFields {
  std::uint32_t Message = 0;
  std::int64_t WParam = 0;
  std::int64_t LParam = 0;       // a number
  TNodeRef Variable;             // or the variable lparam names
};

// Message numbers and parameters are 32-bit values of the platform.
std::int64_t As32Bits(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

std::optional<TMessageFields> ReadFields(TEngine& engine, const std::string& text) {
  std::string_view fields[3];
  std::string_view rest = text;
  for (std::string_view& field : fields) {
    const std::size_t comma = rest.find(',');
    field = Trim(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  TMessageFields result;
  result.Message = static_cast<std::uint32_t>(ParseInteger(fields[0]).value_or(0));
  result.WParam = As32Bits(ParseInteger(fields[1]).value_or(0));
  const std::string_view lparam = fields[2];
  if (lparam.empty()) return result;
  if (lparam.front() == '$' || (lparam.front() >= '0' && lparam.front() <= '9')) {
    const auto number = ParseInteger(lparam);
    if (!number) return std::nullopt;
    result.LParam = As32Bits(*number);
    return result;
  }
  const std::string name(lparam);
  // A name that reads as a command or another word is no variable.
  for (const bool strip : {false, true}) {
    const THashNode* word = engine.State().Words.FindNode(name, strip);
    if (word != nullptr && (word->Kind != nkVariable || word->Reserved)) return std::nullopt;
  }
  result.Variable = WritableWord(engine, name);
  return result;
}

// 13: at most `size` - 1 bytes, never half of a double-byte character.
std::string CopiedText(const std::string& text, std::int64_t size) {
  const std::size_t room = static_cast<std::size_t>(std::max<std::int64_t>(0, size - 1));
  std::size_t end = 0;
  while (end < text.size() && end + CharLengthAt(text, end) <= room) end += CharLengthAt(text, end);
  return text.substr(0, end);
}

std::int64_t Send(TEngine& engine, const TObjectRef& object, const TMessageFields& fields) {
  const bool windowText = kWindowTextKinds.Has(object.Kind);
  switch (fields.Message) {
    case wmSetText: {
      if (!windowText || !fields.Variable) return 0;
      TPropertyValue value;
      value.Text = fields.Variable->Value();
      object.Control->Set(TProperty::Text, value);
      if (object.Word) object.Word->SetValue(value.Text);
      return 1;
    }
    case wmGetText: {
      if (!windowText || !fields.Variable || fields.WParam < 1) return 0;
      std::string copied = CopiedText(object.Control->Get(TProperty::Text), fields.WParam);
      const auto length = static_cast<std::int64_t>(copied.size());
      fields.Variable->SetValue(std::move(copied));
      fields.Variable->Description.assign(kTagString);
      return length;
    }
    case wmGetTextLength:
      return windowText ? static_cast<std::int64_t>(object.Control->Get(TProperty::Text).size()) : 0;
    default: {
      auto* part = ActionsOf<TPartActions>(object.Control);
      return part != nullptr ? part->Message(fields.Message, fields.WParam, fields.Variable ? 0 : fields.LParam) : 0;
    }
  }
}

// メッセージ送信 "?に,?と": the part, then "message,wparam,lparam".
void SendMessage(TEngine& engine, THashNode& entry) {
  const std::string text = MapHalfWidth(engine.PopValue());
  const std::string name = PopName(engine);
  const auto object = ObjectNamed(engine, name);
  if (!object) engine.Raise(kMsgNotIdentified, {name});
  const auto fields = ReadFields(engine, text);
  if (!fields) RaiseArgumentError(engine, entry);
  std::int64_t result = 0;
  try {
    result = Send(engine, *object, *fields);
  } catch (const EPlainError&) {
    RaiseArgumentError(engine, entry);
  }
  engine.SetSoreNumber(static_cast<TNumber>(result));
}

}  // namespace

void RegisterPartMessageHandlers(TDispatcher& dispatcher) { dispatcher.Register(339, SendMessage); }

}  // namespace yura
