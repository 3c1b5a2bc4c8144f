// The N-point-source element grid stacked under the top frame, driven as a
// user drives it: the switch from three loudspeakers and back with the
// carried values, the stacked labels and removals, the "25°" entry with the
// add-row rule, the validation's limits at a top splay of 5°, and the second
// connection's limit called directly.
#include "tests/Panels/NPointSourceGridDriver.h"

class TestNPointSourceGridStacked : public NPointSourceGridDriver {
  Q_OBJECT

private slots:
  void initTestCase() { QelRigConstraintsHash::UpdaterigConstraints(); }
  void init() { SetUpGrid(); }
  void cleanup() { TearDownGrid(); }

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
};

QTEST_MAIN(TestNPointSourceGridStacked)
#include "tst_npoint_source_grid_stacked.moc"
