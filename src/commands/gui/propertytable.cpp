// The property table: each property is one row naming what setting it does
// and what reading it gives, per kind.
#include <array>

#include "commands/gui/eventslots.h"
#include "commands/gui/pictures.h"
#include "commands/gui/propertycall.h"
#include "commands/gui/valuetexts.h"
#include "core/errors.h"
#include "core/yurabase.h"
#include "engine/engine.h"
#include "engine/numbers.h"
#include "source/textlines.h"

namespace yura {
namespace {

using K = TObjectKind;
using P = TProperty;
using TCall = TPropertyCall;

// The kinds each property reaches the control for.
constexpr TKindSet kTextSetKinds{K::Button, K::Edit, K::Combo, K::Memo, K::RichEdit, K::Label,      K::Check,  K::Panel,
                                 K::Menu,   K::List, K::Radio, K::Form, K::Grid,     K::TextEditor, K::TabPage};
constexpr TKindSet kTextReadKinds{K::Button, K::Edit,    K::Combo,      K::Memo,   K::Form,  K::Label,
                                  K::Check,  K::Panel,   K::RichEdit,   K::List,   K::Radio, K::Grid,
                                  K::Menu,   K::Browser, K::TextEditor, K::TabPage};
constexpr TKindSet kItemListKinds{K::Combo, K::List, K::Radio, K::Grid, K::Tree};
constexpr TKindSet kContainerKinds{K::Form, K::Panel, K::Scroll, K::TabPage};
constexpr TKindSet kValueKinds{K::Bar, K::Combo, K::List, K::Radio, K::Grid, K::Check, K::Anime, K::Menu, K::TabPage};
constexpr TKindSet kPictureKinds{K::Button, K::Image, K::Form, K::Anime, K::Menu};
constexpr TKindSet kStretchKinds{K::Image, K::Form, K::Anime};
constexpr TKindSet kEditKinds{K::Edit, K::Memo, K::RichEdit, K::TextEditor, K::Tree, K::Combo, K::Grid};
constexpr TKindSet kTransparentKinds{K::Image, K::Form, K::Label, K::Anime};
constexpr TKindSet kBackColorSetKinds{K::Edit,  K::Combo,      K::List,  K::Memo,   K::Grid,     K::Label, K::Check,
                                      K::Panel, K::TextEditor, K::Radio, K::Scroll, K::RichEdit, K::Anime, K::Form};
constexpr TKindSet kBackColorReadKinds{K::Edit,  K::Combo, K::List,  K::Memo,       K::Form,   K::Grid,    K::Label,
                                       K::Check, K::Anime, K::Panel, K::TextEditor, K::Scroll, K::RichEdit};
constexpr TKindSet kScrollBarKinds{K::Memo, K::RichEdit};
constexpr TKindSet kFontKinds{K::Button, K::Edit, K::Combo, K::List, K::Memo, K::Grid, K::Label, K::Check, K::RichEdit};
constexpr TKindSet kImeKinds{K::Edit, K::Memo, K::TextEditor, K::RichEdit, K::Combo};
constexpr TKindSet kSelectedTextKinds{K::Edit, K::Memo, K::RichEdit, K::Combo, K::TextEditor, K::List, K::Tree};
constexpr TKindSet kSelStartKinds{K::Edit, K::Memo, K::RichEdit, K::Combo, K::TextEditor, K::Tree};
constexpr TKindSet kSelLengthKinds{K::Edit, K::Memo, K::RichEdit, K::Combo, K::TextEditor};
constexpr TKindSet kCaretKinds{K::Memo, K::RichEdit, K::Grid, K::TextEditor};
constexpr TKindSet kSortKinds{K::Combo, K::List, K::Grid};
constexpr TKindSet kFormOnly{K::Form};
constexpr TKindSet kBarOnly{K::Bar};
constexpr TKindSet kAnimeOnly{K::Anime};
constexpr TKindSet kMenuOnly{K::Menu};
constexpr TKindSet kBrowserOnly{K::Browser};

TReading Text(std::string text) { return {std::move(text), kTagString}; }
TReading Number(std::int64_t number) { return {std::to_string(number), kTagNumber}; }
std::string PointText(std::int32_t x, std::int32_t y) {
  return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

// The geometry of a part; a メニュー has none.
TBounds Bounds(TCall& call) { return call.Kind() == K::Menu ? TBounds{} : call.Control().Bounds(); }
TBounds BoundsForSetting(TCall& call) {
  if (call.Kind() == K::Menu) call.SettingError();
  return call.Control().Bounds();
}
TBounds BoundsForReading(TCall& call) {
  if (call.Kind() == K::Menu) call.ItemError();
  return call.Control().Bounds();
}

// ---- setters

void SetLeftOrTop(TCall& call, P property, TValueText value) {
  TBounds bounds = BoundsForSetting(call);
  (property == P::X ? bounds.Left : bounds.Top) = TCall::Pixels(call.Evaluate(value));
  call.SetBounds(bounds);
}

void SetWidth(TCall& call, P, TValueText value) {
  TBounds bounds = BoundsForSetting(call);
  bounds.Width = TCall::Pixels(call.Evaluate(value));
  call.SetBounds(bounds);
  call.CentreIfAsked(call.Control().Bounds());
}

void SetHeight(TCall& call, P, TValueText value) {
  TBounds bounds = BoundsForSetting(call);
  bounds.Height = TCall::Pixels(call.Evaluate(value));
  call.SetBounds(bounds);
  if (call.Kind() != K::Form) call.MoveOutputBelow(call.Control().Bounds());
}

void SetSize(TCall& call, P, TValueText value) {
  BoundsForSetting(call);
  const auto rect = ReadRectangleText(call.Engine(), value.Text);
  call.SetBounds({rect[0], rect[1], rect[2] - rect[0], rect[3] - rect[1]});
  if (call.Kind() == K::Form) return;
  call.CentreIfAsked(call.Control().Bounds());
  call.State().TextX = rect[0];
  call.State().TextY = rect[3] + PartSpacing(call.Engine());
}

void SetPosition(TCall& call, P, TValueText value) {
  const auto point = ReadPointText(call.Engine(), value.Text);
  if (!point || call.Kind() == K::Menu) call.ItemError();
  TBounds bounds = call.Control().Bounds();
  bounds.Left = point->first;
  bounds.Top = point->second;
  call.SetBounds(bounds);
}

void SetText(TCall& call, P, TValueText written) {
  const std::string value = call.Evaluate(written);
  call.RequireForSetting(kTextSetKinds);
  call.StoreValue(value);
  call.ToControl(P::Text, value);
  if (call.Kind() == K::TabPage) DestroyDetachedObjects(call.Engine());
}

// Lists take lines; containers take the names of the parts moved into them.
void SetItems(TCall& call, P, TValueText written) {
  const std::string value = call.Evaluate(written);
  if (kItemListKinds.Has(call.Kind())) {
    call.ToControl(P::Items, value);
    return;
  }
  call.Require(kContainerKinds);
  TYuraBase& state = call.State();
  TPropertyValue children;
  for (std::string_view line : SplitLines(value)) {
    const std::string name(Trim(line));
    if (name.empty()) continue;
    const THashNode* word = state.Words.FindNode(name, false);
    const TObjNode* node = word != nullptr && word->Number > 0 ? ObjectOfWord(state, word) : nullptr;
    if (node == nullptr || node->Control.get() == call.Object().Control) call.Engine().Raise(kMsgNotObject, {name});
    children.Children.push_back(node->Control.get());
  }
  call.ToControl(P::Items, children);
}

void SetValue(TCall& call, P, TValueText written) {
  const std::string value = call.Evaluate(written);
  call.RequireForSetting(kValueKinds);
  call.StoreValue(value);
  std::int64_t number;
  switch (call.Kind()) {
    case K::Check:
    case K::Menu:
    case K::TabPage:
      number = TCall::Integer(value, 0);
      break;
    case K::Anime:
      number = TCall::Whole(value);
      break;
    default:
      number = TCall::Integer(value, -1);
  }
  call.ToControl(P::Value, number);
}

void SetPicture(TCall& call, P property, TValueText written) {
  const std::string value = call.Evaluate(written);
  if (property == P::Picture) {
    call.RequireForSetting(kPictureKinds);
    call.StoreValue(value);
  } else {
    call.Require(kAnimeOnly);
  }
  TPropertyValue pictures;
  if (!Trim(value).empty()) {
    if (call.Kind() == K::Anime) {
      for (std::string_view line : SplitLines(value))
        if (!Trim(line).empty()) pictures.Pictures.push_back(ResolvePictureSource(call.Engine(), Trim(line)));
    } else {
      pictures.Pictures.push_back(ResolvePictureSource(call.Engine(), Trim(value)));
    }
  }
  call.ToControl(property, pictures);
}

// Properties of a few kinds that take the value as one kind of number or text.
template <const TKindSet& kKinds, std::int64_t kFallback>
void SetInteger(TCall& call, P property, TValueText value) {
  call.Require(kKinds);
  call.ToControl(property, TCall::Integer(call.Evaluate(value), kFallback));
}

template <const TKindSet& kKinds>
void SetWhole(TCall& call, P property, TValueText value) {
  call.Require(kKinds);
  call.ToControl(property, TCall::Whole(call.Evaluate(value)));
}

template <const TKindSet& kKinds>
void SetString(TCall& call, P property, TValueText value) {
  call.Require(kKinds);
  call.ToControl(property, call.Evaluate(value));
}

void SetStretch(TCall& call, P property, TValueText value) {
  call.Require(kStretchKinds);
  call.ToControl(property, TCall::Integer(call.Evaluate(value), 0) > 0 ? 1 : 0);
}

void SetBarLimit(TCall& call, P property, TValueText written) {
  call.Require(kBarOnly);
  const std::string value = call.Evaluate(written);
  call.StoreValue(value);
  call.ToControl(property, TCall::Integer(value, 0));
}

void SetSwitch(TCall& call, P property, TValueText value) {
  call.ToControl(property, TCall::Integer(call.Evaluate(value), 0) != 0 ? 1 : 0);
}

// The event properties name their slot.
template <std::size_t kSlot>
void SetEvent(TCall& call, P, TValueText written) {
  SetEventSlot(call.Engine(), *call.Object().Node, call.Kind(), kSlot, written.Text);
}

void SetEditable(TCall& call, P property, TValueText written) {
  call.Require(kEditKinds);
  const std::string value = call.Evaluate(written);
  call.StoreValue(value);
  const TNumber number = ToNumber(value);
  const bool editable = call.Kind() == K::Tree || call.Kind() == K::Grid ? number >= 1 : number != 0;
  call.ToControl(property, editable ? 1 : 0);
}

void SetTransparent(TCall& call, P property, TValueText written) {
  call.Require(kTransparentKinds);
  const std::string value = call.Evaluate(written);
  call.StoreValue(value);
  call.ToControl(property, ToNumber(value) > 0 ? 1 : 0);
}

void SetBackColor(TCall& call, P property, TValueText value) {
  call.Require(kBackColorSetKinds);
  call.ToControl(property, ColorValue(call.Evaluate(value)).value_or(-1));
}

void SetReadOnlyFormatted(TCall& call, P, TValueText) { call.Engine().Raise(kMsgReadOnly, {call.PropertyName()}); }

void SetReadOnlyPlain(TCall& call, P, TValueText) { call.ReadOnly(); }

void SetFontFace(TCall& call, P property, TValueText value) {
  call.Require(kFontKinds);
  TPropertyValue font;
  font.Font = ResolveFontText(call.Engine(), call.Evaluate(value), TextSizeSetting(call.Engine()));
  call.ToControl(property, font);
}

void SetFontColor(TCall& call, P property, TValueText value) {
  call.Require(kFontKinds);
  call.ToControl(property, ColorValue(call.Evaluate(value)).value_or(0));
}

void SetFileDrop(TCall& call, P property, TValueText value) {
  call.ToControl(property, call.Evaluate(value) == "0" ? 0 : 1);
}

void SetResizable(TCall& call, P property, TValueText value) {
  call.Require(kFormOnly);
  call.ToControl(property, ToNumber(call.Evaluate(value)) >= 1 ? 1 : 0);
}

void SetShortcut(TCall& call, P property, TValueText written) {
  call.Require(kMenuOnly);
  const std::string value = call.Evaluate(written);
  call.StoreValue(value);
  call.ToControl(property, value);
}

void SetIme(TCall& call, P property, TValueText written) {
  call.Require(kImeKinds);
  const std::string value = call.Evaluate(written);
  call.StoreValue(value);
  const std::int64_t mode = TCall::Whole(value);
  call.ToControl(property, mode >= 1 && mode <= 4 ? mode : 0);
}

// ---- getters

TReading GetLeft(TCall& call, P) { return Number(Bounds(call).Left); }
TReading GetTop(TCall& call, P) { return Number(Bounds(call).Top); }
TReading GetWidth(TCall& call, P) { return Number(Bounds(call).Width); }
TReading GetHeight(TCall& call, P) { return Number(Bounds(call).Height); }

TReading GetSize(TCall& call, P) {
  const TBounds bounds = BoundsForReading(call);
  return Text("(" + std::to_string(bounds.Left) + "," + std::to_string(bounds.Top) + "," +
              std::to_string(bounds.Left + bounds.Width) + "," + std::to_string(bounds.Top + bounds.Height) + ")");
}

TReading GetPosition(TCall& call, P) {
  const TBounds bounds = BoundsForReading(call);
  return Text(PointText(bounds.Left, bounds.Top));
}

TReading GetRightSide(TCall& call, P) {
  const TBounds bounds = Bounds(call);
  return Text(PointText(bounds.Left + bounds.Width + PartSpacing(call.Engine()), bounds.Top));
}

TReading GetBottomSide(TCall& call, P) {
  const TBounds bounds = Bounds(call);
  return Text(PointText(bounds.Left, bounds.Top + bounds.Height + PartSpacing(call.Engine())));
}

TReading GetText(TCall& call, P) {
  return Text(kTextReadKinds.Has(call.Kind()) ? call.FromControl(P::Text) : call.StoredValue());
}

TReading GetTitle(TCall& call, P) {
  return Text(call.Kind() == K::Form ? call.FromControl(P::Title) : call.StoredValue());
}

// Lists read their lines; containers the names of the parts they hold.
TReading GetItems(TCall& call, P) {
  if (kItemListKinds.Has(call.Kind())) return Text(call.FromControl(P::Items));
  if (!kContainerKinds.Has(call.Kind())) return Text({});
  std::string names;
  for (const std::int32_t index : call.Control().ChildIndexes()) {
    if (index == 0) continue;
    if (const auto child = ObjectAt(call.Engine(), index)) names += child->Name + "\r\n";
  }
  return Text(std::move(names));
}

TReading GetStored(TCall& call, P) { return Text(call.StoredValue()); }

// Readings of a few kinds, with what the others read.
template <const TKindSet& kKinds>
TReading GetNumberOrZero(TCall& call, P property) {
  return call.Live(property, kKinds, "0");
}

template <const TKindSet& kKinds>
TReading GetNumberOrEmpty(TCall& call, P property) {
  return call.Live(property, kKinds, "");
}

template <const TKindSet& kKinds>
TReading GetTextOrEmpty(TCall& call, P property) {
  return call.Live(property, kKinds, "", kTagString);
}

template <const TKindSet& kKinds>
TReading GetRequiredNumber(TCall& call, P property) {
  call.Require(kKinds);
  return {call.FromControl(property), kTagNumber};
}

template <const TKindSet& kKinds>
TReading GetRequiredText(TCall& call, P property) {
  call.Require(kKinds);
  return Text(call.FromControl(property));
}

// A reading that is "0" when the control cannot give one.
TReading GetNumberAlways(TCall& call, P property) {
  std::string result = call.FromControl(property);
  if (result.empty()) result = "0";
  return {std::move(result), kTagNumber};
}

TReading GetRepeatCount(TCall& call, P property) {
  TReading reading = call.Live(property, kAnimeOnly, "0");
  if (reading.Text.empty()) reading.Text = "0";
  return reading;
}

TReading GetRunsEvent(TCall& call, P) {
  call.RunMainEvent();
  return Text({});
}

TReading GetNoReading(TCall& call, P) {
  call.WarnNoReading();
  return Text({});
}

TReading GetEmptyText(TCall&, P) { return Text({}); }
TReading GetName(TCall& call, P) { return Text(call.Object().Node->Name); }
TReading GetKind(TCall& call, P) { return Text(std::string(KindWord(call.Kind()))); }

const std::array<TPropertyEntry, kPropertyCount> kTable = {{
    {"X", SetLeftOrTop, GetLeft},
    {"Y", SetLeftOrTop, GetTop},
    {"幅", SetWidth, GetWidth},
    {"高さ", SetHeight, GetHeight},
    {"テキスト", SetText, GetText},
    {"アイテム", SetItems, GetItems},
    {"値", SetValue, GetNumberOrZero<kValueKinds>},
    {"画像", SetPicture, GetStored},
    {"拡大機能", SetStretch, GetNumberOrEmpty<kStretchKinds>},
    {"最大値", SetBarLimit, GetNumberOrZero<kBarOnly>},
    {"最小値", SetBarLimit, GetNumberOrZero<kBarOnly>},
    {"タイトル", SetText, GetTitle},
    {"向き", SetString<kBarOnly>, GetRequiredText<kBarOnly>},
    {"ボタン機能", SetInteger<kAnimeOnly, 0>, GetRequiredNumber<kAnimeOnly>},
    {"可視", SetSwitch, GetNumberAlways},
    {"イベント", SetEvent<0>, GetRunsEvent},
    {"クリックした時", SetEvent<1>, GetNoReading},
    {"ダブルクリックした時", SetEvent<2>, GetNoReading},
    {"マウス押した時", SetEvent<3>, GetNoReading},
    {"マウス離した時", SetEvent<4>, GetNoReading},
    {"キー押した時", SetEvent<5>, GetNoReading},
    {"キー離した時", SetEvent<6>, GetNoReading},
    {"変更した時", SetEvent<7>, GetNoReading},
    {"編集", SetEditable, GetRequiredNumber<kEditKinds>},
    {"透過処理", SetTransparent, GetNumberOrZero<kTransparentKinds>},
    {"背景色", SetBackColor, GetNumberOrZero<kBackColorReadKinds>},
    {"サイズ", SetSize, GetSize},
    {"名前", SetReadOnlyFormatted, GetName},
    {"スクロールバー", SetString<kScrollBarKinds>, GetRequiredText<kScrollBarKinds>},
    {"フォント書体", SetFontFace, GetTextOrEmpty<kFontKinds>},
    {"フォントサイズ", SetInteger<kFontKinds, 9>, GetNumberOrZero<kFontKinds>},
    {"フォント色", SetFontColor, GetNumberOrZero<kFontKinds>},
    {"ファイルドロップ", SetFileDrop, GetEmptyText},
    {"リサイズ", SetResizable, GetNumberOrZero<kFormOnly>},
    {"ショートカットキー", SetShortcut, GetTextOrEmpty<kMenuOnly>},
    {"IME", SetIme, GetNumberOrZero<kImeKinds>},
    {"繰り返し回数", SetInteger<kAnimeOnly, 0>, GetRepeatCount},
    {"効果音", SetString<kAnimeOnly>, GetTextOrEmpty<kAnimeOnly>},
    {"マウス動かした時", SetEvent<8>, GetNoReading},
    {"追加画像", SetPicture, GetStored},
    {"選択文字列", SetString<kSelectedTextKinds>, GetTextOrEmpty<kSelectedTextKinds>},
    {"ハンドル", SetReadOnlyFormatted, GetNumberAlways},
    {"有効", SetSwitch, GetNumberAlways},
    {"選択位置", SetWhole<kSelStartKinds>, GetNumberOrZero<kSelStartKinds>},
    {"選択文字数", SetWhole<kSelLengthKinds>, GetNumberOrZero<kSelLengthKinds>},
    {"URL", SetString<kBrowserOnly>, GetTextOrEmpty<kBrowserOnly>},
    {"右側", SetReadOnlyPlain, GetRightSide},
    {"下側", SetReadOnlyPlain, GetBottomSide},
    {"ファイルドロップした時", SetEvent<9>, GetNoReading},
    {"スタイル", SetInteger<kFormOnly, 0>, GetNumberOrZero<kFormOnly>},
    {"W", SetWidth, GetWidth},
    {"H", SetHeight, GetHeight},
    {"位置", SetPosition, GetPosition},
    {"列", SetInteger<kCaretKinds, 0>, GetRequiredNumber<kCaretKinds>},
    {"行", SetInteger<kCaretKinds, 0>, GetRequiredNumber<kCaretKinds>},
    {"ソート", SetInteger<kSortKinds, 0>, GetNoReading},
    {"種類", SetReadOnlyPlain, GetKind},
}};

}  // namespace

const TPropertyEntry& PropertyEntry(TProperty property) { return kTable[static_cast<std::size_t>(property)]; }

}  // namespace yura
