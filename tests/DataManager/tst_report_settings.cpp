// The report layout records: defaults after construction, every accessor
// keeping what it is given, the page map that never owns or invents a page,
// and the report settings that own their four records and delete whatever
// they hold once, whatever the setters were handed. Run under
// AddressSanitizer too, which reports a page or record freed by the wrong
// owner, freed twice or leaked.
#include "DataManager/QelDocSetup.h"
#include "DataManager/QelHFSettings.h"
#include "DataManager/QelPage.h"
#include "DataManager/QelReportSettings.h"
#include "DataManager/QelSaveReport.h"
#include "DataManager/QelTextSettings.h"

#include <QTest>

#include <memory>

namespace {

std::unique_ptr<QelPage> MakeReportPage(int number, const QString &title)
{
    auto page = std::make_unique<QelPage>();
    page->setPageNum(number);
    page->setPageTitle(title);
    return page;
}

} // namespace

class TestReportSettings : public QObject
{
    Q_OBJECT
private slots:
    void freshRecordsHoldTheirDefaults();
    void textStyleKeepsItsElevenValuesInOrder();
    void accessorsKeepWhatTheyAreGiven();
    void samePageNumberReplacesWithoutDeleting();
    void lookingUpAMissingPageAddsNothing();
    void removingPagesNeverDeletesThem();
    void pageListIsCopiedBothWays();
    void reportSettingsOwnTheirFourRecords();
    void settersLeaveThePreviousRecordToTheCaller();
    void oneRecordHeldTwiceIsDeletedOnce();
};

void TestReportSettings::freshRecordsHoldTheirDefaults()
{
    const QelSaveReport save;
    QCOMPARE(save.getOpacity(), 100);
    QCOMPARE(save.getRotation(), 0.0);
    QCOMPARE(save.getScale(), 0.0);
    QCOMPARE(save.getVDistValue(), 0.0);
    QCOMPARE(save.getHDistValue(), 0.0);
    QVERIFY(!save.getTemplateForAllPages() && !save.getIsText());
    QVERIFY(save.getTemplateList().isEmpty());
    for (const QString &text : {save.getReportSaveAs(), save.getReportDir(), save.getCurrentTemplate(),
                                save.getNumOfPagesForTemplate(), save.getText(), save.getFile(), save.getVDistUnit(),
                                save.getVDistPosition(), save.getHDistUnit(), save.getHDistPosition()})
        QVERIFY(text.isEmpty());

    const QelHFSettings hf;
    QVERIFY(!hf.getIncludeOnFirstPage() && !hf.getIncludeOnLastPage());
    QVERIFY(!hf.getIsLeftChecked() && !hf.getIsCenterChecked() && !hf.getIsRightChecked());
    QCOMPARE(hf.getLeftComboBoxIndex(), 0);
    QCOMPARE(hf.getCenterComboBoxIndex(), 0);
    QCOMPARE(hf.getRightComboBoxIndex(), 0);
    QVERIFY(hf.getLeftCustomText().isEmpty() && hf.getCenterCustomText().isEmpty()
            && hf.getRightCustomText().isEmpty());

    const QelPage page;
    QCOMPARE(page.getPageNum(), 0);
    QVERIFY(page.getPageTitle().isEmpty() && page.getTextEditData().isEmpty());

    const QelDocSetup setup;
    QVERIFY(setup.getProjectReportDir().isEmpty());
    QVERIFY(!setup.getGridView());
    QCOMPARE(setup.getPage(), 0);
    QCOMPARE(setup.getTotalNoOfPages(), 0);
    QVERIFY(setup.getListOfPages().isEmpty());
    QCOMPARE(setup.getLastPgLabelNum(), 0);
}

