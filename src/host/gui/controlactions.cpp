// The part commands every part answers: focus, stacking, the rounded
// outline, centring and the scrolling message.
#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QPainterPath>
#include <QScreen>
#include <QScrollBar>

#include "host/gui/children.h"
#include "host/gui/control.h"
#include "host/gui/formwindow.h"

namespace yura {
namespace {

// Parts drawn on their container, which have no window to focus.
bool DrawnOnContainer(TObjectKind kind) {
  return kind == TObjectKind::Label || kind == TObjectKind::Image || kind == TObjectKind::Anime ||
         kind == TObjectKind::Track;
}

// The size a part is centred in: a panel's outer size, a form window's client
// area; nothing for other containers.
std::optional<QSize> CentringArea(const QWidget* parent) {
  if (parent == nullptr) return std::nullopt;
  if (IsPanel(parent)) return parent->size();
  if (const auto* form = qobject_cast<const TFormWindow*>(parent->parentWidget());
      form != nullptr && form->ClientArea() == parent)
    return parent->size();
  return std::nullopt;
}

}  // namespace

bool TQtControl::Focus() {
  if (!widget_ || DrawnOnContainer(kind_) || !widget_->isVisible() || !widget_->isEnabled()) return false;
  if (widget_->isWindow()) {
    widget_->raise();
    widget_->activateWindow();
  }
  widget_->setFocus(Qt::OtherFocusReason);
  return true;
}

void TQtControl::BringToFront() {
  if (widget_) widget_->raise();
}

void TQtControl::SendToBack() {
  if (widget_) widget_->lower();
}

void TQtControl::RoundCorners(std::int32_t size) {
  if (!widget_) return;
  const QRect client = widget_->rect();
  const qreal radius = std::max(0, size) / 2.0;
  QPainterPath outline;
  outline.addRoundedRect(QRectF(client), radius, radius);
  widget_->setMask(QRegion(outline.toFillPolygon().toPolygon()));
  widget_->update();
}

void TQtControl::Centre() {
  if (!widget_) return;
  if (widget_->isWindow()) {
    const QScreen* screen = widget_->screen() != nullptr ? widget_->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QSize area = screen->geometry().size();
    const QSize outer = widget_->frameGeometry().size();
    widget_->move((area.width() - outer.width()) / 2, (area.height() - outer.height()) / 2);
    return;
  }
  const std::optional<QSize> area = CentringArea(widget_->parentWidget());
  if (!area) return;
  widget_->move((area->width() - widget_->width()) / 2, (area->height() - widget_->height()) / 2);
}

std::int64_t TQtControl::Message(std::uint32_t message, std::int64_t wparam, std::int64_t) {
  auto* area = qobject_cast<QAbstractScrollArea*>(widget_.data());
  if (message != wmVScroll || area == nullptr) return 0;
  QScrollBar* bar = area->verticalScrollBar();
  switch (wparam & 0xFFFF) {
    case 0:
      bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
      break;
    case 1:
      bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      break;
    case 2:
      bar->triggerAction(QAbstractSlider::SliderPageStepSub);
      break;
    case 3:
      bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
      break;
    case 4:
    case 5:
      bar->setValue(static_cast<int>((wparam >> 16) & 0xFFFF));
      break;
    case 6:
      bar->triggerAction(QAbstractSlider::SliderToMinimum);
      break;
    case 7:
      bar->triggerAction(QAbstractSlider::SliderToMaximum);
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace yura
