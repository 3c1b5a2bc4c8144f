// The N-point-source element grid on the insert page's form, driven as a user
// drives it: a new grid, columns added to three loudspeakers and removed to
// one, the cap on the total splay with its warning, a plate choice in either
// cell with the splay refill, the processor routing, the switch to the
// stacked layout from three loudspeakers and back, the stacked labels and
// removals, the "25°" entry and the validation's limits, the buttons' states
// after each step, every cell found again through the table, the settings
// panel's quiet filling, and the pictures of both layouts.
#include "tests/Panels/PanelDriving.h"
#include "tests/Project/InsertionFixture.h"
#include "tests/Systems/SpeakerDataFixture.h"

#include "Application/QelConstants.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelProcessorRouting.h"
#include "Panels/QelNPointSourceGrid.h"
#include "Panels/QelNPointSourceRules.h"
#include "Application/QelUnitManager.h"
#include "Project/QelProjectSettings.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductNames.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "ui_QelNPointSourceLSInsert.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QImage>
#include <QJsonObject>
#include <QPair>
#include <QSet>
#include <QVector>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

const QString kGridDeg = QString(QChar(0x00B0));

QString GridAngle(double a)
{
  return QelNPointSourceRules::AngleText(a);
}

QStringList GridItems(const QComboBox* combo)
{
  QStringList items;
  for (int i = 0; combo && i < combo->count(); ++i)
    items << combo->itemText(i);
  return items;
}

QStringList GridAngleList(const QString& accessory)
{
  const QelProductDefinition& def = QelProductDefinition::BuiltIn();
  return QelNPointSourceRules::AngleTexts(QelNPointSourceRules::Angles(def, accessory));
}

QString GridLabelText(const QTableWidget* table, int row, int column)
{
  QFrame* frame = QelCellFrame::FrameAt(table, row, column);
  QLabel* label = frame ? frame->findChild<QLabel*>() : nullptr;
  return label ? label->text() : QStringLiteral("<none>");
}

// The insert page's form with the grid wired as the page wires it: every
// request for the read-outs runs the grid's rig calculator into the form.
struct GridPage {
  QMainWindow window;
  Ui_QelNPointSourceLSInsert form;
  QelNPointSourceGrid* grid = nullptr;
  int readouts = 0;
  int arrayChanges = 0;

  explicit GridPage(QelNPointSourceGrid::Editor editor = QelNPointSourceGrid::Editor::InsertPage)
  {
    form.setupUi(&window);
    QelNPointSourceGrid::Widgets widgets;
    widgets.table = form.systemElements_tableWidget;
    widgets.addColumn = form.addColumnButton;
    widgets.removeColumn = form.removeColumnButton;
    widgets.addRow = form.addRowButton;
    widgets.removeRow = form.removeRowButton;
    widgets.referenceLS = form.referenceLS;
    grid = new QelNPointSourceGrid(widgets, editor, &window);
    QObject::connect(grid, &QelNPointSourceGrid::rigCalculatorRequested, grid, [this] {
      ++readouts;
      QelNPointSourceGrid::ReadoutLabels labels;
      labels.splayAngle = form.splayAngle;
      labels.restrictions = form.restrictionsLabel;
      labels.refPosTitle = form.RefPosLabel;
      labels.count = form.ecCountTotal;
      labels.countWithMargin = form.ecCountTotal_30Percent;
      labels.voltage = form.label_42;
      labels.current = form.ecTotals;
      labels.currentWithMargin = form.ecTotals_30_percent;
      grid->RigCalculator(labels);
    });
    QObject::connect(grid, &QelNPointSourceGrid::arrayChanged, grid, [this] { ++arrayChanges; });
  }
};

} // namespace

class TestNPointSourceGrid : public QObject {
  Q_OBJECT

  std::unique_ptr<InsertionFixture> fixture;
  std::unique_ptr<GridPage> page;
  bool handMade = false;

  QTableWidget* table() const { return page->form.systemElements_tableWidget; }
  QelNPointSourceGrid* grid() const { return page->grid; }
  QComboBox* combo(int row, int column) const { return QelCellFrame::ChildAt<QComboBox>(table(), row, column); }
  QComboBox* kind(int row, int column, const char* key) const { return grid()->CellByKind(row, column, key); }
  QString plate(int i) const { return QelNPointSourceRules::ClusterPlates(QelProductDefinition::BuiltIn()).value(i); }
  QString topFrame() const { return QelNPointSourceRules::TopFrame(QelProductDefinition::BuiltIn()); }
  QString defaultModel() const { return QelProductNames::GetNPointSourceLoudpeakerDefault().value(0); }

