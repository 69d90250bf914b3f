#include "host/gui/qtgui.h"

#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "core/errors.h"
#include "host/gui/buttons.h"
#include "host/gui/containers.h"
#include "host/gui/fonts.h"
#include "host/gui/formwindow.h"
#include "host/gui/guimessages.h"
#include "host/gui/imagecontrols.h"
#include "host/gui/listcontrols.h"
#include "host/gui/menucontrol.h"
#include "host/gui/rangecontrols.h"
#include "host/gui/richedit.h"
#include "host/gui/textcontrols.h"
#include "host/gui/texteditor.h"
#include "host/gui/trayicon.h"
#include "host/gui/viewcontrols.h"
#include "platform/paths.h"
#include "platform/qtext.h"

namespace yura {

TQtGui::TQtGui() : hook_(std::make_shared<TEventHook>()), tray_(std::make_unique<TTrayIcon>(hook_)) {
  InstallFontSubstitutions();
}

TQtGui::~TQtGui() = default;

std::shared_ptr<TObjectControl> TQtGui::AttachMainWindow(TFormWindow* window) {
  main_ = window;
  return std::make_shared<TFormControl>(window, std::make_shared<TEventSource>(hook_, 0));
}

namespace {

std::shared_ptr<TQtControl> MakePart(const TPartContext& context) {
  switch (context.Setup.Kind) {
    case TObjectKind::Button:
      return std::make_shared<TButtonControl>(context);
    case TObjectKind::Edit:
      return std::make_shared<TEditControl>(context);
    case TObjectKind::Image:
      return std::make_shared<TImageControl>(context);
    case TObjectKind::Bar:
      return std::make_shared<TBarControl>(context);
    case TObjectKind::Combo:
      return std::make_shared<TComboControl>(context);
    case TObjectKind::List:
      return std::make_shared<TListControl>(context);
    case TObjectKind::Memo:
      return std::make_shared<TMultiLineControl<QPlainTextEdit>>(TObjectKind::Memo, context);
    case TObjectKind::Form:
      return std::make_shared<TFormControl>(context);
    case TObjectKind::Grid:
      return std::make_shared<TGridControl>(context);
    case TObjectKind::Label:
      return std::make_shared<TLabelControl>(context);
    case TObjectKind::Check:
      return std::make_shared<TCheckControl>(context);
    case TObjectKind::Track:
      return std::make_shared<TTrackControl>(context);
    case TObjectKind::Anime:
      return std::make_shared<TAnimeControl>(context);
    case TObjectKind::Browser:
      return std::make_shared<TBrowserControl>(context);
    case TObjectKind::Panel:
      return std::make_shared<TPanelControl>(context);
    case TObjectKind::TextEditor:
      return std::make_shared<TTextEditorControl>(context);
    case TObjectKind::Radio:
      return std::make_shared<TRadioControl>(context);
    case TObjectKind::Scroll:
      return std::make_shared<TScrollControl>(context);
    case TObjectKind::TabPage:
      return std::make_shared<TTabPageControl>(context);
    case TObjectKind::Tree:
      return std::make_shared<TTreeControl>(context);
    case TObjectKind::RichEdit:
      return std::make_shared<TRichEditControl>(context);
    case TObjectKind::Menu:
      break;
  }
  throw EPlainError(std::string(kMsgMenuByCommand));
}

}  // namespace

std::shared_ptr<TObjectControl> TQtGui::CreateControl(const TControlSetup& setup) {
  const bool form = setup.Kind == TObjectKind::Form;
  if (!form && !main_) throw EPlainError(std::string(kMsgNoMainWindow));
  const TPartContext context{form ? nullptr : main_->ClientArea(), setup,
                             std::make_shared<TEventSource>(hook_, setup.Index), main_ ? main_->CanvasFont() : QFont(),
                             console_};
  std::shared_ptr<TQtControl> control = MakePart(context);
  if (!form) {
    QWidget* widget = control->Widget();
    widget->move(setup.Left, setup.Top);
    widget->show();
  }
  return control;
}

std::shared_ptr<TObjectControl> TQtGui::CreateMenuItem(TObjectControl* parent, std::string_view caption,
                                                       std::int32_t index) {
  if (!main_) throw EPlainError(std::string(kMsgNoMainWindow));
  auto* parentMenu = dynamic_cast<TMenuControl*>(parent);
  if (parent != nullptr && (parentMenu == nullptr || parentMenu->Detached()))
    throw EPlainError(std::string(kMsgNoParentMenu));
  return std::make_shared<TMenuControl>(parentMenu != nullptr ? nullptr : main_->MenuBar(), parentMenu,
                                        ToQString(caption), std::make_shared<TEventSource>(hook_, index));
}

std::vector<std::string> TQtGui::FontFamilies() { return InstalledFontFamilies(); }

std::vector<std::string> TQtGui::SubstitutedFontFaces() { return yura::SubstitutedFontFaces(); }

void TQtGui::SetTrayIcon(bool on) { tray_->SetShown(on, main_); }

void TQtGui::StepCursor(bool show) {
  const bool wasHidden = cursorCount_ < 0;
  cursorCount_ += show ? 1 : -1;
  const bool hidden = cursorCount_ < 0;
  if (hidden && !wasHidden) QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
  if (!hidden && wasHidden) QGuiApplication::restoreOverrideCursor();
  if (main_) main_->setAttribute(Qt::WA_InputMethodEnabled, show);
}

void TQtGui::SetApplicationIcon(std::string_view path) {
  const QString file = QString::fromStdString(ToNativePath(path));
  QImageReader reader(file);
  const QIcon icon(file);
  if (!reader.canRead() || icon.isNull() || icon.availableSizes().isEmpty())
    throw EPlainError(FormatMessage(kMsgPictureUnreadable, {path}));
  QApplication::setWindowIcon(icon);
  if (main_) main_->setWindowIcon(icon);
  tray_->UpdateIcon();
}

// Icons hold at most 256 × 256 pixels.
std::string TQtGui::IconFileOf(const TObjectControl& picture) {
  const auto* control = dynamic_cast<const TQtControl*>(&picture);
  const QImage* image = control != nullptr ? control->Picture() : nullptr;
  if (image == nullptr || image->isNull()) return {};
  QImage icon = *image;
  if (icon.width() > 256 || icon.height() > 256) icon = icon.scaled(256, 256, Qt::KeepAspectRatio);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!icon.save(&buffer, "ico")) return {};
  return bytes.toStdString();
}

}  // namespace yura
