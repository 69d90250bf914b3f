// The part commands on real widgets, offscreen: focus, stacking, window
// states, the rounded outline, tab sheets, tree nodes, grid rows and sorting,
// the editor's settings and the mouse cursor.
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QtTest>
#include <Qsci/qsciscintilla.h>

#include "core/partactions.h"
#include "host/gui/containers.h"
#include "host/gui/formwindow.h"
#include "host/gui/pathtree.h"
#include "host/gui/qtgui.h"
#include "host/gui/sortgrid.h"
#include "partfixture.h"

using namespace yura;

namespace {

using TPart = std::shared_ptr<TObjectControl>;

QWidget* Tagged(int index) {
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->property("yuraTag").toInt() == index && !widget->property("yuraGone").toBool()) return widget;
  return nullptr;
}

template <class T>
T& As(const TPart& part) {
  auto* actions = dynamic_cast<T*>(part.get());
  if (actions == nullptr) qFatal("the part lacks the actions asked for");
  return *actions;
}

TPropertyValue Text(std::string text) {
  TPropertyValue value;
  value.Text = std::move(text);
  return value;
}

}  // namespace

class PartCommandsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TQtGui> gui_;
  std::unique_ptr<TFormWindow> main_;
  TPart mainControl_;
  int next_ = 1;

  TPart Make(TObjectKind kind, int left = 10, int top = 10) { return MakePart(*gui_, kind, next_++, "part", left, top); }

 private slots:
  void init() {
    gui_ = std::make_unique<TQtGui>();
    main_ = std::make_unique<TFormWindow>(Qt::white);
    main_->SetClientSize(QSize(640, 400));
    mainControl_ = gui_->AttachMainWindow(main_.get());
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    next_ = 1;
  }

  void cleanup() {
    mainControl_.reset();
    main_.reset();
    gui_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Focus reaches parts with a window of their own that are shown and
  // enabled; a label, a hidden or a disabled part cannot take it.
  void FocusGoesOnlyWhereItCan() {
    const TPart edit = Make(TObjectKind::Edit);
    const TPart label = Make(TObjectKind::Label, 10, 50);
    const TPart other = Make(TObjectKind::Edit, 10, 90);
    main_->activateWindow();
    QVERIFY(As<TPartActions>(edit).Focus());
    QTRY_COMPARE(QApplication::focusWidget(), Tagged(1));
    QVERIFY(!As<TPartActions>(label).Focus());
    TPropertyValue off;
    off.Number = 0;
    other->Set(TProperty::Enabled, off);
    QVERIFY(!As<TPartActions>(other).Focus());
    other->Set(TProperty::Visible, off);
    QVERIFY(!As<TPartActions>(other).Focus());
    QCOMPARE(QApplication::focusWidget(), Tagged(1));
  }

  // Stacking moves a part before or behind its siblings; a form window can
  // stay on top of the other windows.
  void StackingOrder() {
    const TPart first = Make(TObjectKind::Button);
    const TPart second = Make(TObjectKind::Button);
    auto order = [] {
      QList<QWidget*> widgets = Tagged(1)->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
      return widgets.indexOf(Tagged(1)) < widgets.indexOf(Tagged(2));
    };
    QVERIFY(order());
    As<TPartActions>(first).BringToFront();
    QVERIFY(!order());
    As<TPartActions>(first).SendToBack();
    QVERIFY(order());
    const TPart form = Make(TObjectKind::Form);
    As<TWindowActions>(form).SetStayOnTop(true);
    QVERIFY(Tagged(3)->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(Tagged(3)->isVisible());
    As<TWindowActions>(form).SetStayOnTop(false);
    QVERIFY(!Tagged(3)->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  }

  // The window states reach the window, and its bounds read back the state
  // asked for; normal brings back the place it had.
  void WindowStates() {
    const TPart form = Make(TObjectKind::Form);
    form->SetBounds({20, 30, 200, 100});
    auto& window = As<TWindowActions>(form);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    window.SetWindowState(TWindowState::Maximized);
    QVERIFY(Tagged(1)->windowState().testFlag(Qt::WindowMaximized));
    QCOMPARE(window.WindowState(), TWindowState::Maximized);
    QVERIFY(form->Bounds().Width > 200 && Tagged(1)->frameGeometry().width() <= screen.width());
    window.SetWindowState(TWindowState::Minimized);
    QCOMPARE(window.WindowState(), TWindowState::Minimized);
    window.SetWindowState(TWindowState::Normal);
    QCOMPARE(window.WindowState(), TWindowState::Normal);
    QCOMPARE(form->Bounds().Width, 200);
    QCOMPARE(form->Bounds().Height, 100);
    QCOMPARE(form->Bounds().Left, 20);

    // Full screen: borderless, on top, the whole screen from (0,0).
    As<TWindowActions>(mainControl_).ShowFullScreen();
    QCOMPARE(main_->BorderStyle(), int(TFormWindow::bsNone));
    QVERIFY(main_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(main_->pos(), QPoint(0, 0));
    QCOMPARE(main_->size(), QGuiApplication::primaryScreen()->geometry().size());
  }

  // The outline leaves out the corners; a form window is centred on the
  // screen, a part in its container.
  void RoundedAndCentred() {
    const TPart panel = Make(TObjectKind::Panel, 0, 0);
    panel->SetBounds({0, 0, 101, 61});
    const TPart button = Make(TObjectKind::Button);
    button->SetBounds({1, 1, 40, 20});
    TPropertyValue children;
    children.Children.push_back(button.get());
    panel->Set(TProperty::Items, children);
    As<TPartActions>(button).RoundCorners(16);
    const QRegion mask = Tagged(2)->mask();
    QVERIFY(!mask.contains(QPoint(0, 0)));
    QVERIFY(mask.contains(QPoint(20, 10)));
    As<TPartActions>(button).Centre();
    QCOMPARE(Tagged(2)->pos(), QPoint(30, 20));  // (101 - 40) / 2, (61 - 20) / 2
  }

  // Disabling the active sheet keeps it active; tabs move to each side.
  void TabSheets() {
    const TPart tabs = Make(TObjectKind::TabPage);
    auto& actions = As<TTabActions>(tabs);
    actions.AddSheet("一");
    actions.AddSheet("二");
    auto* widget = static_cast<QTabWidget*>(Tagged(1));
    QCOMPARE(widget->count(), 2);
    actions.SetActiveSheetEnabled(false);
    QCOMPARE(widget->currentIndex(), 0);
    QVERIFY(!widget->currentWidget()->isEnabled());
    actions.SetActiveSheetEnabled(true);
    QVERIFY(widget->currentWidget()->isEnabled());
    actions.SetTabPosition(TTabPosition::Left);
    QCOMPARE(widget->tabPosition(), QTabWidget::West);
    actions.SetTabPosition(TTabPosition::Bottom);
    QCOMPARE(widget->tabPosition(), QTabWidget::South);
  }

  // Expanding takes every node below; an empty path collapses only the top
  // level; a stop request ends the adding of lines.
  void TreeNodes() {
    const TPart tree = Make(TObjectKind::Tree);
    auto& actions = As<TTreeActions>(tree);
    actions.AddPaths("a\\b\\c\r\nd\\e\r\n", {});
    auto* view = static_cast<TTreeViewT*>(Tagged(1));
    actions.ExpandPath("a");
    QVERIFY(view->NodeAt("a")->isExpanded() && view->NodeAt("a\\b")->isExpanded());
    QVERIFY(!view->NodeAt("d")->isExpanded());
    actions.ExpandPath("");
    QVERIFY(view->NodeAt("d")->isExpanded());
    actions.CollapsePath("");
    QVERIFY(!view->NodeAt("a")->isExpanded() && view->NodeAt("a\\b")->isExpanded());
    actions.CollapsePath("a");
    QVERIFY(!view->NodeAt("a\\b")->isExpanded());
    QVERIFY(!actions.DeletePath("x"));
    QVERIFY(actions.DeletePath("a\\"));
    int lines = 0;
    actions.AddPaths("p\r\nq\r\nr\r\n", [&lines] { return ++lines < 3; });
    QCOMPARE(tree->Get(TProperty::Items), std::string("d\r\nd\\e\r\np\r\nq\r\n"));
  }

  // Header presses sort rows 1 to count - 2 by their keys as Shift_JIS
  // bytes, ASCII letters as capitals; with both directions the first press
  // sorts descending, the next ascending. Row selection follows its switch.
  void GridSortingAndRows() {
    const TPart grid = Make(TObjectKind::Grid);
    grid->Set(TProperty::Text, Text("k\r\nア\r\nb\r\nあ\r\nｱ\r\nC\r\na\r\n"));
    TPropertyValue sort;
    sort.Number = 1;
    grid->Set(TProperty::Sort, sort);
    auto* view = static_cast<TStrSortGrid*>(Tagged(1));
    emit view->horizontalHeader()->sectionPressed(0);
    QCOMPARE(grid->Get(TProperty::Text), std::string("k\r\nｱ\r\nア\r\nあ\r\nC\r\nb\r\na\r\n"));
    emit view->horizontalHeader()->sectionPressed(0);
    QCOMPARE(grid->Get(TProperty::Text), std::string("k\r\na\r\nb\r\nC\r\nあ\r\nア\r\nｱ\r\n"));
    QVERIFY(view->Model().Rows().back() == std::vector<std::string>(1));
    As<TGridActions>(grid).SetRowSelect(false);
    QVERIFY(!view->RowSelect());
    As<TGridActions>(grid).SetRowSelect(true);
    QVERIFY(view->RowSelect());
  }

  // Settings applied to the editor read back as they were given.
  void EditorSettings() {
    const TPart editor = Make(TObjectKind::TextEditor);
    auto& actions = As<TEditorActions>(editor);
    TEditorSettings settings = actions.Settings();
    settings.FontPoints = 15;
    settings.TextColor = 0x0000FF;
    settings.BackColor = 0x80FF00;
    settings.TabWidth = 3;
    settings.LineNumbers = true;
    settings.WordWrap = true;
    actions.ApplySettings(settings);
    const TEditorSettings read = actions.Settings();
    QCOMPARE(read.FontPoints, 15);
    QCOMPARE(read.TextColor, 0x0000FF);
    QCOMPARE(read.BackColor, 0x80FF00);
    QCOMPARE(read.TabWidth, 3);
    QVERIFY(read.LineNumbers && read.WordWrap);
    QVERIFY(static_cast<QsciScintilla*>(Tagged(1))->marginWidth(0) > 0);
    settings.LineNumbers = false;
    actions.ApplySettings(settings);
    QCOMPARE(static_cast<QsciScintilla*>(Tagged(1))->marginWidth(0), 0);
  }

  // The cursor hides below a show count of zero and comes back with it.
  void CursorShowCount() {
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    gui_->StepCursor(false);
    QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    gui_->StepCursor(false);
    gui_->StepCursor(true);
    QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    gui_->StepCursor(true);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    gui_->StepCursor(true);
    QCOMPARE(gui_->CursorCount(), 1);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
  }
};

QTEST_MAIN(PartCommandsTest)
#include "partcommands_test.moc"
