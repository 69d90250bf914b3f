#include "commands/gui/propertycall.h"

#include <cmath>

#include "core/errors.h"
#include "core/format.h"
#include "core/yurabase.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/numbers.h"

namespace yura {
namespace {

constexpr std::string_view kMsgItemUndefined = "オブジェクト\"%s\"(\"%s\")の設定項目\"%s\"は未定義です。";
constexpr std::string_view kMsgSettingUndefined = "オブジェクト\"%s\"の設定は、未定義です。";
constexpr std::string_view kMsgNoReading = "\"%s,%s\"は、未定義です。";
// A form keeps a picture of its whole client area, made as soon as it is
// sized: it has the pictures' limit. (Parts draw into their form's window,
// and image parts meet the limit when drawn into.)
constexpr std::string_view kMsgFormTooLarge = "フォームが大きすぎます。縦横16384ピクセルまでです。";
constexpr std::int32_t kMaxFormSide = 16384;

}  // namespace

TYuraBase& TPropertyCall::State() { return engine_.State(); }

void TPropertyCall::ItemError() { engine_.Raise(kMsgItemUndefined, {object_.Name, KindWord(Kind()), propertyName_}); }

void TPropertyCall::SettingError() { engine_.Raise(kMsgSettingUndefined, {object_.Name}); }

void TPropertyCall::ReadOnly() { State().RaiseFormatted(FormatMessage(kMsgReadOnly, {propertyName_})); }

std::string TPropertyCall::Evaluate(TValueText value) {
  return value.Evaluated ? std::string(value.Text) : engine_.EvalValue(value.Text);
}

std::int64_t TPropertyCall::Integer(const std::string& value, std::int64_t fallback) {
  return ParseInteger(value).value_or(fallback);
}

std::int64_t TPropertyCall::Whole(const std::string& value) { return TruncateToInt64(ToNumber(value)).value_or(0); }

std::int32_t TPropertyCall::Pixels(const std::string& value) {
  const auto pixels = TruncateToInt32(ToNumber(value));
  return pixels ? *pixels : 0;
}

void TPropertyCall::StoreValue(const std::string& value) {
  if (object_.Word) object_.Word->SetValue(value);
}

std::string TPropertyCall::StoredValue() const { return object_.Word ? object_.Word->Value() : std::string(); }

void TPropertyCall::ToControl(TProperty property, const TPropertyValue& value) {
  try {
    Control().Set(property, value);
  } catch (const EPlainError& error) {
    engine_.Raise(error.what());
  }
}

void TPropertyCall::ToControl(TProperty property, std::int64_t number) {
  TPropertyValue value;
  value.Number = number;
  ToControl(property, value);
}

void TPropertyCall::ToControl(TProperty property, std::string text) {
  TPropertyValue value;
  value.Text = std::move(text);
  ToControl(property, value);
}

TReading TPropertyCall::Live(TProperty property, const TKindSet& kinds, std::string_view otherwise,
                             std::string_view tag) {
  return {kinds.Has(Kind()) ? FromControl(property) : std::string(otherwise), tag};
}

void TPropertyCall::SetBounds(const TBounds& bounds) {
  if (Kind() == TObjectKind::Form && (bounds.Width > kMaxFormSide || bounds.Height > kMaxFormSide))
    engine_.Raise(kMsgFormTooLarge);
  Control().SetBounds(bounds);
}

void TPropertyCall::CentreIfAsked(TBounds bounds) {
  if (!State().Centering) return;
  const double left = std::nearbyint((Control().ParentWidth() - bounds.Width) / 2.0);
  bounds.Left = static_cast<std::int32_t>(left);
  SetBounds(bounds);
}

void TPropertyCall::MoveOutputBelow(const TBounds& bounds) {
  State().TextX = bounds.Left;
  State().TextY = bounds.Top + bounds.Height + PartSpacing(engine_);
}

void TPropertyCall::WarnNoReading() {
  if (!State().ErrorWarn) return;
  engine_.Host().ShowRuntimeMessage(State().FormatError(FormatMessage(kMsgNoReading, {object_.Name, propertyName_})),
                                    {});
}

void TPropertyCall::RunMainEvent() { engine_.Events().RunObjectEventNow(object_.Node->Index); }

}  // namespace yura
