// The N-point-source page opened and left again and again in the Insert
// Loudspeaker window, as a user does: cancelled, closed, applied then
// cancelled, applied, reverted and confirmed. After every opening the
// preview object and the snapshot are gone and only the arrays inserted are
// left; built under AddressSanitizer too, where the records the snapshot,
// the preview and the array share must each be freed once.
#include "tests/Insert/InsertWindowFocus.h"
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Systems/SpeakerDataFixture.h"
#include "Application/QelConstants.h"
#include "Application/QelUnitManager.h"
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelNPointSourceLSInsert.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Panels/QelNPointSourceGrid.h"
#include "Panels/QelNPointSourceRules.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

class TestNPointSourceInsertCycles : public QObject
{
    Q_OBJECT
    std::unique_ptr<InventoryWindow> f;
    QelFlownLSInsert *insertWindow() const { return f->window->loudspeakerInsert; }
    QelNPointSourceLSInsert *page() const { return insertWindow()->findChild<QelNPointSourceLSInsert *>(); }
    QPushButton *button(const char *name) const
    {
        QWidget *content = insertWindow()->findChild<QWidget *>(QStringLiteral("nPointSourceArrayWidget"));
        return content ? content->findChild<QPushButton *>(QLatin1String(name)) : nullptr;
    }
    void openPage()
    {
        QVERIFY(InsertWindowFocus::OpenFromMenu(f->window.get()));
        auto *pages = insertWindow()->findChild<QComboBox *>(QStringLiteral("pageSwitch"));
        pages->setCurrentIndex(pages->findText(QelConst::INSERT_PAGE_N_POINT_SOURCE));
        QVERIFY(page());
        QTRY_VERIFY(insertWindow()->findChild<QWidget *>(QStringLiteral("nPointSourceArrayWidget"))->isVisible());
        QVERIFY(page()->RevertSnapshot());
        QVERIFY(f->project->GetNPointObjectForPreview());
    }
    void leftClean(int arrays)
    {
        QTRY_VERIFY(!insertWindow()->isVisible());
        QVERIFY(!page()->RevertSnapshot());
        QVERIFY(!f->project->GetNPointObjectForPreview());
        QVERIFY(!QelNPointSourceLSInsert::isAppliedButtonClicked);
        QCOMPARE(f->project->nPointSourceArrays.size(), arrays);
    }

private slots:
    void init()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        f.reset(new InventoryWindow);
        const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
        QStringList models = QelProductNames::GetNPointSourceLoudpeakerDefault();
        models << QelNPointSourceRules::ClusterPlates(definition) << QelNPointSourceRules::TopFrame(definition);
        for (const QString &model : models)
            QVERIFY2(LoadModel(model), qPrintable(model));
    }
    void cleanup()
    {
        if (insertWindow() && insertWindow()->isVisible())
            insertWindow()->close();
        f.reset();
    }

    void openAndLeaveRepeatedly()
    {
        int arrays = 0;
        for (int round = 0; round < 2; ++round) {
            // Cancel, with and without an edit of the grid.
            openPage();
            QTest::mouseClick(button("cancel"), Qt::LeftButton);
            leftClean(arrays);
            openPage();
            QTest::mouseClick(button("addColumnButton"), Qt::LeftButton);
            QTest::mouseClick(button("removeColumnButton"), Qt::LeftButton);
            QTest::mouseClick(button("cancel"), Qt::LeftButton);
            leftClean(arrays);
            // The window's close button.
            openPage();
            insertWindow()->close();
            leftClean(arrays);
            // Apply, an edit, Revert, then Cancel: the applied array stays.
            openPage();
            QTest::mouseClick(button("apply"), Qt::LeftButton);
            QVERIFY(page()->AppliedArray());
            QTest::mouseClick(button("addColumnButton"), Qt::LeftButton);
            QTest::mouseClick(button("revert"), Qt::LeftButton);
            QTest::mouseClick(button("apply"), Qt::LeftButton);
            QTest::mouseClick(button("cancel"), Qt::LeftButton);
            leftClean(++arrays);
            // Apply, an edit, then OK: the edit goes into the applied array.
            openPage();
            QTest::mouseClick(button("apply"), Qt::LeftButton);
            QelNPointSourceLoudSpeakerArray *array = page()->AppliedArray();
            QVERIFY(array);
            // The grid stays with the page between openings: one block more
            // than it had, up to three loudspeakers and two plates.
            QTest::mouseClick(button("addColumnButton"), Qt::LeftButton);
            const int blocks = page()->Grid()->LoudspeakerCount() + page()->Grid()->ConnectionCount();
            QCOMPARE(blocks, qMin(array->getLsSystemelement().size() + 1, 5));
            QTest::mouseClick(button("okBtn"), Qt::LeftButton);
            leftClean(++arrays);
            QCOMPARE(array->getLsSystemelement().size(), blocks);
            // A plain OK.
            openPage();
            QTest::mouseClick(button("revert"), Qt::LeftButton);
            QTest::mouseClick(button("okBtn"), Qt::LeftButton);
            leftClean(++arrays);
        }
    }
};

QTEST_MAIN(TestNPointSourceInsertCycles)
#include "tst_npoint_source_insert_cycles.moc"