void TestReportSettings::textStyleKeepsItsElevenValuesInOrder()
{
    // Each flag differs from its neighbours, so a swapped argument shows.
    QelTextSettings style(QStringLiteral("Serif"), 14, true, false, true, QStringLiteral("#5a85d6"), 3, false, true,
                          false, true);
    QCOMPARE(style.getFontStyle(), QStringLiteral("Serif"));
    QCOMPARE(style.getFontSize(), 14);
    QCOMPARE(style.getIsBold(), true);
    QCOMPARE(style.getIsItalics(), false);
    QCOMPARE(style.getIsUnderlined(), true);
    QCOMPARE(style.getFontColor(), QStringLiteral("#5a85d6"));
    QCOMPARE(style.getIndentIndex(), 3);
    QCOMPARE(style.getIsBullets(), false);
    QCOMPARE(style.getIsNumbering(), true);
    QCOMPARE(style.getIsRightAlign(), false);
    QCOMPARE(style.getIsLeftAlign(), true);

    style.setFontStyle(QStringLiteral("Sans"));
    style.setFontSize(9);
    style.setIsBold(false);
    style.setIsItalics(true);
    style.setIsUnderlined(false);
    style.setFontColor(QStringLiteral("#dedede"));
    style.setIndentIndex(0);
    style.setIsBullets(true);
    style.setIsNumbering(false);
    style.setIsRightAlign(true);
    style.setIsLeftAlign(false);
    QCOMPARE(style.getFontStyle(), QStringLiteral("Sans"));
    QCOMPARE(style.getFontSize(), 9);
    QVERIFY(!style.getIsBold() && style.getIsItalics() && !style.getIsUnderlined());
    QCOMPARE(style.getFontColor(), QStringLiteral("#dedede"));
    QCOMPARE(style.getIndentIndex(), 0);
    QVERIFY(style.getIsBullets() && !style.getIsNumbering() && style.getIsRightAlign() && !style.getIsLeftAlign());
}

void TestReportSettings::accessorsKeepWhatTheyAreGiven()
{
    QelSaveReport save;
    save.setReportSaveAs(QStringLiteral("PDF"));
    save.setReportDir(QStringLiteral("/reports"));
    save.setTemplateList({QStringLiteral("plain"), QStringLiteral("logo")});
    save.setCurrentTemplate(QStringLiteral("logo"));
    save.setTemplateForAllPages(true);
    save.setNumOfPagesForTemplate(QStringLiteral("1-3"));
    save.setIsText(true);
    save.setText(QStringLiteral("Draft"));
    save.setFile(QStringLiteral("stamp.png"));
    save.setRotation(-45.5);
    save.setScale(1.25);
    save.setOpacity(40);
    save.setVDistValue(12.5);
    save.setVDistUnit(QStringLiteral("mm"));
    save.setVDistPosition(QStringLiteral("Top"));
    save.setHDistValue(-3.0);
    save.setHDistUnit(QStringLiteral("in"));
    save.setHDistPosition(QStringLiteral("Left"));
    QCOMPARE(save.getReportSaveAs(), QStringLiteral("PDF"));
    QCOMPARE(save.getReportDir(), QStringLiteral("/reports"));
    QCOMPARE(save.getTemplateList(), QStringList({QStringLiteral("plain"), QStringLiteral("logo")}));
    QCOMPARE(save.getCurrentTemplate(), QStringLiteral("logo"));
    QVERIFY(save.getTemplateForAllPages());
    QCOMPARE(save.getNumOfPagesForTemplate(), QStringLiteral("1-3"));
    QVERIFY(save.getIsText());
    QCOMPARE(save.getText(), QStringLiteral("Draft"));
    QCOMPARE(save.getFile(), QStringLiteral("stamp.png"));
    QCOMPARE(save.getRotation(), -45.5);
    QCOMPARE(save.getScale(), 1.25);
    QCOMPARE(save.getOpacity(), 40);
    QCOMPARE(save.getVDistValue(), 12.5);
    QCOMPARE(save.getVDistUnit(), QStringLiteral("mm"));
    QCOMPARE(save.getVDistPosition(), QStringLiteral("Top"));
    QCOMPARE(save.getHDistValue(), -3.0);
    QCOMPARE(save.getHDistUnit(), QStringLiteral("in"));
    QCOMPARE(save.getHDistPosition(), QStringLiteral("Left"));

    QelHFSettings hf;
    hf.setIncludeOnFirstPage(true);
    hf.setIncludeOnLastPage(false);
    hf.setIsLeftChecked(true);
    hf.setIsCenterChecked(false);
    hf.setIsRightChecked(true);
    hf.setLeftComboBoxIndex(2);
    hf.setCenterComboBoxIndex(5);
    hf.setRightComboBoxIndex(7);
    hf.setLeftCustomText(QStringLiteral("left"));
    hf.setCenterCustomText(QStringLiteral("centre"));
    hf.setRightCustomText(QStringLiteral("right"));
    QVERIFY(hf.getIncludeOnFirstPage() && !hf.getIncludeOnLastPage());
    QVERIFY(hf.getIsLeftChecked() && !hf.getIsCenterChecked() && hf.getIsRightChecked());
    QCOMPARE(hf.getLeftComboBoxIndex(), 2);
    QCOMPARE(hf.getCenterComboBoxIndex(), 5);
    QCOMPARE(hf.getRightComboBoxIndex(), 7);
    QCOMPARE(hf.getLeftCustomText(), QStringLiteral("left"));
    QCOMPARE(hf.getCenterCustomText(), QStringLiteral("centre"));
    QCOMPARE(hf.getRightCustomText(), QStringLiteral("right"));

    QelPage page;
    page.setPageNum(4);
    page.setPageTitle(QStringLiteral("Rigging"));
    page.setTextEditData(QStringLiteral("<p>notes</p>"));
    QCOMPARE(page.getPageNum(), 4);
    QCOMPARE(page.getPageTitle(), QStringLiteral("Rigging"));
    QCOMPARE(page.getTextEditData(), QStringLiteral("<p>notes</p>"));

    QelDocSetup setup;
    setup.setProjectReportDir(QStringLiteral("/reports/hall"));
    setup.setGridView(true);
    setup.setPage(2);
    setup.setTotalNoOfPages(6);
    setup.setLastPgLabelNum(5);
    QCOMPARE(setup.getProjectReportDir(), QStringLiteral("/reports/hall"));
    QVERIFY(setup.getGridView());
    QCOMPARE(setup.getPage(), 2);
    QCOMPARE(setup.getTotalNoOfPages(), 6);
    QCOMPARE(setup.getLastPgLabelNum(), 5);
}

