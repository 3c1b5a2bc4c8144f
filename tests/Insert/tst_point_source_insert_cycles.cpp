// The point-source page opened and left again and again in the Insert
// Loudspeaker window, as a user does: cancelled, closed, applied then
// reverted and cancelled, applied, edited and confirmed, applied and
// confirmed unchanged. After every opening the preview object and the
// snapshot are gone and only the arrays inserted are left; built under
// AddressSanitizer too, where every record of the snapshot, the preview and
// the applied array must be freed once.
#include "tests/Insert/InsertWindowFocus.h"
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Systems/CabinetChainFixture.h"
#include "tests/Systems/SpeakerDataFixture.h"

#include "Application/QelConstants.h"
#include "Application/QelUnitManager.h"
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelPointSourceLSInsert.h"
#include "MainWindow/QelCellFrame.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

class TestPointSourceInsertCycles : public QObject
{
    Q_OBJECT
    std::unique_ptr<InventoryWindow> f;
    QelFlownLSInsert *insertWindow() const { return f->window->loudspeakerInsert; }
    QelPointSourceLSInsert *page() const { return insertWindow()->findChild<QelPointSourceLSInsert *>(); }
    QWidget *content() const { return insertWindow()->findChild<QWidget *>(QStringLiteral("pointSourceArrayWidget")); }
    void press(const char *name)
    {
        QPushButton *button = content() ? content()->findChild<QPushButton *>(QLatin1String(name)) : nullptr;
        QVERIFY2(button, name);
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    void openPage()
    {
        QVERIFY(InsertWindowFocus::OpenFromMenu(f->window.get()));
        auto *pages = insertWindow()->findChild<QComboBox *>(QStringLiteral("pageSwitch"));
        pages->setCurrentIndex(pages->findText(QelConst::INSERT_PAGE_POINT_SOURCE));
        QVERIFY(page());
        QTRY_VERIFY(content()->isVisible());
        QVERIFY(page()->RevertSnapshot());
        QVERIFY(f->project->GetPointObjectForPreview());
    }
    void leftClean(int arrays)
    {
        QTRY_VERIFY(!insertWindow()->isVisible());
        QVERIFY(!page()->RevertSnapshot());
        QVERIFY(!f->project->GetPointObjectForPreview());
        QVERIFY(!QelPointSourceLSInsert::isAppliedButtonClicked);
        QCOMPARE(f->project->pointSourceArrays.size(), arrays);
    }
    // The reference moved to the mid-point after the first cabinet.
    void midPoint()
    {
        auto *reference = content()->findChild<QComboBox *>(QStringLiteral("referenceLS"));
        reference->setCurrentIndex(1);
        emit reference->activated(1);
        QApplication::processEvents();
    }

private slots:
    void initTestCase() { LoadChainRegistry(); }
    void cleanupTestCase() { ReleaseChainRegistry(); }
    void init()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        f.reset(new InventoryWindow);
        for (const QString &model : QelProductNames::GetPointSourceLoudpeakerDefault()) {
            QVERIFY2(LoadModel(model), qPrintable(model));
            FillPoints(PhysicalData(model));
        }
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
            // Cancel, with and without edits of the rows.
            openPage();
            press("cancel");
            leftClean(arrays);
            openPage();
            press("insertElementpoitSourceArray");
            midPoint();
            press("deleteElementpoitSourceArray");
            press("cancel");
            leftClean(arrays);
            // The window's close button.
            openPage();
            insertWindow()->close();
            leftClean(arrays);
            // Apply, an edit, Revert, Apply, then Cancel: the applied array stays.
            openPage();
            press("apply");
            QVERIFY(page()->AppliedArray());
            press("insertElementpoitSourceArray");
            press("revert");
            press("insertElementpoitSourceArray");
            press("apply");
            press("revert");
            press("cancel");
            leftClean(++arrays);
            // Apply, an edit, then OK: the edit goes into the applied array.
            openPage();
            press("apply");
            QelPointSourceLoudSpeakerArray *array = page()->AppliedArray();
            QVERIFY(array);
            press("insertElementpoitSourceArray");
            const int rows = page()->ElementRowCount();
            press("okBtn");
            leftClean(++arrays);
            QCOMPARE(array->getLsSystemelement().size(), rows);
            // Apply at a mid-point, then an unchanged OK.
            openPage();
            midPoint();
            press("apply");
            press("okBtn");
            leftClean(++arrays);
            // A plain OK after a Revert.
            openPage();
            press("revert");
            press("okBtn");
            leftClean(++arrays);
        }
    }
};

QTEST_MAIN(TestPointSourceInsertCycles)
#include "tst_point_source_insert_cycles.moc"