  void build()
  {
    page = std::make_unique<GridPage>();
    page->grid->BuildDefault();
    page->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page->window));
  }

  // Opens the combo's list and clicks the item, as a user picks.
  static void Pick(QComboBox* box, const QString& text)
  {
    QVERIFY2(box, qPrintable(text));
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(index >= 0, qPrintable(text + " in " + GridItems(box).join(',')));
    box->showPopup();
    QAbstractItemView* view = box->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex item = view->model()->index(index, box->modelColumn(), view->rootIndex());
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(box->currentText(), text);
  }

  void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  void addColumn() { click(page->form.addColumnButton); }
  void removeColumn() { click(page->form.removeColumnButton); }
  void addRow() { click(page->form.addRowButton); }
  void removeRow() { click(page->form.removeRowButton); }

  // The buttons' states, in the order add column, remove column, add row, remove row.
  QString buttons() const
  {
    QString s;
    for (QPushButton* b : {page->form.addColumnButton, page->form.removeColumnButton, page->form.addRowButton,
                           page->form.removeRowButton})
      s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
  }

  QList<int> visibleColumns() const
  {
    QList<int> out;
    for (int c = 0; c < table()->columnCount(); ++c)
      if (!table()->isColumnHidden(c))
        out << c;
    return out;
  }

  // Every cell of a side-by-side block found by position and by kind, with
  // the numbers a sender reads.
  void checkSideBlock(int column, bool connection) const
  {
    if (connection) {
      QVERIFY(kind(0, column, QelNPointSourceGrid::kTopClusterFrame));
      QCOMPARE(kind(0, column, QelNPointSourceGrid::kTopClusterFrame), combo(0, column));
      QCOMPARE(kind(1, column, QelNPointSourceGrid::kSplayAngleFrame), combo(1, column));
      QCOMPARE(kind(4, column, QelNPointSourceGrid::kBottomClusterFrame), combo(4, column));
      QCOMPARE(table()->rowSpan(1, column), 3);
      QCOMPARE(combo(0, column)->property("RowNumber").toInt(), 0);
      QCOMPARE(combo(4, column)->property("RowNumber").toInt(), 4);
      QCOMPARE(combo(4, column)->property("ColumnNumber").toInt(), column);
      QCOMPARE(combo(0, column)->currentText(), combo(4, column)->currentText());
      QCOMPARE(GridItems(combo(1, column)), GridAngleList(combo(0, column)->currentText()));
      QVERIFY(!kind(1, column, QelNPointSourceGrid::kModelNameFrame));
    } else {
      QCOMPARE(kind(0, column, QelNPointSourceGrid::kTopRiggingFrame), combo(0, column));
      QCOMPARE(kind(1, column, QelNPointSourceGrid::kModelNameFrame), combo(1, column));
      QCOMPARE(kind(2, column, QelNPointSourceGrid::kProcessorNameFrame), combo(2, column));
      QCOMPARE(kind(3, column, QelNPointSourceGrid::kOutputChannelFrame), combo(3, column));
      QCOMPARE(kind(4, column, QelNPointSourceGrid::kBottomRiggingFrame), combo(4, column));
      QCOMPARE(combo(1, column)->property("ColumnNumber").toInt(), column / 2);
      QVERIFY(!combo(1, column)->property("RowNumber").isValid());
      QCOMPARE(combo(2, column)->property("RowNumber").toInt(), 3);
      QCOMPARE(combo(2, column)->property("ColumnNumber").toInt(), column);
      const QStringList rigging = column == 2 ? QStringList{"None", topFrame()} : QStringList{"None"};
      QCOMPARE(GridItems(combo(0, column)), rigging);
      QCOMPARE(GridItems(combo(4, column)), QStringList{"None"});
    }
    QCOMPARE(table()->horizontalHeader()->sectionSize(column), 140);
    QVERIFY(!table()->isColumnHidden(column));
    for (int row = 0; row < 5; ++row)
      if (QComboBox* c = combo(row, column))
        QCOMPARE(c->toolTip(), c->currentText());
  }

  QStringList groupLabels() const
  {
    QStringList out;
    for (int row = 0; row < table()->rowCount(); ++row)
      out << GridLabelText(table(), row, 0);
    return out;
  }

  void goStacked()
  {
    Pick(combo(0, 2), topFrame());
  }

