// The debug window デバッグダイアログ: the line just completed in the program
// text, the variables, the run-control frames, and the buttons that let the
// suspended script go on, step one line, or end.
#pragma once

#include <QDialog>
#include <string>

#include "debugger/debugview.h"
#include "source/cursor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace yura {

class TEngine;
class TStrSortGrid;

// The fixed-pitch font of the program text and of the memos the debugger
// opens; 0 points keeps the default size.
QFont DebugMemoFont(int points);

class TfrmDebug final : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kDesignWidth = 530;
  static constexpr int kDesignHeight = 563;

  explicit TfrmDebug(QWidget* owner);

  // Shows the window modally while the script waits; true when the user
  // chose 実行中断.
  bool Execute(TEngine& engine);

 private:
  void Fill();
  void ShowProgram(const TDebugView& view);
  void FillGrid();
  void Search();
  void SystemVariablesToggled(bool checked);
  void OpenSelectedRow();
  void Finish(bool lineStop);
  void Clear();
  TGridFilter Filter() const;

  TEngine* engine_ = nullptr;
  bool stop_ = false;
  TText shownText_;  // the program text the memo holds

  QLabel* lineLabel_;
  QPlainTextEdit* memo_;
  QLineEdit* search_;
  QCheckBox* systemVariables_;
  QCheckBox* objects_;
  QComboBox* frames_;
  QLineEdit* level_;
  TStrSortGrid* grid_;
};

}  // namespace yura
