#include "host/debugwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QVBoxLayout>

#include "commands/sysstore/dderequests.h"
#include "debugger/messages.h"
#include "engine/engine.h"
#include "host/dialogwindows.h"
#include "host/gui/sortgrid.h"
#include "platform/qtext.h"

namespace yura {
namespace {

constexpr int kColumnWidths[] = {87, 201, 158, 64};

QPushButton* Button(std::string_view text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(ToQString(text), parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

QLabel* Label(std::string_view text, QWidget* parent) { return new QLabel(ToQString(text), parent); }

// The grid with its title row alone.
TGridModel::TRows TitleRow() {
  TGridModel::TRows rows(1);
  for (const std::string_view title : kDebugGridTitles) rows[0].emplace_back(title);
  return rows;
}

// The memo counts lines as the debugger does: CR, LF and CR LF each end one.
QString MemoLines(const std::string& sjis) {
  QString text = ToQString(sjis);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace

QFont DebugMemoFont(int points) {
  QFont font(ToQString("ＭＳ ゴシック"));
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  if (points > 0) font.setPointSize(points);
  return font;
}

TfrmDebug::TfrmDebug(QWidget* owner) : QDialog(owner) {
  setObjectName("frmDebug");
  setWindowTitle(ToQString(kDebugWindowCaption));
  resize(kDesignWidth, kDesignHeight);
  if (owner != nullptr) {
    const QRect area = owner->frameGeometry();
    move(area.center() - QPoint(kDesignWidth / 2, kDesignHeight / 2));
  }

  auto* top = new QWidget(this);
  top->setObjectName("panelTop");
  lineLabel_ = Label(kDebugLineLabel, top);
  lineLabel_->setObjectName("lblLine");
  QPushButton* editor = Button(kDebugEditorSync, "btnEditor", top);
  memo_ = new QPlainTextEdit(top);
  memo_->setObjectName("memProgram");
  memo_->setReadOnly(true);
  memo_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setFont(DebugMemoFont(0));
  auto* topLayout = new QVBoxLayout(top);
  auto* lineRow = new QHBoxLayout;
  lineRow->addWidget(lineLabel_);
  lineRow->addStretch();
  lineRow->addWidget(editor);
  topLayout->addLayout(lineRow);
  topLayout->addWidget(memo_);

  auto* bottom = new QWidget(this);
  bottom->setObjectName("panelBottom");
  search_ = new QLineEdit(bottom);
  search_->setObjectName("edtSearch");
  QPushButton* searchButton = Button(kDebugSearchRun, "btnSearch", bottom);
  systemVariables_ = new QCheckBox(ToQString(kDebugShowSystem), bottom);
  systemVariables_->setObjectName("chkSystem");
  objects_ = new QCheckBox(ToQString(kDebugShowObjects), bottom);
  objects_->setObjectName("chkObjects");
  frames_ = new QComboBox(bottom);
  frames_->setObjectName("cmbFrames");
  level_ = new QLineEdit(bottom);
  level_->setObjectName("edtLevel");
  level_->setFixedWidth(48);
  grid_ = new TStrSortGrid(bottom);
  grid_->setObjectName("grdVariables");
  grid_->SortOps = TStrSortGrid::TSortOps::soBoth;
  grid_->SpareLastRow = false;
  grid_->SetRowSelect(true);
  grid_->Model().SetRows(TitleRow(), 4);
  for (int column = 0; column < 4; ++column) grid_->setColumnWidth(column, kColumnWidths[column]);
  QPushButton* continueButton = Button(kDebugContinue, "btnContinue", bottom);
  QPushButton* stepButton = Button(kDebugStep, "btnStep", bottom);
  QPushButton* abortButton = Button(kDebugAbort, "btnAbort", bottom);
  QPushButton* helpButton = Button(kDebugHelpButton, "btnHelp", bottom);

  auto* bottomLayout = new QVBoxLayout(bottom);
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(Label(kDebugVariables, bottom));
  searchRow->addStretch();
  searchRow->addWidget(Label(kDebugSearch, bottom));
  searchRow->addWidget(search_);
  searchRow->addWidget(searchButton);
  auto* checkRow = new QHBoxLayout;
  checkRow->addWidget(systemVariables_);
  checkRow->addWidget(objects_);
  checkRow->addStretch();
  auto* frameRow = new QHBoxLayout;
  frameRow->addWidget(Label(kDebugFrames, bottom));
  frameRow->addWidget(frames_, 1);
  frameRow->addWidget(Label(kDebugLevelBefore, bottom));
  frameRow->addWidget(level_);
  frameRow->addWidget(Label(kDebugLevelAfter, bottom));
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addWidget(continueButton);
  buttonRow->addWidget(stepButton);
  buttonRow->addWidget(abortButton);
  buttonRow->addStretch();
  buttonRow->addWidget(helpButton);
  bottomLayout->addLayout(searchRow);
  bottomLayout->addLayout(checkRow);
  bottomLayout->addLayout(frameRow);
  bottomLayout->addWidget(grid_);
  bottomLayout->addLayout(buttonRow);

  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->addWidget(top);
  splitter->addWidget(bottom);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter);

  connect(continueButton, &QPushButton::clicked, this, [this] { Finish(false); });
  connect(stepButton, &QPushButton::clicked, this, [this] { Finish(true); });
  connect(abortButton, &QPushButton::clicked, this, [this] {
    stop_ = true;
    accept();
  });
  connect(helpButton, &QPushButton::clicked, this, [this] {
    if (engine_ != nullptr) engine_->Host().ShowMessage(kDebugHelp, {});
  });
  connect(editor, &QPushButton::clicked, this, [this] {
    if (engine_ != nullptr) ReportLineToEditor(*engine_);
  });
  connect(searchButton, &QPushButton::clicked, this, &TfrmDebug::Search);
  connect(search_, &QLineEdit::returnPressed, this, &TfrmDebug::Search);
  connect(systemVariables_, &QCheckBox::toggled, this, &TfrmDebug::SystemVariablesToggled);
  connect(objects_, &QCheckBox::clicked, this, &TfrmDebug::FillGrid);
  connect(level_, &QLineEdit::textChanged, this, &TfrmDebug::FillGrid);
  connect(grid_, &QAbstractItemView::doubleClicked, this, &TfrmDebug::OpenSelectedRow);
  for (const QKeySequence key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
    auto* enter = new QShortcut(key, grid_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(enter, &QShortcut::activated, this, &TfrmDebug::OpenSelectedRow);
  }
}

bool TfrmDebug::Execute(TEngine& engine) {
  engine_ = &engine;
  stop_ = false;
  Fill();
  // The main window, and this window with it, may go while the modal loop
  // runs (the program ends): then there is nothing left to clear.
  const QPointer<TfrmDebug> alive(this);
  exec();
  if (!alive) return false;
  Clear();
  engine_ = nullptr;
  return stop_;
}

void TfrmDebug::Fill() {
  // The level box starts at 0, unless the system variables are asked for.
  if (level_->text().isEmpty() && !systemVariables_->isChecked()) {
    const QSignalBlocker quiet(level_);
    level_->setText(QStringLiteral("0"));
  }
  FillGrid();
  const TDebugView view(engine_->State());
  frames_->clear();
  for (const std::string& item : view.FrameItems()) frames_->addItem(ToQString(item));
  frames_->setCurrentIndex(frames_->count() - 1);
  lineLabel_->setText(ToQString(view.LineLabel()));
  ShowProgram(view);
  if (!search_->text().isEmpty()) Search();
  memo_->setFocus();
}

void TfrmDebug::ShowProgram(const TDebugView& view) {
  const TText& text = engine_->State().SourceText;
  if (!shownText_ || shownText_ != text) {
    memo_->setPlainText(MemoLines(view.MemoText()));
    shownText_ = text;
  }
  // The caret stands at the start of the line just completed, highlighted.
  QList<QTextEdit::ExtraSelection> highlight;
  const std::int64_t line = view.LineNumber();
  const QTextBlock block =
      line >= 0 && line < memo_->blockCount() ? memo_->document()->findBlockByNumber(static_cast<int>(line)) : QTextBlock();
  QTextCursor caret(memo_->document());
  if (block.isValid()) {
    caret.setPosition(block.position());
    QTextEdit::ExtraSelection selection;
    selection.format.setBackground(palette().highlight());
    selection.format.setForeground(palette().highlightedText());
    selection.format.setProperty(QTextFormat::FullWidthSelection, true);
    selection.cursor = caret;
    highlight.append(selection);
  }
  memo_->setTextCursor(caret);
  memo_->setExtraSelections(highlight);
  memo_->centerCursor();
}

TGridFilter TfrmDebug::Filter() const { return {FromQString(level_->text()), objects_->isChecked()}; }

void TfrmDebug::FillGrid() {
  if (engine_ == nullptr) return;
  TGridModel::TRows rows = TitleRow();
  for (TGridRow& row : TDebugView(engine_->State()).GridRows(Filter()))
    rows.push_back({std::move(row.Name), std::move(row.Value), std::move(row.Type), std::move(row.Level)});
  grid_->Model().SetRows(std::move(rows), 4);
}

void TfrmDebug::Search() {
  const std::string text = FromQString(search_->text());
  const TGridModel::TRows& rows = grid_->Model().Rows();
  for (std::size_t row = 1; row < rows.size(); ++row) {
    if (!SearchFinds(rows[row][0], text)) continue;
    grid_->SetCurrentRow(static_cast<int>(row));
    grid_->scrollTo(grid_->currentIndex());
    break;
  }
  search_->setFocus();
}

void TfrmDebug::SystemVariablesToggled(bool checked) {
  {
    const QSignalBlocker quiet(level_);
    if (checked)
      level_->clear();
    else if (level_->text().isEmpty())
      level_->setText(QStringLiteral("0"));
  }
  FillGrid();
}

void TfrmDebug::OpenSelectedRow() {
  if (engine_ == nullptr || !grid_->currentIndex().isValid()) return;
  const std::string name = grid_->Model().Rows()[static_cast<std::size_t>(grid_->CurrentRow())][0];
  // The whole value, unless it is too large to read in a memo.
  const std::string value =
      TDebugView(engine_->State()).ValueOf(name, Filter(), TDebugView::kMemoLimit).value_or(std::string());
  TfrmMemoDialog memo(this, ToQString(value), DebugMemoFont(12));
  memo.setWindowTitle(ToQString(name));
  memo.exec();
}

void TfrmDebug::Finish(bool lineStop) {
  if (engine_ != nullptr) engine_->State().LineStop = lineStop;
  accept();
}

void TfrmDebug::Clear() {
  grid_->Model().SetRows(TitleRow(), 4);
  frames_->clear();
}

}  // namespace yura