void TestReportSettings::samePageNumberReplacesWithoutDeleting()
{
    auto first = MakeReportPage(3, QStringLiteral("first"));
    auto second = MakeReportPage(3, QStringLiteral("second"));
    {
        QelDocSetup setup;
        setup.addPage(first.get());
        setup.addPage(second.get());
        QCOMPARE(setup.getListOfPages().size(), 1);
        QCOMPARE(setup.getPageAt(3), second.get());
        setup.addPage(nullptr);
        QCOMPARE(setup.getListOfPages().size(), 1);
    }
    // The replaced page and the one still listed both outlived the set-up.
    QCOMPARE(first->getPageTitle(), QStringLiteral("first"));
    QCOMPARE(second->getPageTitle(), QStringLiteral("second"));
}

void TestReportSettings::lookingUpAMissingPageAddsNothing()
{
    auto page = MakeReportPage(1, QStringLiteral("cover"));
    QelDocSetup setup;
    QCOMPARE(setup.getPageAt(0), static_cast<QelPage *>(nullptr));
    QVERIFY(setup.getListOfPages().isEmpty());
    setup.addPage(page.get());
    QCOMPARE(setup.getPageAt(2), static_cast<QelPage *>(nullptr));
    QCOMPARE(setup.getPageAt(-1), static_cast<QelPage *>(nullptr));
    QCOMPARE(setup.getListOfPages().keys(), QList<int>({1}));
    QCOMPARE(setup.getPageAt(1), page.get());
}

void TestReportSettings::removingPagesNeverDeletesThem()
{
    auto one = MakeReportPage(1, QStringLiteral("one"));
    auto two = MakeReportPage(2, QStringLiteral("two"));
    QelDocSetup setup;
    setup.addPage(two.get());
    setup.addPage(one.get());
    // Ordered by number, not by insertion.
    QCOMPARE(setup.getListOfPages().keys(), QList<int>({1, 2}));
    setup.removePage(7);
    QCOMPARE(setup.getListOfPages().size(), 2);
    setup.removePage(1);
    QCOMPARE(setup.getListOfPages().keys(), QList<int>({2}));
    QCOMPARE(setup.getPageAt(1), static_cast<QelPage *>(nullptr));
    QCOMPARE(one->getPageTitle(), QStringLiteral("one"));
    setup.removePage(1);
    QCOMPARE(setup.getListOfPages().size(), 1);
}

