#include "host/gui/textcontrols.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <type_traits>
#include <QTextEdit>

#include "host/gui/texts.h"
#include "host/textstyle.h"
#include "platform/qtext.h"

namespace yura {

// ---- エディタ

TEditControl::TEditControl(const TPartContext& context) : TQtControl(TObjectKind::Edit, context.Source) {
  auto* edit = new QLineEdit(context.Parent);
  SetWidget(edit);
  edit->resize(121, 21);
  ApplyFont(FontFromSetting(context.Setup.Font));
  QObject::connect(edit, &QLineEdit::textChanged, edit, Firer(esChange));
  Watch(SlotMask({esClick, esDoubleClick, esMouseDown, esMouseUp, esMouseMove, esKeyDown, esKeyUp}));
}

QLineEdit* TEditControl::Edit() const { return static_cast<QLineEdit*>(Widget()); }

void TEditControl::ApplyFont(const QFont& font) {
  TQtControl::ApplyFont(font);
  Edit()->resize(Edit()->width(), Edit()->sizeHint().height());
}

bool TEditControl::SetOwn(TProperty property, const TPropertyValue& value) {
  QLineEdit* edit = Edit();
  switch (property) {
    case TProperty::Text:
      edit->setText(ToQString(value.Text));
      return true;
    case TProperty::Edit:
      edit->setReadOnly(value.Number == 0);
      return true;
    case TProperty::Ime:
      ime_ = value.Number;
      return true;
    case TProperty::SelectedText:
      edit->insert(ToQString(value.Text));
      return true;
    case TProperty::SelStart:
      edit->setCursorPosition(static_cast<int>(std::clamp<std::int64_t>(value.Number, 0, edit->text().size())));
      return true;
    case TProperty::SelLength: {
      const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
      edit->setSelection(start, static_cast<int>(std::clamp<std::int64_t>(value.Number, 0, edit->text().size())));
      return true;
    }
    default:
      return false;
  }
}

std::optional<std::string> TEditControl::GetOwn(TProperty property) {
  const QLineEdit* edit = Edit();
  switch (property) {
    case TProperty::Text:
      return FromQString(edit->text());
    case TProperty::Edit:
      return Flag(!edit->isReadOnly());
    case TProperty::Ime:
      return ImeText(ime_);
    case TProperty::SelectedText:
      return FromQString(edit->selectedText());
    case TProperty::SelStart:
      return Decimal(edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition());
    case TProperty::SelLength:
      return Decimal(edit->selectedText().size());
    default:
      return std::nullopt;
  }
}

void TEditControl::ClearContents() { Edit()->clear(); }

std::int64_t TEditControl::Message(std::uint32_t message, std::int64_t wparam, std::int64_t lparam) {
  QLineEdit* edit = Edit();
  switch (message) {
    case emSetSel:
      if (const auto selection = SelectionOfMessage(wparam, lparam, static_cast<int>(edit->text().size())))
        edit->setSelection(selection->first, selection->second);
      else
        edit->deselect();
      return 0;
    case emGetLineCount:
      return 1;
    default:
      return TQtControl::Message(message, wparam, lparam);
  }
}

std::optional<std::pair<int, int>> SelectionOfMessage(std::int64_t start, std::int64_t end, int textLength) {
  if (start == -1) return std::nullopt;
  if (end == -1) end = textLength;
  start = std::clamp<std::int64_t>(start, 0, textLength);
  end = std::clamp<std::int64_t>(end, 0, textLength);
  if (start > end) std::swap(start, end);
  return std::pair<int, int>(static_cast<int>(start), static_cast<int>(end - start));
}

// ---- メモ, リッチエディタ

template <class TEditor>
TMultiLineControl<TEditor>::TMultiLineControl(TObjectKind kind, const TPartContext& context)
    : TQtControl(kind, context.Source) {
  auto* editor = new TEditor(context.Parent);
  SetWidget(editor);
  editor->resize(185, 89);
  ApplyFont(FontFromSetting(context.Setup.Font));
  SetScrollBars("両方");
  QObject::connect(editor, &TEditor::textChanged, editor, Firer(esChange));
  if (kind == TObjectKind::Memo)
    Watch(SlotMask({esClick, esDoubleClick, esMouseDown, esMouseUp, esMouseMove, esKeyDown, esKeyUp}));
  else
    Watch(SlotMask({esMouseDown, esMouseUp, esMouseMove, esKeyDown, esKeyUp}));
}

template <class TEditor>
TEditor* TMultiLineControl<TEditor>::Editor() const {
  return static_cast<TEditor*>(Widget());
}

template <class TEditor>
std::vector<TQtControl::TInput> TMultiLineControl<TEditor>::InputWidgets() const {
  return {{Widget(), kKeySlots}, {Editor()->viewport(), kMouseSlots}};
}

template <class TEditor>
void TMultiLineControl<TEditor>::SetScrollBars(const std::string& mode) {
  scrollBars_ = mode == "縦" || mode == "横" || mode == "両方" ? mode : std::string();
  const bool vertical = scrollBars_ == "縦" || scrollBars_ == "両方";
  const bool horizontal = scrollBars_ == "横" || scrollBars_ == "両方";
  TEditor* editor = Editor();
  editor->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  editor->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // Lines wrap unless there is a horizontal scroll bar to reach their ends.
  editor->setLineWrapMode(horizontal ? TEditor::NoWrap : TEditor::WidgetWidth);
}

// `start` and `length` count a line end as CR LF.
template <class TEditor>
void TMultiLineControl<TEditor>::Select(int start, int length) {
  TEditor* editor = Editor();
  const QString text = editor->toPlainText();
  QTextCursor cursor = editor->textCursor();
  const int from = LfPosition(text, std::max(0, start));
  cursor.setPosition(from);
  if (length > 0) cursor.setPosition(LfPosition(text, CrLfPosition(text, from) + length), QTextCursor::KeepAnchor);
  editor->setTextCursor(cursor);
}

template <class TEditor>
bool TMultiLineControl<TEditor>::SetOwn(TProperty property, const TPropertyValue& value) {
  TEditor* editor = Editor();
  const int number = static_cast<int>(std::clamp<std::int64_t>(value.Number, -0x7FFFFFFF, 0x7FFFFFFF));
  switch (property) {
    case TProperty::Text:
      editor->setPlainText(LinesToQt(value.Text));
      return true;
    case TProperty::Edit:
      editor->setReadOnly(value.Number == 0);
      return true;
    case TProperty::Ime:
      ime_ = value.Number;
      return true;
    case TProperty::ScrollBars:
      SetScrollBars(value.Text);
      return true;
    case TProperty::SelectedText:
      editor->textCursor().insertText(LinesToQt(value.Text));
      return true;
    case TProperty::SelStart:
      Select(number, 0);
      return true;
    case TProperty::SelLength: {
      const QTextCursor cursor = editor->textCursor();
      Select(CrLfPosition(editor->toPlainText(), cursor.selectionStart()), number);
      return true;
    }
    case TProperty::Row: {
      // The caret goes to the start of that line, scrolled into view.
      const QTextBlock block =
          editor->document()->findBlockByNumber(std::clamp(number, 0, editor->document()->blockCount() - 1));
      QTextCursor cursor = editor->textCursor();
      cursor.setPosition(block.position());
      editor->setTextCursor(cursor);
      editor->ensureCursorVisible();
      return true;
    }
    case TProperty::Column: {
      QTextCursor cursor = editor->textCursor();
      cursor.clearSelection();
      cursor.movePosition(number >= 0 ? QTextCursor::NextCharacter : QTextCursor::PreviousCharacter,
                          QTextCursor::MoveAnchor, std::abs(number));
      editor->setTextCursor(cursor);
      return true;
    }
    default:
      return false;
  }
}

template <class TEditor>
std::optional<std::string> TMultiLineControl<TEditor>::GetOwn(TProperty property) {
  const TEditor* editor = Editor();
  const QTextCursor cursor = editor->textCursor();
  switch (property) {
    case TProperty::Text:
      return LinesFromQt(editor->toPlainText());
    case TProperty::Edit:
      return Flag(!editor->isReadOnly());
    case TProperty::Ime:
      return ImeText(ime_);
    case TProperty::ScrollBars:
      return scrollBars_;
    case TProperty::SelectedText:
      return LinesFromQt(cursor.selectedText());
    case TProperty::SelStart:
      return Decimal(CrLfPosition(editor->toPlainText(), cursor.selectionStart()));
    case TProperty::SelLength: {
      const QString text = editor->toPlainText();
      return Decimal(CrLfPosition(text, cursor.selectionEnd()) - CrLfPosition(text, cursor.selectionStart()));
    }
    case TProperty::Row:
      return Decimal(cursor.blockNumber());
    case TProperty::Column:
      return Decimal(cursor.positionInBlock());
    default:
      return std::nullopt;
  }
}

template <class TEditor>
std::int64_t TMultiLineControl<TEditor>::Message(std::uint32_t message, std::int64_t wparam, std::int64_t lparam) {
  TEditor* editor = Editor();
  switch (message) {
    case emSetSel: {
      const QString text = editor->toPlainText();
      const auto selection = SelectionOfMessage(wparam, lparam, CrLfPosition(text, static_cast<int>(text.size())));
      if (selection) {
        Select(selection->first, selection->second);
      } else {
        QTextCursor cursor = editor->textCursor();
        cursor.clearSelection();
        editor->setTextCursor(cursor);
      }
      return 0;
    }
    case emLineScroll: {
      // Lines of a plain editor are scroll steps; a rich editor scrolls pixels.
      const int lines = static_cast<int>(static_cast<std::int32_t>(lparam));
      const int step = std::is_same_v<TEditor, QPlainTextEdit> ? 1 : editor->fontMetrics().lineSpacing();
      editor->verticalScrollBar()->setValue(editor->verticalScrollBar()->value() + lines * step);
      const int columns = static_cast<int>(static_cast<std::int32_t>(wparam));
      editor->horizontalScrollBar()->setValue(editor->horizontalScrollBar()->value() +
                                              columns * editor->fontMetrics().averageCharWidth());
      return 1;
    }
    case emGetLineCount: {
      // Wrapped lines count as the lines they are shown on.
      int count = 0;
      for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next())
        count += std::max(1, block.layout() != nullptr && block.layout()->lineCount() > 0 ? block.layout()->lineCount()
                                                                                          : 1);
      return std::max(1, count);
    }
    default:
      return TQtControl::Message(message, wparam, lparam);
  }
}

template <class TEditor>
void TMultiLineControl<TEditor>::ClearContents() {
  Editor()->clear();
}

template class TMultiLineControl<QPlainTextEdit>;
template class TMultiLineControl<QTextEdit>;

}  // namespace yura
