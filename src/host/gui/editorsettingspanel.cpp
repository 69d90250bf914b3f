#include "host/gui/editorsettingspanel.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

#include "host/textstyle.h"
#include "platform/qtext.h"

namespace yura {

TEditorSettingsPanel::TEditorSettingsPanel(QWidget* editor, const TEditorSettings& settings)
    : QDialog(editor != nullptr ? editor->window() : nullptr),
      settings_(settings),
      face_(new QFontComboBox(this)),
      size_(new QSpinBox(this)),
      textColor_(new QPushButton(this)),
      backColor_(new QPushButton(this)),
      tabWidth_(new QSpinBox(this)),
      lineNumbers_(new QCheckBox(this)),
      wordWrap_(new QCheckBox(this)) {
  setWindowTitle(QStringLiteral("エディタの設定"));
  face_->setCurrentFont(QFont(ToQString(settings.FontFace)));
  size_->setRange(1, 1638);
  size_->setValue(settings.FontPoints);
  tabWidth_->setRange(1, 256);
  tabWidth_->setValue(settings.TabWidth);
  lineNumbers_->setChecked(settings.LineNumbers);
  wordWrap_->setChecked(settings.WordWrap);
  ShowColor(textColor_, settings.TextColor);
  ShowColor(backColor_, settings.BackColor);
  // A face the list does not hold stays as it is unless another is chosen.
  connect(face_, &QFontComboBox::currentFontChanged, this,
          [this](const QFont& font) { settings_.FontFace = FromQString(font.family()); });
  connect(textColor_, &QPushButton::clicked, this, [this] { ChooseColor(textColor_, settings_.TextColor); });
  connect(backColor_, &QPushButton::clicked, this, [this] { ChooseColor(backColor_, settings_.BackColor); });

  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("フォント"), face_);
  form->addRow(QStringLiteral("サイズ"), size_);
  form->addRow(QStringLiteral("文字色"), textColor_);
  form->addRow(QStringLiteral("背景色"), backColor_);
  form->addRow(QStringLiteral("タブ幅"), tabWidth_);
  form->addRow(QStringLiteral("行番号"), lineNumbers_);
  form->addRow(QStringLiteral("折り返し"), wordWrap_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

void TEditorSettingsPanel::ShowColor(QPushButton* button, std::int32_t color) {
  const QColor shown = ColorFromPlatform(color);
  button->setText(shown.name(QColor::HexRgb).toUpper());
  button->setStyleSheet(QStringLiteral("background-color: %1").arg(shown.name()));
}

void TEditorSettingsPanel::ChooseColor(QPushButton* button, std::int32_t& color) {
  const QColor chosen = QColorDialog::getColor(ColorFromPlatform(color), this);
  if (!chosen.isValid()) return;
  color = PlatformFromColor(chosen);
  ShowColor(button, color);
}

bool TEditorSettingsPanel::Ask(TEditorSettings& settings) {
  if (exec() != QDialog::Accepted) return false;
  settings = settings_;
  settings.FontPoints = size_->value();
  settings.TabWidth = tabWidth_->value();
  settings.LineNumbers = lineNumbers_->isChecked();
  settings.WordWrap = wordWrap_->isChecked();
  return true;
}

}  // namespace yura
