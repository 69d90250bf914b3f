#include "host/drawing/qtdrawing.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QIcon>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "commands/drawing/drawingmessages.h"
#include "core/errors.h"
#include "host/drawing/drawinglayer.h"
#include "host/drawing/qtpictures.h"
#include "host/drawing/qtprinter.h"
#include "host/gui/containers.h"
#include "host/gui/formwindow.h"
#include "host/gui/imagebox.h"
#include "host/gui/imagecontrols.h"
#include "host/gui/picture.h"
#include "host/qtdesktop.h"
#include "host/textstyle.h"
#include "platform/paths.h"
#include "platform/qtext.h"

namespace yura {
namespace {

constexpr int kIconSize = 32;

void CheckSize(const QSize& size) {
  if (BeyondPictureLimit(size)) throw EPlainError(std::string(kMsgPictureTooLarge));
}

bool TooLargeToRead(const QImageReader& reader) { return BeyondPictureLimit(reader.size()); }

TPicture Grab(QWidget* widget) { return PictureFromImage(widget->grab().toImage()); }

// The icon a desktop entry names: a file, or a name of the icon theme.
std::optional<TPicture> DesktopEntryIcon(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
  QString icon;
  bool inEntry = false;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      inEntry = line == QLatin1String("[Desktop Entry]");
    } else if (inEntry && line.startsWith(QLatin1String("Icon="))) {
      icon = line.mid(5).trimmed();
      break;
    }
  }
  if (icon.isEmpty()) return std::nullopt;
  QImage image;
  if (icon.startsWith(QLatin1Char('/'))) {
    QImageReader reader(icon);
    if (!TooLargeToRead(reader)) image = reader.read();
  } else {
    const QIcon themed = QIcon::fromTheme(icon);
    if (!themed.isNull()) image = themed.pixmap(kIconSize, kIconSize).toImage();
  }
  if (image.isNull()) return std::nullopt;
  return PictureFromImage(image);
}

}  // namespace

TQtDrawing::TQtDrawing(bool console, TQtDesktop& desktop)
    : desktop_(desktop), printer_(std::make_unique<TQtPrinter>(console)) {}

TQtDrawing::~TQtDrawing() = default;

void TQtDrawing::SetMainWindow(TFormWindow* window) {
  main_ = window;
  printer_->SetDialogParent(window);
}

// ---- Drawing targets

TQtDrawing::TSurface TQtDrawing::SurfaceOf(TObjectControl& target) {
  auto* control = dynamic_cast<TQtControl*>(&target);
  if (control == nullptr || control->Widget() == nullptr) throw EPlainError(std::string(kMsgNoSurface));
  TSurface surface;
  switch (control->Kind()) {
    case TObjectKind::Image:
      surface.Box = static_cast<TImageControl*>(control)->Box();
      break;
    case TObjectKind::Form:
      surface.Box = static_cast<TFormControl*>(control)->Window()->Img();
      break;
    case TObjectKind::List:
    case TObjectKind::Grid:
    case TObjectKind::Label:
    case TObjectKind::Anime:
      surface.Part = control->Widget();
      surface.Layer = TDrawingLayer::Find(surface.Part);
      break;
    default:
      throw EPlainError(std::string(kMsgNoSurface));
  }
  return surface;
}

QImage& TQtDrawing::DrawableImage(const TSurface& surface) {
  if (surface.Box != nullptr) {
    CheckSize(surface.Box->Image().isNull() ? surface.Box->size() : surface.Box->Image().size());
    QImage& image = surface.Box->Surface();
    MakeDrawable(image);
    return image;
  }
  CheckSize(surface.Part->size());
  return TDrawingLayer::Of(surface.Part)->Image();
}

TPixelView TQtDrawing::Pixels(TObjectControl& target) { return ViewOf(DrawableImage(SurfaceOf(target))); }

void TQtDrawing::Changed(TObjectControl& target) {
  const TSurface surface = SurfaceOf(target);
  if (surface.Box != nullptr) {
    surface.Box->SetFormat({});
    surface.Box->update();
  } else if (TDrawingLayer* layer = TDrawingLayer::Find(surface.Part)) {
    layer->update();
  }
}

std::optional<TPixel> TQtDrawing::ShownPixel(TObjectControl& target, std::int32_t x, std::int32_t y) {
  const TSurface surface = SurfaceOf(target);
  if (surface.Box != nullptr) {
    const QImage& image = DrawableImage(surface);
    if (!image.valid(x, y)) return std::nullopt;
    return image.pixel(x, y) | kOpaque;
  }
  // A layer shows the part itself where nothing was drawn on it.
  if (!surface.Part->rect().contains(x, y)) return std::nullopt;
  const QImage seen = surface.Part->grab(QRect(x, y, 1, 1)).toImage();
  if (seen.isNull()) return std::nullopt;
  return seen.pixel(0, 0) | kOpaque;
}