private slots:
  void initTestCase()
  {
    QelRigConstraintsHash::UpdaterigConstraints();
  }

  void init()
  {
    fixture = std::make_unique<InsertionFixture>();
  }

  void cleanup()
  {
    page.reset();
    fixture.reset();
    QelSystemObjectManager::DeleteSystemObjectManagerInstance();
    if (handMade) {
      QelRigConstraintsHash::ResetForTests();
      QelRigConstraintsHash::UpdaterigConstraints();
      handMade = false;
    }
  }

  // Loudspeaker, connection, loudspeaker in columns 2, 3 and 4 under the two
  // label columns; five rows of 40 pixels; remove column enabled, both row
  // buttons disabled; the read-outs of the first connection.
  void newGrid()
  {
    build();
    QCOMPARE(visibleColumns(), (QList<int>{0, 1, 2, 3, 4}));
    QCOMPARE(table()->rowCount(), 5);
    QCOMPARE(table()->horizontalHeader()->sectionSize(0), 60);
    QCOMPARE(table()->horizontalHeader()->sectionSize(1), 100);
    for (int row = 0; row < 5; ++row)
      QCOMPARE(table()->rowHeight(row), 40);
    QCOMPARE(groupLabels(), (QStringList{"Connect", "1", "1", "1", "Connect"}));
    QCOMPARE(table()->rowSpan(1, 0), 3);
    QStringList rowLabels;
    for (int row = 0; row < 5; ++row)
      rowLabels << GridLabelText(table(), row, 1);
    QCOMPARE(rowLabels, (QStringList{"Rigging", "Speaker Model", "Processor Name", "Output Channel", "Rigging"}));
    checkSideBlock(2, false);
    checkSideBlock(3, true);
    checkSideBlock(4, false);
    QCOMPARE(buttons(), QStringLiteral("1100"));
    QCOMPARE(grid()->LoudspeakerCount(), 2);
    QCOMPARE(grid()->ConnectionCount(), 1);
    QCOMPARE(grid()->CurrentTopRiggingModel(), QStringLiteral("None"));
    // The first cabinet of the default model, the second copying it; the
    // smaller plate at its first angle.
    QCOMPARE(GridItems(combo(1, 2)), QelProductNames::GetNPointSourceLoudpeakerDefault());
    QCOMPARE(combo(1, 2)->currentText(), defaultModel());
    QCOMPARE(GridItems(combo(1, 4)),
             QelRigConstraintsHash::getRigConstraints(defaultModel())->getallowedNextRiggableObjectsVt());
    QCOMPARE(combo(1, 4)->currentText(), defaultModel());
    QCOMPARE(combo(0, 3)->currentText(), plate(0));
    QCOMPARE(combo(1, 3)->currentText(), GridAngleList(plate(0)).first());
    // No processor in the project: only the placeholders.
    QCOMPARE(GridItems(combo(2, 2)), QStringList{QelProcessorRouting::SELECT_PROCESSOR});
    QCOMPARE(GridItems(combo(3, 4)), QStringList{QelProcessorRouting::SELECT_CHANNEL});
    QCOMPARE(GridItems(page->form.referenceLS), (QStringList{"1", "2"}));
    QCOMPARE(page->form.referenceLS->currentText(), QStringLiteral("1"));
    // The read-outs: the splay of the one connection, note A, the unit, two loudspeakers.
    QCOMPARE(page->form.splayAngle->text(),
             QString::number(QelNPointSourceRules::Angles(QelProductDefinition::BuiltIn(), plate(0)).first(), 'g', 6));
    QCOMPARE(page->form.restrictionsLabel->text(), QelNPointSourceRigReadout::NoteA(QelProductDefinition::BuiltIn()));
    QCOMPARE(page->form.RefPosLabel->text(), QStringLiteral("Reference Point Position (m)"));
    QCOMPARE(page->form.ecCountTotal->text(), QStringLiteral("2"));
    QCOMPARE(page->form.ecCountTotal_30Percent->text(), QStringLiteral("2"));
    QCOMPARE(page->form.label_42->text(), QStringLiteral("Current @ 230 V"));
    QCOMPARE(page->form.arraySpanLabel->text(), QString());
    QCOMPARE(page->form.totalWeightLabel->text(), QString());
  }

  // With processors in the project every new loudspeaker takes the first
  // processor and its first output; a later loudspeaker copies the one
  // before; a processor pick refills the outputs, the placeholder empties them.
  void processorRouting()
  {
    QVERIFY(fixture->project->CreateProcessor(QelConst::PROCESSOR_CIRROX_408, QStringLiteral("Small")));
    QVERIFY(fixture->project->CreateProcessor(QelConst::PROCESSOR_CIRROX_816, QStringLiteral("Large")));
    build();
    const QStringList small = QelProcessorRouting::OutputLabels(fixture->project, QStringLiteral("Small"), 16);
    const QStringList large = QelProcessorRouting::OutputLabels(fixture->project, QStringLiteral("Large"), 16);
    QCOMPARE(small.size(), 8);
    QCOMPARE(large.size(), 16);
    QCOMPARE(GridItems(combo(2, 2)), (QStringList{"Select Processor", "Small", "Large"}));
    for (int column : {2, 4}) {
      QCOMPARE(combo(2, column)->currentText(), QStringLiteral("Small"));
      QCOMPARE(combo(3, column)->currentText(), small.first());
      QCOMPARE(GridItems(combo(3, column)), QStringList{"Select Channel"} + small);
    }
    Pick(combo(2, 4), QStringLiteral("Large"));
    QCOMPARE(GridItems(combo(3, 4)), QStringList{"Select Channel"} + large);
    QCOMPARE(combo(3, 4)->currentText(), large.first());
    QCOMPARE(combo(2, 4)->toolTip(), QStringLiteral("Large"));
    Pick(combo(3, 4), large.at(5));
    addColumn();
    addColumn();
    QCOMPARE(combo(2, 6)->currentText(), QStringLiteral("Large"));
    QCOMPARE(combo(3, 6)->currentText(), large.at(5));
    Pick(combo(2, 6), QStringLiteral("Select Processor"));
    QCOMPARE(GridItems(combo(3, 6)), QStringList{"Select Channel"});
  }

  // Columns added to three loudspeakers and removed to one, with the
  // buttons, the reference list, the counts and the cells after each click.
  void addAndRemoveColumns()
  {
    build();
    const int before = page->arrayChanges;
    addColumn();
    QCOMPARE(visibleColumns(), (QList<int>{0, 1, 2, 3, 4, 5}));
    checkSideBlock(5, true);
    QCOMPARE(combo(0, 5)->currentText(), combo(0, 3)->currentText());
    QCOMPARE(combo(1, 5)->currentText(), combo(1, 3)->currentText());
    QCOMPARE(buttons(), QStringLiteral("1100"));
    addColumn();
    checkSideBlock(6, false);
    QCOMPARE(buttons(), QStringLiteral("0100"));
    QCOMPARE(GridItems(page->form.referenceLS), (QStringList{"1", "2", "3"}));
    QCOMPARE(page->form.ecCountTotal->text(), QStringLiteral("3"));
    QCOMPARE(page->arrayChanges, before + 2);
    // A fourth loudspeaker is refused even when asked directly.
    grid()->on_addColumnButton_clicked();
    QCOMPARE(visibleColumns(), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    QCOMPARE(grid()->LoudspeakerCount(), 3);

    // The user picks the third loudspeaker as reference, then removes it.
    Pick(page->form.referenceLS, QStringLiteral("3"));
    const QString expected[] = {"1101", "1101", "1101", "1000"};
    const QList<int> columns[] = {{0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4}, {0, 1, 2, 3}, {0, 1, 2}};
    for (int i = 0; i < 4; ++i) {
      removeColumn();
      QCOMPARE(buttons().left(2), expected[i].left(2));
      QCOMPARE(visibleColumns(), columns[i]);
      // The emptied column holds no cell any more.
      QVERIFY(!combo(0, columns[i].last() + 1));
      QVERIFY(!combo(1, columns[i].last() + 1));
    }
    QCOMPARE(GridItems(page->form.referenceLS), QStringList{"1"});
    QCOMPARE(page->form.referenceLS->currentText(), QStringLiteral("1"));
    QCOMPARE(page->form.splayAngle->text(), QStringLiteral("0"));
    QCOMPARE(page->form.ecCountTotal->text(), QStringLiteral("1"));
    // Nothing more to remove; the hidden columns are taken again.
    grid()->on_removeColumnButton_clicked();
    QCOMPARE(grid()->LoudspeakerCount(), 1);
    QCOMPARE(grid()->ConnectionCount(), 0);
    const int columnCount = table()->columnCount();
    addColumn();
    addColumn();
    QCOMPARE(table()->columnCount(), columnCount);
    checkSideBlock(3, true);
    checkSideBlock(4, false);
    QCOMPARE(buttons(), QStringLiteral("1100"));
  }

  // The cap is arithmetic on the angles shown: the candidate (the last
  // connection's splay, or 0 for a model name) with its sign, plus the
  // absolute splays of the connections.
  void totalSplayCap_data()
  {
    QTest::addColumn<bool>("nextIsLoudspeaker");
    QTest::addColumn<QStringList>("splays");
    QTest::addColumn<bool>("refused");
    QTest::newRow("connection 180 refused") << false << QStringList{"180"} << true;
    QTest::newRow("connection -176 cancels") << false << QStringList{"-176"} << false;
    QTest::newRow("connection 175 at the cap") << false << QStringList{"175"} << false;
    QTest::newRow("connection 175.5 beyond") << false << QStringList{"175.5"} << true;
    QTest::newRow("loudspeaker 180+170 at the cap") << true << QStringList{"180", "170"} << false;
    QTest::newRow("loudspeaker 180+171 beyond") << true << QStringList{"180", "171"} << true;
    QTest::newRow("loudspeaker -180-171 beyond") << true << QStringList{"-180", "-171"} << true;
  }

  void totalSplayCap()
  {
    QFETCH(bool, nextIsLoudspeaker);
    QFETCH(QStringList, splays);
    QFETCH(bool, refused);
    build();
    if (nextIsLoudspeaker)
      addColumn();
    for (int i = 0; i < splays.size(); ++i) {
      QComboBox* splay = combo(1, 3 + 2 * i);
      splay->addItem(splays[i] + kGridDeg);
      Pick(splay, splays[i] + kGridDeg);
    }
    const QList<int> columns = visibleColumns();
    fixture->shown.clear();
    addColumn();
    if (refused) {
      QCOMPARE(fixture->shown.size(), 1);
      QCOMPARE(fixture->shown[0].kind, QEL_MESSAGE_WARNING);
      QCOMPARE(fixture->shown[0].title, QStringLiteral("WARNING"));
      QCOMPARE(fixture->shown[0].text, QStringLiteral("Maximum angle exceeded      "));
      QCOMPARE(visibleColumns(), columns);
    } else {
      QVERIFY(fixture->shown.isEmpty());
      QCOMPARE(visibleColumns().size(), columns.size() + 1);
    }
  }

  // A plate picked in either cell shows in its partner, and the splay list
  // becomes that plate's: a kept angle stays, one more than 1° above the new
  // list's end takes the end, anything else the first entry.
  void plateChoice_data()
  {
    QTest::addColumn<int>("pickRow");
    QTest::addColumn<QString>("shownSplay");  // empty: the connection's own choice
    QTest::addColumn<int>("newPlate");
    QTest::addColumn<QString>("expected");
    QTest::newRow("larger in the bottom cell, 10 falls to first") << 4 << QString() << 1 << "first";
    QTest::newRow("larger in the top cell, 45 kept") << 0 << "45" << 1 << "45";
    QTest::newRow("smaller, 65 above by more than 1") << 0 << "65" << 0 << "last";
    QTest::newRow("smaller, 50.5 within 1") << 4 << "50.5" << 0 << "first";
  }

  void plateChoice()
  {
    QFETCH(int, pickRow);
    QFETCH(QString, shownSplay);
    QFETCH(int, newPlate);
    QFETCH(QString, expected);
    build();
    QComboBox* splay = combo(1, 3);
    if (!shownSplay.isEmpty()) {
      if (splay->findText(shownSplay + kGridDeg) < 0)
        splay->addItem(shownSplay + kGridDeg);
      Pick(splay, shownSplay + kGridDeg);
    }
    Pick(combo(pickRow, 3), plate(newPlate));
    QCOMPARE(combo(0, 3)->currentText(), plate(newPlate));
    QCOMPARE(combo(4, 3)->currentText(), plate(newPlate));
    QCOMPARE(combo(4 - pickRow, 3)->toolTip(), plate(newPlate));
    const QStringList list = GridAngleList(plate(newPlate));
    QCOMPARE(GridItems(combo(1, 3)), list);
    const QString want = expected == "first" ? list.first() : expected == "last" ? list.last() : expected + kGridDeg;
    QCOMPARE(combo(1, 3)->currentText(), want);
    QCOMPARE(page->form.splayAngle->text(), want.chopped(1));
  }

  // From three loudspeakers to the stacked layout: one loudspeaker with the
  // first one's model, processor and output; the top frame rows; the
  // buttons and the reference list; picking the top frame again does nothing;
  // back to side by side with the values carried again.
  void layoutSwitch()
  {
    QVERIFY(fixture->project->CreateProcessor(QelConst::PROCESSOR_CIRROX_408, QStringLiteral("Small")));
    QVERIFY(fixture->project->CreateProcessor(QelConst::PROCESSOR_CIRROX_816, QStringLiteral("Large")));
    build();
    addColumn();
    addColumn();
    const QString model = QelProductNames::GetNPointSourceLoudpeakerDefault().value(1);
    Pick(combo(1, 2), model);
    Pick(combo(2, 2), QStringLiteral("Large"));
    const QString output = GridItems(combo(3, 2)).value(3);
    Pick(combo(3, 2), output);
    goStacked();
    QCOMPARE(grid()->CurrentTopRiggingModel(), topFrame());
    QVERIFY(grid()->IsStacked());
    QCOMPARE(grid()->LoudspeakerCount(), 1);
    QCOMPARE(grid()->ConnectionCount(), 0);
    QCOMPARE(table()->rowCount(), 5);
    QCOMPARE(visibleColumns(), (QList<int>{0, 1, 2}));
    QCOMPARE(groupLabels(), (QStringList{"Connect", "Connect", "1", "1", "1"}));
    QCOMPARE(table()->rowSpan(0, 0), 2);
    QCOMPARE(table()->rowSpan(2, 0), 3);
    QCOMPARE(combo(0, 2)->currentText(), topFrame());
    QCOMPARE(combo(0, 2)->toolTip(), topFrame());
    QCOMPARE(kind(1, 2, QelNPointSourceGrid::kSplayAngleFrame), combo(1, 2));
    QCOMPARE(GridItems(combo(1, 2)), GridAngleList(topFrame()));
    QCOMPARE(combo(1, 2)->currentText(), GridAngle(0));
    QCOMPARE(kind(2, 2, QelNPointSourceGrid::kModelNameFrame)->currentText(), model);
    QCOMPARE(kind(3, 2, QelNPointSourceGrid::kProcessorNameFrame)->currentText(), QStringLiteral("Large"));
    QCOMPARE(kind(4, 2, QelNPointSourceGrid::kOutputChannelFrame)->currentText(), output);
    QCOMPARE(buttons(), QStringLiteral("0010"));
    QVERIFY(!page->form.referenceLS->isEnabled());
    QCOMPARE(page->form.referenceLS->currentText(), QStringLiteral("1"));
    QCOMPARE(page->form.restrictionsLabel->text(), QelNPointSourceRigReadout::NoteB(QelProductDefinition::BuiltIn()));
    // The same choice again: nothing happens.
    const int arrayChanges = page->arrayChanges;
    QComboBox* top = combo(0, 2);
    Pick(top, topFrame());
    QCOMPARE(combo(0, 2), top);
    QCOMPARE(page->arrayChanges, arrayChanges);
    QCOMPARE(table()->rowCount(), 5);

    Pick(combo(0, 2), QStringLiteral("None"));
    QCOMPARE(grid()->CurrentTopRiggingModel(), QStringLiteral("None"));
    QCOMPARE(grid()->LoudspeakerCount(), 1);
    QCOMPARE(table()->rowCount(), 5);
    QCOMPARE(visibleColumns(), (QList<int>{0, 1, 2}));
    checkSideBlock(2, false);
    QCOMPARE(combo(1, 2)->currentText(), model);
    QCOMPARE(combo(2, 2)->currentText(), QStringLiteral("Large"));
    QCOMPARE(combo(3, 2)->currentText(), output);
    QCOMPARE(buttons(), QStringLiteral("1000"));
    QVERIFY(page->form.referenceLS->isEnabled());
    QCOMPARE(page->form.restrictionsLabel->text(), QelNPointSourceRigReadout::NoteA(QelProductDefinition::BuiltIn()));
    addColumn();
    addColumn();
    checkSideBlock(3, true);
    checkSideBlock(4, false);
  }

  // Stacked blocks: three rows each, labelled by kind and number; a new
  // connection copies the plate but lists the smaller plate's angles; a
  // removal takes exactly the last three rows; buttons after each step.
  // Without a project (so without the validation, which would refill the
  // second connection's list) the counts and currents keep their texts.
  void stackedRows()
  {
    QelProjectManager::DeleteInstance();
    QVERIFY(!QelProjectManager::GetCurrentInstance()->GetActiveProject());
    build();
    goStacked();
    const QString rowButtons[] = {"11", "11", "11", "01"};
    for (int i = 0; i < 4; ++i) {
      addRow();
      QCOMPARE(buttons().right(2), rowButtons[i]);
      if (i == 0)
        Pick(combo(5, 2), plate(1));
    }
    QCOMPARE(table()->rowCount(), 17);
    QCOMPARE(grid()->LoudspeakerCount(), 3);
    QCOMPARE(grid()->ConnectionCount(), 2);
    QStringList labels = groupLabels();
    QCOMPARE(labels.mid(0, 2), (QStringList{"Connect", "Connect"}));
    QCOMPARE((QStringList{labels[2], labels[5], labels[8], labels[11], labels[14]}),
             (QStringList{"1", "Connect", "2", "Connect", "3"}));
    for (int r : {2, 5, 8, 11, 14})
      QCOMPARE(table()->rowSpan(r, 0), 3);
    QStringList rowLabels;
    for (int row = 0; row < 8; ++row)
      rowLabels << GridLabelText(table(), row, 1);
    QCOMPARE(rowLabels, (QStringList{"Rigging", "Splay", "Speaker Model", "Processor Name", "Output Channel",
                                     "Rigging", "Splay", "Rigging"}));
    for (int block = 0; block < 3; ++block) {
      const int r = 2 + 6 * block;
      QCOMPARE(kind(r, 2, QelNPointSourceGrid::kModelNameFrame), combo(r, 2));
      QCOMPARE(kind(r + 1, 2, QelNPointSourceGrid::kProcessorNameFrame)->property("RowNumber").toInt(), r + 2);
      QCOMPARE(kind(r + 2, 2, QelNPointSourceGrid::kOutputChannelFrame), combo(r + 2, 2));
    }
    for (int block = 0; block < 2; ++block) {
      const int r = 5 + 6 * block;
      QCOMPARE(kind(r, 2, QelNPointSourceGrid::kTopClusterFrame)->property("RowNumber").toInt(), r);
      QCOMPARE(kind(r + 1, 2, QelNPointSourceGrid::kSplayAngleFrame), combo(r + 1, 2));
      QCOMPARE(kind(r + 2, 2, QelNPointSourceGrid::kBottomClusterFrame)->property("RowNumber").toInt(), r + 2);
    }
    // The second connection copied the larger plate and its splay, and lists
    // the smaller plate's angles.
    QCOMPARE(combo(11, 2)->currentText(), plate(1));
    QCOMPARE(combo(13, 2)->currentText(), plate(1));
    QCOMPARE(GridItems(combo(12, 2)), GridAngleList(plate(0)));
    QCOMPARE(combo(12, 2)->currentText(), combo(6, 2)->currentText());
    QCOMPARE(page->form.ecCountTotal->text(), QStringLiteral("10"));
    QCOMPARE(page->form.ecTotals->text(), QStringLiteral("37.6"));
    QCOMPARE(page->form.splayAngle->text(), QString::number(2 * QelNPointSourceRules::Angles(
                                                                   QelProductDefinition::BuiltIn(), plate(1)).first()));

    QComboBox* keptSplay = combo(12, 2);
    removeRow();
    QCOMPARE(table()->rowCount(), 14);
    QVERIFY(!combo(14, 2));
    QCOMPARE(combo(12, 2), keptSplay);
    QCOMPARE(buttons().right(2), QStringLiteral("11"));
    for (int i = 0; i < 3; ++i)
      removeRow();
    QCOMPARE(table()->rowCount(), 5);
    QCOMPARE(buttons().right(2), QStringLiteral("10"));
    grid()->on_removeRowButton_clicked();
    QCOMPARE(table()->rowCount(), 5);
  }

  // "25°" ends the top-splay list while two connections join fewer than three
  // loudspeakers and leaves it with the third; at 25° the add-row button is
  // enabled only while a connection's splay is 0.
  void topSplay25()
  {
    build();
    goStacked();
    addRow();
    addRow();
    addRow();
    QCOMPARE(grid()->ConnectionCount(), 2);
    const QString t25 = GridAngle(25);
    QCOMPARE(GridItems(combo(1, 2)).last(), t25);
    Pick(combo(1, 2), t25);
    QCOMPARE(page->form.addRowButton->isEnabled(), false);
    // A zero splay shown in the second connection lets the third loudspeaker in.
    combo(12, 2)->addItem(GridAngle(0));
    Pick(combo(12, 2), GridAngle(0));
    QCOMPARE(page->form.addRowButton->isEnabled(), true);
    addRow();
    QCOMPARE(grid()->LoudspeakerCount(), 3);
    QVERIFY(!GridItems(combo(1, 2)).contains(t25));
    QCOMPARE(combo(1, 2)->currentText(), GridItems(combo(1, 2)).last());
    QCOMPARE(page->form.addRowButton->isEnabled(), false);
    // Down to two loudspeakers: offered again.
    removeRow();
    QCOMPARE(GridItems(combo(1, 2)).last(), t25);
  }

  // With the top splay at 5° and three loudspeakers a first splay of 70°
  // becomes 65° and the second connection's list ends at 35° on the smaller
  // plate; at 0° the first connection may take 70° again.
  void validationLimits()
  {
    build();
    goStacked();
    for (int i = 0; i < 4; ++i)
      addRow();
    Pick(combo(5, 2), plate(1));
    Pick(combo(6, 2), GridAngle(70));
    Pick(combo(11, 2), plate(1));
    QCOMPARE(combo(13, 2)->currentText(), plate(1));
    Pick(combo(1, 2), GridAngle(5));
    QCOMPARE(combo(6, 2)->currentText(), GridAngle(65));
    QCOMPARE(GridItems(combo(6, 2)).last(), GridAngle(65));
    QCOMPARE(combo(11, 2)->currentText(), plate(0));
    QCOMPARE(combo(13, 2)->currentText(), plate(0));
    QStringList upTo35;
    for (const QString& a : GridAngleList(plate(0)))
      if (QelNPointSourceRigReadout::SplayValue(a) <= 35)
        upTo35 << a;
    QCOMPARE(GridItems(combo(12, 2)), upTo35);
    QCOMPARE(combo(12, 2)->currentText(), upTo35.last());
    QCOMPARE(page->form.addRowButton->isEnabled(), false);
    Pick(combo(1, 2), GridAngle(0));
    QCOMPARE(GridItems(combo(6, 2)).last(), GridAngle(70));
  }

  // Count and currents from the loudspeaker cells only, at the project's
  // voltage with the 30 % margin; an unknown voltage leaves both currents
  // empty and the voltage title as it was; the unit in the position title.
  void currentsPerVoltage_data()
  {
    QTest::addColumn<int>("voltage");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("withMargin");
    QTest::addColumn<QString>("twoKnown");
    QTest::newRow("230 V in metres") << 2 << "m" << "Current @ 230 V" << "7.50" << "9.75" << "5.00";
    QTest::newRow("115 V in feet") << 1 << "ft" << "Current @ 115 V" << "9.00" << "11.70" << "6.00";
    QTest::newRow("100 V in millimetres") << 0 << "mm" << "Current @ 100 V" << "12.00" << "15.60" << "8.00";
    QTest::newRow("unknown voltage") << 3 << "in" << "Current @ 100 V" << "" << "" << "";
  }

  void currentsPerVoltage()
  {
    QFETCH(int, voltage);
    QFETCH(QString, unit);
    QFETCH(QString, title);
    QFETCH(QString, current);
    QFETCH(QString, withMargin);
    QFETCH(QString, twoKnown);
    QVERIFY(LoadDataOnly(defaultModel()));
    LoudSpeakerData* cabinet = PhysicalData(defaultModel());
    cabinet->ecMc100 = 4.0;
    cabinet->ecMc115 = 3.0;
    cabinet->ecMc230 = 2.5;
    // A plate with data of its own adds nothing: it never sits in a model cell.
    QVERIFY(LoadDataOnly(plate(0)));
    LoudSpeakerData* plateData = PhysicalData(plate(0));
    plateData->ecMc100 = plateData->ecMc115 = plateData->ecMc230 = 100.0;
    int unitCode = -1;
    for (int code = 0; code < 8 && unitCode < 0; ++code)
      if (QelUnitManager::ConvertUnitsToString(code, QEL_UNIT_DISTANCE, false) == unit)
        unitCode = code;
    QVERIFY(unitCode >= 0);
    QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, unitCode);
    QVERIFY(fixture->project->projectSettings);
    fixture->project->projectSettings->electricalVoltage = voltage;
    build();
    addColumn();
    addColumn();
    QCOMPARE(page->form.RefPosLabel->text(), QStringLiteral("Reference Point Position (%1)").arg(unit));
    QCOMPARE(page->form.label_42->text(), title);
    QCOMPARE(page->form.ecTotals->text(), current);
    QCOMPARE(page->form.ecTotals_30_percent->text(), withMargin);
    QCOMPARE(page->form.ecCountTotal->text(), QStringLiteral("3"));
    QCOMPARE(page->form.ecCountTotal_30Percent->text(), QStringLiteral("3"));
    // A model without physical data adds nothing.
    Pick(combo(1, 6), QelProductNames::GetNPointSourceLoudpeakerDefault().value(1));
    QCOMPARE(page->form.ecTotals->text(), twoKnown);
    QCOMPARE(page->form.ecCountTotal->text(), QStringLiteral("3"));
  }

  // The second connection's limit called directly: nothing with one
  // connection; with the larger plate and its own limit the list runs to 70
  // and keeps the chosen position; a caller's limit below 40 forces the
  // smaller plate into both cells and takes the last angle it allows.
  void secondConnectionLimit()
  {
    QelProjectManager::DeleteInstance();
    build();
    goStacked();
    addRow();
    const QelNPointSourceArrayModel before = grid()->Model();
    const int changes = page->arrayChanges;
    grid()->UpdateSystemElements(35, true);
    QVERIFY(grid()->Model() == before);
    QCOMPARE(page->arrayChanges, changes);
    addRow();
    addRow();
    Pick(combo(11, 2), plate(1));
    Pick(combo(12, 2), GridAngle(50));
    const int picked = page->arrayChanges;
    grid()->UpdateSystemElements(50, false);
    QCOMPARE(GridItems(combo(12, 2)), GridAngleList(plate(1)));
    QCOMPARE(combo(12, 2)->currentText(), GridAngle(50));
    QCOMPARE(page->arrayChanges, picked + 1);
    grid()->UpdateSystemElements(35, true);
    QCOMPARE(combo(11, 2)->currentText(), plate(0));
    QCOMPARE(combo(13, 2)->currentText(), plate(0));
    QCOMPARE(combo(11, 2)->toolTip(), plate(0));
    QCOMPARE(GridItems(combo(12, 2)).last(), GridAngle(35));
    QCOMPARE(combo(12, 2)->currentText(), GridAngle(35));
  }

  // The grid read back: both layouts, the blocks in array order.
  void readBack()
  {
    build();
    addColumn();
    addColumn();
    Pick(combo(1, 5), GridAngle(20));
    QelNPointSourceArrayModel model = grid()->Model();
    QVERIFY(!model.stacked);
    QCOMPARE(model.topRigging, QStringLiteral("None"));
    QCOMPARE(model.loudspeakers.size(), 3);
    QCOMPARE(model.connections.size(), 2);
    QCOMPARE(model.connections[1].splay, GridAngle(20));
    QCOMPARE(model.connections[1].upperPlate, plate(0));
    QCOMPARE(model.loudspeakers[2].model, combo(1, 6)->currentText());
    QCOMPARE(page->form.splayAngle->text(), QString::number(10 + 20));
    goStacked();
    addRow();
    Pick(combo(6, 2), GridAngle(30));
    Pick(combo(1, 2), GridAngle(-5));
    model = grid()->Model();
    QVERIFY(model.stacked);
    QCOMPARE(model.topSplay, GridAngle(-5));
    QCOMPARE(model.connections.size(), 1);
    QCOMPARE(model.connections[0], (QelNPointSourceArrayModel::Connection{plate(0), GridAngle(30), plate(0)}));
    QCOMPARE(model.loudspeakers.size(), 1);
    QCOMPARE(page->form.splayAngle->text(), QStringLiteral("25"));
  }

  // An array read back and shown by a second grid reads back the same, in
  // either layout, with the same button states; a grid switched there and
  // back shows the same too.
  void renderRoundTrip_data()
  {
    // Steps: c add column, r add row, s stacked, n side by side, d remove
    // column, e remove row, p the larger plate on the last connection, m the
    // second model on the last loudspeaker, k the last splay choice on the
    // last connection, t the top splay at 5°.
    QTest::addColumn<QString>("steps");
    QTest::newRow("new grid") << "";
    QTest::newRow("three loudspeakers") << "ccpkm";
    QTest::newRow("ending with a connection") << "cp";
    QTest::newRow("one loudspeaker") << "d";
    QTest::newRow("stacked one") << "s";
    QTest::newRow("stacked connection") << "srpk";
    QTest::newRow("stacked three") << "srrrrmt";
    QTest::newRow("stacked and back") << "srrnc";
  }

  void renderRoundTrip()
  {
    QFETCH(QString, steps);
    QVERIFY(fixture->project->CreateProcessor(QelConst::PROCESSOR_CIRROX_408, QStringLiteral("Small")));
    build();
    for (QChar step : steps) {
      const bool stacked = grid()->IsStacked();
      const int lastConnection = grid()->ConnectionCount() - 1;
      const int lastLoudspeaker = grid()->LoudspeakerCount() - 1;
      const QPoint plateAt =
          QelNPointSourceCells::Connection(stacked, lastConnection, QelNPointSourceCells::UpperPlate);
      const QPoint splayAt = QelNPointSourceCells::Connection(stacked, lastConnection, QelNPointSourceCells::Splay);
      const QPoint modelAt =
          QelNPointSourceCells::Loudspeaker(stacked, lastLoudspeaker, QelNPointSourceCells::Model);
      switch (step.toLatin1()) {
        case 'c': addColumn(); break;
        case 'r': addRow(); break;
        case 's': goStacked(); break;
        case 'n': Pick(combo(0, 2), QStringLiteral("None")); break;
        case 'd': removeColumn(); break;
        case 'e': removeRow(); break;
        case 'p': Pick(combo(plateAt.y(), plateAt.x()), plate(1)); break;
        case 'm': Pick(combo(modelAt.y(), modelAt.x()), GridItems(combo(modelAt.y(), modelAt.x())).value(1)); break;
        case 'k': Pick(combo(splayAt.y(), splayAt.x()), GridItems(combo(splayAt.y(), splayAt.x())).last()); break;
        case 't': Pick(combo(1, 2), GridAngle(5)); break;
        default: QFAIL("unknown step");
      }
    }
    const QelNPointSourceArrayModel shown = grid()->Model();
    QCOMPARE(shown.loudspeakers.size(), grid()->LoudspeakerCount());
    QCOMPARE(shown.connections.size(), grid()->ConnectionCount());
    GridPage second;
    second.grid->Render(shown);
    // Only the read-outs are asked for (on the insert page they validate a
    // stacked array too).
    QCOMPARE(second.readouts, 1);
    const QelNPointSourceArrayModel rendered = second.grid->Model();
    QCOMPARE(rendered.stacked, shown.stacked);
    QCOMPARE(rendered.topSplay, shown.topSplay);
    for (int i = 0; i < shown.loudspeakers.size(); ++i) {
      QCOMPARE(rendered.loudspeakers.value(i).model, shown.loudspeakers[i].model);
      QCOMPARE(rendered.loudspeakers.value(i).processor, shown.loudspeakers[i].processor);
      QCOMPARE(rendered.loudspeakers.value(i).output, shown.loudspeakers[i].output);
    }
    for (int i = 0; i < shown.connections.size(); ++i)
      QCOMPARE(rendered.connections.value(i), shown.connections[i]);
    QVERIFY(rendered == shown);
    QString secondButtons;
    for (QPushButton* b : {second.form.addColumnButton, second.form.removeColumnButton, second.form.addRowButton,
                           second.form.removeRowButton})
      secondButtons += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    // The validation may have closed the add-row button on the first grid.
    QCOMPARE(secondButtons.left(2), buttons().left(2));
    QCOMPARE(secondButtons.right(1), buttons().right(1));
    // Stacked, the reference list is disabled at its first entry.
    QCOMPARE(second.form.referenceLS->currentText(), page->form.referenceLS->currentText());
    QCOMPARE(second.form.referenceLS->isEnabled(), page->form.referenceLS->isEnabled());
    if (!shown.stacked)
      QCOMPARE(GridItems(second.form.referenceLS), GridItems(page->form.referenceLS));
  }

  // A first model without constraints: later loudspeakers keep the default list.
  void firstModelWithoutConstraints()
  {
    QelRigConstraintsHash::ResetForTests();
    QelRigConstraintsHash::UpdaterigConstraints(QVector<QPair<QString, QJsonObject>>{});
    handMade = true;
    build();
    QCOMPARE(GridItems(combo(1, 4)), QelProductNames::GetNPointSourceLoudpeakerDefault());
    goStacked();
    QCOMPARE(GridItems(combo(2, 2)), QelProductNames::GetNPointSourceLoudpeakerDefault());
  }

  // The settings panel while it fills writes nothing back; afterwards every
  // add reports a change; its side-by-side validation leaves the add-row
  // button disabled; a model choice without a bound array does nothing.
  void settingsPanelDifferences()
  {
    page = std::make_unique<GridPage>(QelNPointSourceGrid::Editor::SettingsPanel);
    QSignalSpy changed(page->grid, &QelNPointSourceGrid::speakerSettingsChanged);
    page->grid->SetFilling(true);
    page->grid->BuildDefault();
    QCOMPARE(page->arrayChanges, 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(page->readouts, 3);
    page->grid->SetFilling(false);
    page->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page->window));
    addColumn();
    QCOMPARE(page->arrayChanges, 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toBool(), true);
    addColumn();
    grid()->RigValidation();
    QCOMPARE(page->form.addRowButton->isEnabled(), false);
    const int readouts = page->readouts;
    Pick(combo(1, 2), QelProductNames::GetNPointSourceLoudpeakerDefault().value(1));
    QCOMPARE(page->readouts, readouts);
    page->grid->SetArrayBound(true);
    QSignalSpy updated(page->grid, &QelNPointSourceGrid::loudspeakerUpdated);
    Pick(combo(1, 2), defaultModel());
    QCOMPARE(updated.count(), 1);
    QCOMPARE(page->readouts, readouts + 1);
  }

  // The pictures: a removed column leaves plain table background where its
  // combos were drawn; the stacked layout draws its cells in one column.
  void pictures()
  {
    build();
    page->window.resize(1199, 645);
    addColumn();
    addColumn();
    QTest::qWait(50);
    SaveWidgetPicture(&page->window, QStringLiteral("npoint_source_grid_side_by_side"));
    QWidget* viewport = table()->viewport();
    const QRect cell = table()->visualRect(table()->model()->index(1, 6)).adjusted(8, 8, -8, -8);
    auto distinctColours = [&](const QRect& r) {
      const QImage image = viewport->grab(r).toImage();
      QSet<QRgb> colours;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          colours.insert(image.pixel(x, y));
      return colours.size();
    };
    QVERIFY(!cell.isEmpty());
    QVERIFY(viewport->rect().contains(cell));
    QVERIFY2(distinctColours(cell) > 2, "the model combo of column 6 is drawn");
    removeColumn();
    QTest::qWait(50);
    QVERIFY2(distinctColours(cell) <= 2, "nothing is drawn where column 6 was");
    goStacked();
    for (int i = 0; i < 4; ++i)
      addRow();
    table()->scrollToBottom();
    QTest::qWait(50);
    SaveWidgetPicture(&page->window, QStringLiteral("npoint_source_grid_stacked"));
    const QRect model = table()->visualRect(table()->model()->index(14, 2));
    QVERIFY(viewport->rect().contains(model));
    QVERIFY2(distinctColours(model.adjusted(8, 8, -8, -8)) > 2, "the third model combo is drawn");
    const QRect beside = model.translated(model.width() + 4, 0).adjusted(8, 8, -8, -8);
    QVERIFY(viewport->rect().contains(beside));
    QVERIFY2(distinctColours(beside) <= 2, "nothing is drawn beside the element column");
  }
};

QTEST_MAIN(TestNPointSourceGrid)
#include "tst_npoint_source_grid.moc"
