// The settings panel of a Tエディタ: font, colours, tab width, line numbers
// and wrapping, shown over the editor.
#pragma once

#include <QDialog>

#include "core/partactions.h"

class QCheckBox;
class QFontComboBox;
class QPushButton;
class QSpinBox;

namespace yura {

class TEditorSettingsPanel final : public QDialog {
  Q_OBJECT
 public:
  TEditorSettingsPanel(QWidget* editor, const TEditorSettings& settings);
  // Shows the panel modally; true with the chosen settings when confirmed.
  bool Ask(TEditorSettings& settings);

 private:
  void ChooseColor(QPushButton* button, std::int32_t& color);
  static void ShowColor(QPushButton* button, std::int32_t color);

  TEditorSettings settings_;
  QFontComboBox* face_;
  QSpinBox* size_;
  QPushButton* textColor_;
  QPushButton* backColor_;
  QSpinBox* tabWidth_;
  QCheckBox* lineNumbers_;
  QCheckBox* wordWrap_;
};

}  // namespace yura
