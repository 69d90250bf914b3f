// Parts that edit text: エディタ (one line), メモ (plain, many lines) and
// リッチエディタ (rich text). Positions count characters, a line end as the two
// characters CR LF.
#pragma once

#include "host/gui/control.h"

class QLineEdit;

namespace yura {

class TEditControl final : public TQtControl {
 public:
  explicit TEditControl(const TPartContext& context);
  // The height follows the font.
  void ApplyFont(const QFont& font) override;
  // Selecting (177) and the line count (186, always 1).
  std::int64_t Message(std::uint32_t message, std::int64_t wparam, std::int64_t lparam) override;

 protected:
  bool SetOwn(TProperty property, const TPropertyValue& value) override;
  std::optional<std::string> GetOwn(TProperty property) override;
  void ClearContents() override;
  std::vector<QPalette::ColorRole> BackgroundRoles() const override { return {QPalette::Base}; }

 private:
  QLineEdit* Edit() const;

  std::int64_t ime_ = 0;
};

// メモ over QPlainTextEdit, リッチエディタ over QTextEdit.
template <class TEditor>
class TMultiLineControl : public TQtControl {
 public:
  TMultiLineControl(TObjectKind kind, const TPartContext& context);
  // Selecting (177), line scrolling (182), the line count (186).
  std::int64_t Message(std::uint32_t message, std::int64_t wparam, std::int64_t lparam) override;

 protected:
  TEditor* Editor() const;

  bool SetOwn(TProperty property, const TPropertyValue& value) override;
  std::optional<std::string> GetOwn(TProperty property) override;
  void ClearContents() override;
  std::vector<TInput> InputWidgets() const override;
  std::vector<QPalette::ColorRole> BackgroundRoles() const override { return {QPalette::Base}; }

 private:
  void SetScrollBars(const std::string& mode);
  void Select(int start, int length);

  std::int64_t ime_ = 0;
  std::string scrollBars_;
};

// The selection of message 177 in the positions of 選択位置: `start` -1
// removes the selection, `end` -1 is the end of the text, and the two may
// come in either order. Gives (start, length), or nothing to deselect.
std::optional<std::pair<int, int>> SelectionOfMessage(std::int64_t start, std::int64_t end, int textLength);

}  // namespace yura
