#include "tests/MainWindow/InventoryWindow.h"
#include "tests/MainWindow/SwitchSettled.h"

#include "MainWindow/QelFileDialog.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectZipCreator.h"
#include "Layers/QelTreeWidget.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QHeaderView>
#include <QProgressDialog>
#include <QScopedValueRollback>
#include <QTemporaryDir>
#include <QThread>

// Opening a project through the window notes the geometry rows of the read
// instead of making them (the inventory is emptied and filled again right
// after): the window ends as the open that made every row ends. Both opens of
// one saved design are compared: every row of the three inventory tables
// (texts, flags, hidden rows, each box's state, look and object), their
// order, selection and widths, the project's name maps and the objects'
// meshing flags. The design holds what the rows' steps treat apart: objects
// without a name, a hidden and a locked layer, open and closed free
// drawings, a group, a microphone that shares a venue object's name, faces
// chosen for prediction, and an object drawn twice under one name.
class TestMainWindowOpenRows : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;
    QTemporaryDir folder;
    QString answer;

    QelHomePage *window() const { return f->window.get(); }
    Ui_QelHomePage *ui() const { return f->ui(); }

    static QString Box(const QTableWidget *table, int row, int column)
    {
        const QTableWidgetItem *box = QelInventoryBoxes::At(table, row, column);
        if (!box)
            return table->cellWidget(row, column) ? QStringLiteral("[cell]") : QString();
        return QStringLiteral("[%1 hidden%2 enabled%3 %4 %5]")
            .arg(int(box->checkState()))
            .arg(!QelInventoryBoxes::IsShown(box))
            .arg(QelInventoryBoxes::IsEnabled(box))
            .arg(QelInventoryBoxes::ObjectId(box))
            .arg(QelInventoryBoxes::PreviousState(box));
    }

    static QStringList Table(const QTableWidget *table)
    {
        QStringList lines;
        for (int row = 0; row < table->rowCount(); ++row) {
            QString line = QStringLiteral("%1 hidden%2:").arg(row).arg(table->isRowHidden(row));
            for (int column = 0; column < table->columnCount(); ++column) {
                const QTableWidgetItem *item = table->item(row, column);
                line += QStringLiteral(" |%1 %2 %3")
                            .arg(item ? item->text() : QStringLiteral("-"))
                            .arg(item ? int(item->flags()) : -1)
                            .arg(Box(table, row, column));
            }
            lines << line;
        }
        QStringList selected;
        for (const QTableWidgetItem *item : table->selectedItems())
            selected << QStringLiteral("%1,%2").arg(item->row()).arg(item->column());
        lines << QStringLiteral("selected %1 current %2").arg(selected.join(QLatin1Char(' '))).arg(table->currentRow());
        QStringList widths;
        for (int width : InventoryWindow::Widths(table))
            widths << QString::number(width);
        lines << QStringLiteral("widths ") + widths.join(QLatin1Char(' '));
        return lines;
    }

    // Objects by id, or (byName) by name where the ids differ from run to run.
    static QStringList Map(const QMap<QString, QelObject *> &map, bool byName = false)
    {
        QStringList lines;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            lines << it.key() + QStringLiteral(" -> ")
                         + (it.value() ? (byName ? it.value()->GetName() : it.value()->GetObjectGUID()) + QStringLiteral(" meshed ")
                                             + QString::number(it.value()->GetIsMeshed())
                                       : QStringLiteral("null"));
        return lines;
    }

    bool AllPredictionFacesMeshed() const
    {
        for (QelObject *object : window()->currentProject->geometryObjects) {
            if (object && object->ContainsPrediction() && !object->GetIsMeshed())
                return false;
        }
        return true;
    }

    QString NameOf(const QString &id) const
    {
        const QelObject *object = window()->currentProject->layerManager->GetObjectWithId(id);
        return object ? object->GetName() : QStringLiteral("(no object)");
    }

    // The window as the open left it.
    QStringList Shown()
    {
        QStringList lines;
        lines << QStringLiteral("geometry") << Table(ui()->GeometryTable);
        lines << QStringLiteral("loudspeakers") << Table(ui()->LoudSpeakerTable);
        lines << QStringLiteral("microphones") << Table(ui()->microPhonesTableWidget);
        QelProject *project = window()->currentProject;
        lines << QStringLiteral("geometry map") << Map(project->geometryObjects);
        lines << QStringLiteral("microphone map") << Map(project->microphoneObjects);
        lines << QStringLiteral("loudspeaker map") << Map(project->loudspeakerObjects);
        return lines;
    }

    QStringList Opened(bool noted)
    {
        QelHomePage::noteGeometryRowsWhileReading = noted;
        f->ShowFreshProject();
        ui()->actionOpen_Project->trigger();
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(!window()->progressThread, 30000);
            QTRY_VERIFY(window()->openProgressDialog && window()->openProgressDialog->isHidden());
        }();
        QelHomePage::noteGeometryRowsWhileReading = true;
        // The layout button's press comes after the load.
        QTest::qWait(300);
        // Objects with prediction faces are meshed in the background after
        // the open; their meshing flags are compared once every one is done.
        [&] {
            QTRY_VERIFY2_WITH_TIMEOUT(AllPredictionFacesMeshed(), "an object's prediction faces were never meshed",
                                      60000);
        }();
        return Shown();
    }

    QString SavedDesign()
    {
        f->ShowFreshProject();
        QelLayer *hidden = f->NewLayer();
        QelLayer *locked = f->NewLayer();
        QelObject *stage = f->Venue(QEL_CUBOID, QStringLiteral("Stage"));
        stage->SetFaceAsListeningSurface(0, 1, 0.0, true, true);
        QelObject *riser = f->Venue(QEL_CUBOID, QStringLiteral("Riser"));
        for (int face = 0; face < riser->GetNumberOfFaces(); ++face)
            riser->SetFaceAsListeningSurface(face, 1, 0.5, true, true);
        f->Venue(QEL_CUBOID, QString());
        f->Venue(QEL_CYLINDER, QStringLiteral("Column A"), hidden);
        f->Venue(QEL_CUBOID, QStringLiteral("Column B"), locked);
        f->FreeDrawing(QStringLiteral("Outline"), false);
        f->FreeDrawing(QStringLiteral("Floor"), true);
        QelObject *left = f->Venue(QEL_CUBOID, QStringLiteral("Left"));
        QelObject *right = f->Venue(QEL_CUBOID, QStringLiteral("Right"));
        f->Group({left, right}, QStringLiteral("Wings"));
        f->Microphone(QStringLiteral("Stage"), nullptr, 4.0);
        f->Microphone(QStringLiteral("Mic 1"), nullptr, 6.0);
        hidden->SetLayerVisibility(false, false, false, std::string());
        locked->SetLockLayer(true);
        const QString path = folder.filePath(QStringLiteral("Rows.keld"));
        const QelProjectFileResult saved = QelProjectManager::GetCurrentInstance()->SaveProject(path, false);
        return saved.ok ? path : QString();
    }

    // A user's click on a column of the layer's row in the layer tree
    // (1 the lock, 2 the visibility).
    void ClickLayerColumn(const QelLayer *layer, int column)
    {
        QTreeWidget *tree = window()->sideBarUi->treeWidget;
        QTreeWidgetItem *row = layer ? layer->GetTreeWidgetItem() : nullptr;
        QVERIFY(row);
        tree->scrollToItem(row);
        const int x = tree->header()->sectionViewportPosition(column) + tree->header()->sectionSize(column) / 2;
        const int y = tree->visualItemRect(row).center().y();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
        QApplication::processEvents();
    }

    QelLayer *LayerOf(const QString &name) const
    {
        const QelObject *object = window()->currentProject->geometryObjects.value(name, nullptr);
        return object ? object->GetLayer() : nullptr;
    }

    // Per geometry row: hidden, and whether its name can be chosen and edited.
    QStringList RowStates() const
    {
        QStringList lines;
        const QTableWidget *table = ui()->GeometryTable;
        const Qt::ItemFlags open = Qt::ItemIsEditable | Qt::ItemIsEnabled;
        for (int row = 0; row < table->rowCount(); ++row) {
            const QTableWidgetItem *item = table->item(row, 0);
            lines << QStringLiteral("%1 hidden%2 open%3")
                         .arg(item ? item->text() : QStringLiteral("-"))
                         .arg(table->isRowHidden(row))
                         .arg(item && (item->flags() & open) == open);
        }
        return lines;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        f.reset(new InventoryWindow);
        QelFileDialog::SetHook([this](const QelFileDialogRequest &) { return answer; });
    }

    void cleanupTestCase()
    {
        QelFileDialog::SetHook({});
        f.reset();
    }

    void notedRowsEndAsRowsMadeOneByOne()
    {
        answer = SavedDesign();
        QVERIFY(!answer.isEmpty());
        const QStringList made = Opened(false);
        const QStringList noted = Opened(true);
        QVERIFY2(f->shown.isEmpty(), f->shown.isEmpty() ? "" : qPrintable(f->shown.first().text));
        // The design came back.
        QVERIFY(InventoryWindow::RowOf(ui()->GeometryTable, QStringLiteral("Riser")) >= 0);
        QVERIFY(InventoryWindow::RowOf(ui()->GeometryTable, QStringLiteral("Wings")) >= 0);
        QCOMPARE(ui()->GeometryTable->rowCount(), 7);
        QVERIFY(!window()->geometryRowsNoted);
        for (int line = 0; line < std::max(made.size(), noted.size()); ++line) {
            const QString one = line < made.size() ? made[line] : QStringLiteral("(none)");
            const QString other = line < noted.size() ? noted[line] : QStringLiteral("(none)");
            QVERIFY2(one == other, qPrintable(QStringLiteral("line %1:\n made  %2\n noted %3").arg(line).arg(one, other)));
        }
        // A reopening with a row in the table already: the rows of the read
        // come after it; the same again.
        QCOMPARE(Opened(true), noted);
    }

    // A switch notes the geometry rows its drawing of the project chosen
    // reports, as an open does: the window ends as the switch that made
    // every row ends, listing the chosen project's rows only, each made once,
    // whichever project it comes from (the other one shares a name with it).
    void aSwitchNotesRowsAndEndsAsMakingThem()
    {
        answer = SavedDesign();
        QVERIFY(!answer.isEmpty());
        const auto geometryNames = [this] {
            QStringList names;
            for (int row = 0; row < ui()->GeometryTable->rowCount(); ++row)
                names << ui()->GeometryTable->item(row, 0)->text();
            return names;
        };
        Opened(true);
        QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
        const QStringList designRows = geometryNames();
        const int design = manager->GetActiveProjectNumber();
        window()->CreateNewProject();
        const int fresh = manager->GetActiveProjectNumber();
        QVERIFY(fresh != design);
        f->project = window()->currentProject;
        QelLayer *hiddenLayer = f->NewLayer();
        f->Venue(QEL_CUBOID, QStringLiteral("Stage"));
        f->Venue(QEL_CUBOID, QStringLiteral("Balcony"), hiddenLayer);
        f->Venue(QEL_CYLINDER, QStringLiteral("Pillar"));
        hiddenLayer->SetLayerVisibility(false, false, false, std::string());
        window()->UpdateProjectMenu();
        QCOMPARE(designRows.size(), 7);
        const QStringList secondRows = geometryNames();
        QCOMPARE(secondRows, (QStringList{QStringLiteral("Stage"), QStringLiteral("Balcony"), QStringLiteral("Pillar")}));
        // Rows counted as the table gets them, until the case ends.
        int inserted = 0;
        QObject counting;
        connect(ui()->GeometryTable->model(), &QAbstractItemModel::rowsInserted, &counting,
                [&inserted](const QModelIndex &, int first, int last) { inserted += last - first + 1; });
        const QScopedValueRollback<bool> noting(QelHomePage::noteGeometryRowsWhileSwitching);
        QStringList results[2][2];
        int insertedBy[2][2] = {};
        for (bool noted : {false, true}) {
            QelHomePage::noteGeometryRowsWhileSwitching = noted;
            for (int shown : {0, 1}) {
                const int number = shown == 0 ? design : fresh;
                inserted = 0;
                window()->findChild<QAction *>(QStringLiteral("actionProject_%1").arg(number))->trigger();
                QVERIFY(SwitchSettled(window(), 30000));
                QCOMPARE(manager->GetActiveProjectNumber(), number);
                [&] {
                    QTRY_VERIFY2_WITH_TIMEOUT(AllPredictionFacesMeshed(), "an object's prediction faces were never meshed",
                                              60000);
                }();
                results[noted][shown] = Shown();
                insertedBy[noted][shown] = inserted;
                QCOMPARE(geometryNames(), shown == 0 ? designRows : secondRows);
                QVERIFY(!window()->geometryRowsNoted);
                QVERIFY(window()->notedGeometryRows.isEmpty());
            }
        }
        QVERIFY2(f->shown.isEmpty(), f->shown.isEmpty() ? "" : qPrintable(f->shown.first().text));
        for (int shown : {0, 1}) {
            const QStringList &made = results[0][shown];
            const QStringList &noted = results[1][shown];
            for (int line = 0; line < std::max(made.size(), noted.size()); ++line) {
                const QString one = line < made.size() ? made[line] : QStringLiteral("(none)");
                const QString other = line < noted.size() ? noted[line] : QStringLiteral("(none)");
                QVERIFY2(one == other, qPrintable(QStringLiteral("project %1, line %2:\n made  %3\n noted %4")
                                                      .arg(shown == 0 ? design : fresh)
                                                      .arg(line)
                                                      .arg(one, other)));
            }
            // Noted, each row is made once, by the refill; made, the drawing
            // made rows of its own before.
            QCOMPARE(insertedBy[1][shown], shown == 0 ? designRows.size() : secondRows.size());
            QVERIFY(insertedBy[0][shown] > insertedBy[1][shown]);
        }
    }

    // Closing a project while another stays open draws the other one again
    // and notes its geometry rows, as a switch does: the window ends as the
    // close that made every row ends, each row made once, by the refill.
    void aCloseNotesRowsOfTheProjectLeftAndEndsAsMakingThem()
    {
        answer = SavedDesign();
        QVERIFY(!answer.isEmpty());
        Opened(true);
        QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
        const QelProject *design = window()->currentProject;
        const int designRows = ui()->GeometryTable->rowCount();
        QCOMPARE(designRows, 7);
        int inserted = 0;
        QObject counting;
        connect(ui()->GeometryTable->model(), &QAbstractItemModel::rowsInserted, &counting,
                [&inserted](const QModelIndex &, int first, int last) { inserted += last - first + 1; });
        const QScopedValueRollback<bool> noting(QelHomePage::noteGeometryRowsWhileSwitching);
        QStringList results[2];
        int insertedBy[2] = {};
        for (bool noted : {false, true}) {
            QelHomePage::noteGeometryRowsWhileSwitching = noted;
            // Another project shown (the fresh one the open left, else a new
            // one with a venue object of its own), then closed.
            if (manager->GetNumberOfOpenedProjects() < 2) {
                window()->CreateNewProject();
                f->project = window()->currentProject;
                f->Venue(QEL_CUBOID, QStringLiteral("Stage"));
                window()->UpdateProjectMenu();
            }
            for (int number = 1; window()->currentProject == design && number <= 2; ++number) {
                if (manager->GetProjectAt(number - 1) != design) {
                    window()->findChild<QAction *>(QStringLiteral("actionProject_%1").arg(number))->trigger();
                    QVERIFY(SwitchSettled(window(), 30000));
                }
            }
            QVERIFY(window()->currentProject != design);
            inserted = 0;
            window()->CloseProject();
            QVERIFY(SwitchSettled(window(), 30000));
            QCOMPARE(window()->currentProject, design);
            [&] {
                QTRY_VERIFY2_WITH_TIMEOUT(AllPredictionFacesMeshed(), "an object's prediction faces were never meshed",
                                          60000);
            }();
            results[noted] = Shown();
            insertedBy[noted] = inserted;
            QCOMPARE(ui()->GeometryTable->rowCount(), designRows);
            QVERIFY(!window()->geometryRowsNoted);
            QVERIFY(window()->notedGeometryRows.isEmpty());
        }
        QVERIFY2(f->shown.isEmpty(), f->shown.isEmpty() ? "" : qPrintable(f->shown.first().text));
        for (int line = 0; line < std::max(results[0].size(), results[1].size()); ++line) {
            const QString one = line < results[0].size() ? results[0][line] : QStringLiteral("(none)");
            const QString other = line < results[1].size() ? results[1][line] : QStringLiteral("(none)");
            QVERIFY2(one == other, qPrintable(QStringLiteral("line %1:\n made  %2\n noted %3").arg(line).arg(one, other)));
        }
        // Noted, each row is made once, by the refill; made, the drawing made
        // rows of its own before.
        QCOMPARE(insertedBy[1], designRows);
        QVERIFY(insertedBy[0] > insertedBy[1]);
    }

    // After an open, the layer tree's clicks reach exactly the rows of their
    // layer, and the rows' boxes still act on their objects.
    void layerClicksAfterAnOpenReachTheirRows()
    {
        answer = SavedDesign();
        QVERIFY(!answer.isEmpty());
        Opened(true);
        QVERIFY2(f->shown.isEmpty(), f->shown.isEmpty() ? "" : qPrintable(f->shown.first().text));
        QelLayer *hidden = LayerOf(QStringLiteral("Column A"));
        QelLayer *locked = LayerOf(QStringLiteral("Column B"));
        QelLayer *first = LayerOf(QStringLiteral("Riser"));
        QVERIFY(hidden && locked && first && hidden != locked && first != hidden && first != locked);
        const auto expected = [&](bool firstHidden, bool aHidden, bool bLocked) {
            QStringList lines;
            const QTableWidget *table = ui()->GeometryTable;
            for (int row = 0; row < table->rowCount(); ++row) {
                const QString name = table->item(row, 0)->text();
                const QelLayer *layer = LayerOf(name);
                const bool rowHidden = layer == hidden ? aHidden : layer == first ? firstHidden : false;
                const bool open = !(layer == locked && bLocked);
                lines << QStringLiteral("%1 hidden%2 open%3").arg(name).arg(rowHidden).arg(open);
            }
            return lines;
        };
        // As saved: the hidden layer's row hidden, the locked layer's row closed.
        QCOMPARE(RowStates(), expected(false, true, true));
        ClickLayerColumn(hidden, 2);
        QVERIFY(hidden->GetLayerVisibility());
        QCOMPARE(RowStates(), expected(false, false, true));
        ClickLayerColumn(locked, 1);
        QVERIFY(!locked->IsLocked());
        QCOMPARE(RowStates(), expected(false, false, false));
        ClickLayerColumn(locked, 1);
        QVERIFY(locked->IsLocked());
        QCOMPARE(RowStates(), expected(false, false, true));
        ClickLayerColumn(locked, 1);
        // The first layer's rows go and come back; the question is answered yes.
        ClickLayerColumn(first, 2);
        QVERIFY(!first->GetLayerVisibility());
        QCOMPARE(RowStates(), expected(true, false, false));
        ClickLayerColumn(first, 2);
        QVERIFY(first->GetLayerVisibility());
        QCOMPARE(RowStates(), expected(false, false, false));
        // The unlocked row's Prediction box turns its object's faces on.
        QelObject *column = window()->currentProject->geometryObjects.value(QStringLiteral("Column B"));
        QVERIFY(column);
        const int row = InventoryWindow::RowOf(ui()->GeometryTable, QStringLiteral("Column B"));
        QTableWidgetItem *box = QelInventoryBoxes::At(ui()->GeometryTable, row, 1);
        QVERIFY(box);
        QCOMPARE(box->checkState(), Qt::Unchecked);
        InventoryWindow::ClickBox(ui()->GeometryTable, box);
        QCOMPARE(box->checkState(), Qt::Checked);
        QCOMPARE(column->GetMainSwitchFromFaces(false), int(Qt::Checked));
    }

    // What the window does with view 0's reports while noting, against
    // what it does with the rows made: a system reported under a venue
    // object's name is not filed, a removed object leaves the name map and
    // its row, and a face state given to an object sends it to be meshed
    // again.
    void reportsWhileNotingAsWithRows()
    {
        QStringList results[2];
        for (bool noted : {false, true}) {
            f->ShowFreshProject();
            window()->NoteGeometryRows(noted);
            f->Venue(QEL_CUBOID, QStringLiteral("Twin"));
            QelObject *gone = f->Venue(QEL_CUBOID, QStringLiteral("Gone"));
            QelObject *meshed = f->Venue(QEL_CUBOID, QStringLiteral("Meshed"));
            f->System(QStringLiteral("Twin"), SystemKind::Flown, nullptr, 3.0, true, false);
            f->System(QStringLiteral("Solo"), SystemKind::Flown, nullptr, 5.0, true, false);
            f->Delete(gone);
            meshed->SetIsMeshed(true);
            window()->UpdateGeometryStateInInventory(meshed->GetObjectGUID(), 1, Qt::Checked, false, false);
            QStringList &result = results[noted ? 1 : 0];
            result << QStringLiteral("geometry map") << Map(window()->currentProject->geometryObjects, true);
            result << QStringLiteral("loudspeaker map") << Map(window()->currentProject->loudspeakerObjects, true);
            result << QStringLiteral("meshed %1").arg(meshed->GetIsMeshed());
            QStringList rows;
            if (noted) {
                for (const auto &row : window()->notedGeometryRows)
                    rows << row.first + QLatin1Char(' ') + NameOf(row.second);
                QCOMPARE(ui()->GeometryTable->rowCount(), 0);
            } else {
                for (int row = 0; row < ui()->GeometryTable->rowCount(); ++row)
                    rows << ui()->GeometryTable->item(row, 0)->text() + QLatin1Char(' ')
                                + NameOf(QelInventoryBoxes::ObjectId(QelInventoryBoxes::At(ui()->GeometryTable, row, 1)));
            }
            result << QStringLiteral("rows") << rows;
            window()->NoteGeometryRows(false);
            QVERIFY(window()->notedGeometryRows.isEmpty());
        }
        QCOMPARE(results[1], results[0]);
        QVERIFY(!window()->currentProject->loudspeakerObjects.contains(QStringLiteral("Twin")));
        QVERIFY(window()->currentProject->loudspeakerObjects.contains(QStringLiteral("Solo")));
        QVERIFY(!window()->currentProject->geometryObjects.contains(QStringLiteral("Gone")));
        QVERIFY(results[1].contains(QStringLiteral("meshed 0")));
    }
};

QTEST_MAIN(TestMainWindowOpenRows)
#include "tst_main_window_open_rows.moc"