void TQtDrawing::Replace(TObjectControl& target, TPicture picture) {
  const TSurface surface = SurfaceOf(target);
  if (surface.Box == nullptr) {
    const TPixelView view = ViewOf(DrawableImage(surface));
    CopyPixels(view, 0, 0, picture.View());
    Changed(target);
    return;
  }
  if (!picture.Empty()) surface.Box->resize(picture.Width(), picture.Height());
  surface.Box->SetImage(ImageFromPicture(picture));
}

void TQtDrawing::Clear(TObjectControl& target) {
  const TSurface surface = SurfaceOf(target);
  if (surface.Box != nullptr) surface.Box->SetImage(QImage());
}

TPictureFormat TQtDrawing::Format(TObjectControl& target) {
  const TSurface surface = SurfaceOf(target);
  return surface.Box != nullptr ? surface.Box->Format() : TPictureFormat{32, {}};
}

void TQtDrawing::SetFormat(TObjectControl& target, TPictureFormat format) {
  const TSurface surface = SurfaceOf(target);
  if (surface.Box != nullptr) surface.Box->SetFormat(std::move(format));
}

std::int32_t TQtDrawing::DrawText(TObjectControl& target, const TTextRequest& request) {
  QImage& image = DrawableImage(SurfaceOf(target));
  QFont font = FontFromSetting(request.Font);
  if (!request.Smooth) font.setStyleStrategy(QFont::NoAntialias);
  // The text settings are the main image's font first: new parts measure
  // their captions with it.
  if (main_) main_->SetCanvasFont(font);
  const QFontMetrics metrics(font);
  // 1.2 times the height of "あ", halves rounded to even.
  const int step = static_cast<int>(std::nearbyint(1.2 * metrics.height()));
  std::int32_t y = request.Y;
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, request.Smooth);
    painter.setFont(font);
    painter.setPen(ColorFromPlatform(request.Color));
    for (const std::string& line : request.Lines) {
      const QString text = ToQString(line);
      const int left = request.Centred ? (image.width() - metrics.horizontalAdvance(text)) / 2 : request.X;
      painter.drawText(left, y + metrics.ascent(), text);
      y += step;
    }
  }
  Changed(target);
  return y;
}

// ---- Pictures

TPicture TQtDrawing::LoadPicture(const TPictureSource& source) { return PictureFromImage(yura::LoadPicture(source)); }

std::string TQtDrawing::EncodePicture(const TPicture& picture, std::string_view format, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, QByteArray(format.data(), static_cast<int>(format.size())));
  if (quality > 0) writer.setQuality(quality);
  if (!writer.write(ImageFromPicture(picture))) throw EPlainError(FromQString(writer.errorString()));
  return bytes.toStdString();
}

void TQtDrawing::SetClipboardPicture(const TPicture& picture) {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(ImageFromPicture(picture));
}

std::optional<TPicture> TQtDrawing::ExtractIcon(std::string_view path, std::int64_t index) {
  const QString file = QString::fromStdString(ToNativePath(path));
  if (file.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive))
    return index == 0 ? DesktopEntryIcon(file) : std::nullopt;
  // Any other file: the picture it holds at that index.
  QImageReader reader(file);
  if (!reader.canRead() || TooLargeToRead(reader)) return std::nullopt;
  if (index > 0 && !reader.jumpToImage(static_cast<int>(std::min<std::int64_t>(index, INT32_MAX))))
    return std::nullopt;
  const QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  return PictureFromImage(image);
}

// ---- The main window

void TQtDrawing::ClearMainWindow(std::int32_t color) {
  if (main_) main_->SetColor(ColorFromPlatform(color));
}

std::int32_t TQtDrawing::MainWindowColor() { return main_ ? PlatformFromColor(main_->Color()) : 0xFFFFFF; }

void TQtDrawing::Refresh() {
  if (main_) {
    main_->update();
    main_->Img()->update();
  }
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

TPicture TQtDrawing::MainWindowPicture() { return main_ ? Grab(main_->ClientArea()) : TPicture(); }

void TQtDrawing::SetMainImageInFront(bool front) {
  if (!main_) return;
  if (front)
    main_->Img()->raise();
  else
    main_->Img()->lower();
}

// ---- Capture

TPicture TQtDrawing::DesktopPicture() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? PictureFromImage(screen->grabWindow(0).toImage()) : TPicture();
}

std::optional<TPicture> TQtDrawing::ActiveWindowPicture() {
  if (QWidget* window = QApplication::activeWindow()) {
    if (auto* form = qobject_cast<TFormWindow*>(window)) return Grab(form->ClientArea());
    return Grab(window);
  }
  const unsigned long foreign = desktop_.ActiveForeignWindow();
  QScreen* screen = QGuiApplication::primaryScreen();
  if (foreign == 0 || screen == nullptr) return std::nullopt;
  return PictureFromImage(screen->grabWindow(static_cast<WId>(foreign)).toImage());
}

void TQtDrawing::ActivateMainWindow() {
  if (!main_) return;
  main_->raise();
  main_->activateWindow();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  main_->update();
}

TPrinterService& TQtDrawing::Printer() { return *printer_; }

}  // namespace yura