void TestReportSettings::pageListIsCopiedBothWays()
{
    auto one = MakeReportPage(1, QStringLiteral("one"));
    auto two = MakeReportPage(2, QStringLiteral("two"));
    QelDocSetup setup;
    QelDocSetup::PageMap given{{1, one.get()}};
    setup.setListOfPages(given);
    given.insert(2, two.get());
    QCOMPARE(setup.getListOfPages().size(), 1);
    QelDocSetup::PageMap taken = setup.getListOfPages();
    taken.remove(1);
    QCOMPARE(setup.getPageAt(1), one.get());
    // Replacing the map drops the old entries without deleting their pages.
    setup.setListOfPages(given);
    QCOMPARE(setup.getListOfPages().keys(), QList<int>({1, 2}));
    setup.setListOfPages(QelDocSetup::PageMap());
    QVERIFY(setup.getListOfPages().isEmpty());
    QCOMPARE(two->getPageTitle(), QStringLiteral("two"));
}

void TestReportSettings::reportSettingsOwnTheirFourRecords()
{
    auto settings = std::make_unique<QelReportSettings>();
    QVERIFY(settings->getDocumentSetup());
    QVERIFY(settings->getHeader());
    QVERIFY(settings->getFooter());
    QVERIFY(settings->getSaveReport());
    QVERIFY(settings->getHeader() != settings->getFooter());
    QCOMPARE(settings->getSaveReport()->getOpacity(), 100);
    QCOMPARE(settings->getDocumentSetup()->getTotalNoOfPages(), 0);
    QVERIFY(!settings->getHeader()->getIsLeftChecked() && !settings->getFooter()->getIsRightChecked());
    // A page listed in the document set-up is not the settings' to delete.
    auto page = MakeReportPage(1, QStringLiteral("kept"));
    settings->getDocumentSetup()->addPage(page.get());
    settings.reset();
    QCOMPARE(page->getPageTitle(), QStringLiteral("kept"));
}

void TestReportSettings::settersLeaveThePreviousRecordToTheCaller()
{
    std::unique_ptr<QelDocSetup> oldSetup;
    std::unique_ptr<QelHFSettings> oldHeader;
    std::unique_ptr<QelHFSettings> oldFooter;
    std::unique_ptr<QelSaveReport> oldSave;
    {
        QelReportSettings settings;
        oldSetup.reset(settings.getDocumentSetup());
        oldHeader.reset(settings.getHeader());
        oldFooter.reset(settings.getFooter());
        oldSave.reset(settings.getSaveReport());
        auto *setup = new QelDocSetup;
        setup->setTotalNoOfPages(3);
        settings.setDocumentSetup(setup);
        settings.setHeader(new QelHFSettings);
        settings.setFooter(new QelHFSettings);
        settings.setSaveReport(new QelSaveReport);
        QCOMPARE(settings.getDocumentSetup(), setup);
        QCOMPARE(settings.getDocumentSetup()->getTotalNoOfPages(), 3);
        // The records set last go with the settings; the first ones stay
        // readable, since the setters did not delete them.
        oldSave->setOpacity(7);
        oldHeader->setIsLeftChecked(true);
    }
    QCOMPARE(oldSave->getOpacity(), 7);
    QVERIFY(oldHeader->getIsLeftChecked());
    QVERIFY(oldSetup->getListOfPages().isEmpty());
    QVERIFY(!oldFooter->getIsRightChecked());

    // Emptied slots are simply passed over.
    QelReportSettings *empty = new QelReportSettings;
    oldSetup.reset(empty->getDocumentSetup());
    oldSave.reset(empty->getSaveReport());
    empty->setDocumentSetup(nullptr);
    empty->setSaveReport(nullptr);
    delete empty;
}

void TestReportSettings::oneRecordHeldTwiceIsDeletedOnce()
{
    auto *settings = new QelReportSettings;
    std::unique_ptr<QelHFSettings> footer(settings->getFooter());
    settings->setFooter(settings->getHeader());
    QCOMPARE(settings->getFooter(), settings->getHeader());
    delete settings;
    QVERIFY(!footer->getIncludeOnLastPage());
}

QTEST_GUILESS_MAIN(TestReportSettings)
#include "tst_report_settings.moc"
