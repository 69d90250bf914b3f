// The debug window, offscreen: line stepping from -linestop, read back from
// the window's own controls.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QtTest>
#include <functional>
#include <memory>

#include "host/debugwindow.h"
#include "host/gui/sortgrid.h"
#include "host/mainwindow.h"
#include "host/qthost.h"
#include "platform/filesystem.h"
#include "platform/qtext.h"
#include "scriptfolder.h"

using namespace yura;

namespace {

// What the window showed at one stop.
struct TStop {
  QString label;
  QString highlighted;  // the text of the highlighted memo line
  int caretLine = -1;
  QStringList names;  // the grid's first column below the title row
  QString frame;      // the selected run-control item
};

TStop Read(TfrmDebug& window) {
  TStop stop;
  stop.label = window.findChild<QLabel*>("lblLine")->text();
  auto* memo = window.findChild<QPlainTextEdit*>("memProgram");
  const auto selections = memo->extraSelections();
  if (!selections.isEmpty()) stop.highlighted = selections.first().cursor.block().text();
  stop.caretLine = memo->textCursor().blockNumber();
  auto* grid = window.findChild<TStrSortGrid*>("grdVariables");
  const auto& rows = grid->Model().Rows();
  for (std::size_t row = 1; row < rows.size(); ++row) stop.names << ToQString(rows[row][0]);
  stop.frame = window.findChild<QComboBox*>("cmbFrames")->currentText();
  return stop;
}

}  // namespace

class DebuggerTest : public QObject {
  Q_OBJECT

 private:
  // Answers each stop of the debug window while the returned timer lives:
  // `answer` reads the window and names the button to press.
  static std::unique_ptr<QTimer> AnswerStops(std::function<const char*(TfrmDebug&)> answer) {
    auto poll = std::make_unique<QTimer>();
    QObject::connect(poll.get(), &QTimer::timeout, [answer] {
      auto* window = qobject_cast<TfrmDebug*>(QApplication::activeModalWidget());
      if (window == nullptr || !window->isVisible()) return;
      window->findChild<QPushButton*>(answer(*window))->click();
    });
    poll->start(5);
    return poll;
  }

  TScriptFolder scripts_;

 private slots:
  void StepsThreeLinesAndHighlightsEach() {
    TQtHost host(false);
    // Narrow literals are Shift_JIS, as scripts are.
    const std::string path = scripts_.Write("step.yrh", "A=1\r\nB=2\r\nC=3\r\nD=4\r\nE=5\r\n");
    std::vector<TStop> stops;
    const auto poll = AnswerStops([&stops](TfrmDebug& window) {
      stops.push_back(Read(window));
      return stops.size() < 4 ? "btnStep" : "btnContinue";
    });
    TfrmYura window(host, {RuntimeExecutablePath(), "-linestop", path});
    window.EventDoTimer();
    QCOMPARE(host.ExitStatus(), 0);
    QCOMPARE(stops.size(), std::size_t{4});
    const QString lines[] = {QString::fromUtf16(u"0:A=1"), QString::fromUtf16(u"1:B=2"),
                             QString::fromUtf16(u"2:C=3"), QString::fromUtf16(u"3:D=4")};
    for (std::size_t i = 0; i < 4; ++i) {
      QCOMPARE(stops[i].label, QString::fromUtf16(u"現在の実行行:") + QString::number(i));
      QCOMPARE(stops[i].highlighted, lines[i]);
      QCOMPARE(stops[i].caretLine, static_cast<int>(i));
    }
    // The grid follows the script: B appears once its line has run.
    QVERIFY(stops[0].names.contains("A"));
    QVERIFY(!stops[0].names.contains("B"));
    QVERIFY(stops[1].names.contains("B"));
    QVERIFY(stops[0].names.contains(QString::fromUtf16(u"それ")));
  }

  void AbortClosesTheMainWindow() {
    TQtHost host(false);
    const std::string path = scripts_.Write("abort.yrh", "A=1\r\nDEBUG\r\nA=2\r\n");
    std::vector<TStop> stops;
    const auto poll = AnswerStops([&stops](TfrmDebug& window) {
      stops.push_back(Read(window));
      return "btnAbort";
    });
    TfrmYura window(host, {RuntimeExecutablePath(), path});
    window.show();
    window.EventDoTimer();
    QCOMPARE(stops.size(), std::size_t{1});
    QCOMPARE(stops[0].label, QString::fromUtf16(u"現在の実行行:1"));
    QVERIFY(!window.isVisible());
  }
};

QTEST_MAIN(DebuggerTest)
#include "debugger_test.moc"
