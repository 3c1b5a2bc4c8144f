// No label of a loudspeaker-system settings panel is clipped: each panel
// opened in the main window as a user opens it (the page's default system
// inserted, picked in the inventory, the Object Settings tab shown), and the
// auto-splay window shown, every label, radio button and check box on screen
// is at least as wide as its text needs with the fonts of this machine (its
// size hint: the text's advance with the widget's margins, indent or
// indicator), and so is every column title of a panel's tables. The fonts differ from machine to machine, so the forms give
// these their size hint instead of fixed widths. Each panel and window is
// saved as a screenshot in the build folder.
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Panels/PanelWindowDriving.h"
#include "tests/Systems/CabinetChainFixture.h"
#include "tests/Systems/SpeakerDataFixture.h"

#include "Application/QelConstants.h"
#include "Application/QelUnitManager.h"
#include "Insert/QelAutoSplay.h"
#include "Insert/QelFlownLSInsert.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

const QString shotsLabelWidths = QStringLiteral(KELD_PANEL_SCREENSHOTS);

// The texts a walk checks: shown labels, radio buttons and check boxes with a
// text of one line (a label that wraps takes more lines instead).
QList<QWidget *> CaptionsLabelWidths(QWidget *root)
{
    QList<QWidget *> captions;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (!label->text().trimmed().isEmpty() && !label->wordWrap())
                captions << label;
        } else if (qobject_cast<QRadioButton *>(widget) || qobject_cast<QCheckBox *>(widget)) {
            if (!static_cast<QAbstractButton *>(widget)->text().trimmed().isEmpty())
                captions << widget;
        }
    }
    return captions;
}

QString CaptionTextLabelWidths(const QWidget *widget)
{
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    return static_cast<const QAbstractButton *>(widget)->text();
}

// The captions of root narrower than their text needs, as
// "name 'text': width < hint"; with titles, the column titles of its shown
// tables too (their size hint: the title's advance with the style's margins
// and the room of a sort arrow).
QStringList ClippedLabels(QWidget *root, bool titles)
{
    QStringList clipped;
    for (QWidget *caption : CaptionsLabelWidths(root)) {
        const int need = caption->sizeHint().width();
        if (caption->width() < need)
            clipped << QStringLiteral("%1 '%2': %3 < %4")
                           .arg(caption->objectName(), CaptionTextLabelWidths(caption))
                           .arg(caption->width())
                           .arg(need);
    }
    // The column titles of the shown tables.
    for (QHeaderView *header : titles ? root->findChildren<QHeaderView *>() : QList<QHeaderView *>()) {
        if (!header->isVisible() || header->orientation() != Qt::Horizontal || !header->model())
            continue;
        for (int section = 0; section < header->count(); ++section) {
            const QString title = header->model()->headerData(section, Qt::Horizontal).toString();
            if (header->isSectionHidden(section) || title.trimmed().isEmpty())
                continue;
            const int need = header->sectionSizeHint(section);
            if (header->sectionSize(section) < need)
                clipped << QStringLiteral("column '%1': %2 < %3").arg(title).arg(header->sectionSize(section)).arg(need);
        }
    }
    return clipped;
}

} // namespace

class TestPanelLabelWidths : public QObject
{
    Q_OBJECT
    std::unique_ptr<InventoryWindow> f;

private slots:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(shotsLabelWidths));
        LoadChainRegistry();
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        // The models before the window, so that every page's lists offer them.
        for (const QelProductModel &model : def().models)
            QVERIFY2(LoadModel(model.name), qPrintable(model.name));
        f.reset(new InventoryWindow);
    }
    void cleanupTestCase()
    {
        if (f && f->window->loudspeakerInsert && f->window->loudspeakerInsert->isVisible())
            f->window->loudspeakerInsert->close();
        f.reset();
        QelUnitManager::ResetToDefaults();
        ReleaseChainRegistry();
    }

    void panelLabelsTakeTheirWidth_data()
    {
        QTest::addColumn<QString>("page");
        for (const QString &page : {QelConst::INSERT_PAGE_FLOWN, QelConst::INSERT_PAGE_GROUND_STACKED,
                                    QelConst::INSERT_PAGE_POINT_SOURCE, QelConst::INSERT_PAGE_N_POINT_SOURCE,
                                    QelConst::INSERT_PAGE_GRADIENT, QelConst::INSERT_PAGE_INDIVIDUAL})
            QTest::newRow(qPrintable(page)) << page;
    }
    void panelLabelsTakeTheirWidth()
    {
        QFETCH(QString, page);
        QelHomePage *window = f->window.get();
        QelFlownLSInsert *insert = window->loudspeakerInsert;
        auto *pages = insert ? insert->findChild<QComboBox *>(QStringLiteral("pageSwitch")) : nullptr;
        if (pages && pages->findText(page) < 0)
            QSKIP("the insert window does not offer this page in this workspace mode");
        f->shown.clear();
        const QString name = PanelWindowDriving::InsertDefault(window, page);
        QStringList shown;
        for (const QelShownMessage &m : f->shown)
            shown << m.title + QStringLiteral(": ") + m.text;
        QVERIFY2(!name.isEmpty(), qPrintable(shown.join(QLatin1Char('\n'))));
        QVERIFY(PanelWindowDriving::Pick(window, name));
        QWidget *panel = PanelWindowDriving::Panel(window, page);
        QVERIFY(panel);
        QTRY_VERIFY(panel->isVisible());
        QApplication::processEvents();
        panel->grab().save(QDir(shotsLabelWidths).filePath(QStringLiteral("labels-%1.png").arg(page)));
        QVERIFY(CaptionsLabelWidths(panel).size() > 5);
        const QStringList clipped = ClippedLabels(panel, true);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
        QVERIFY(PanelWindowDriving::ShowCentralTab(window, QStringLiteral("Model View")));
    }

    void autoSplayLabelsTakeTheirWidth()
    {
        QelAutoSplay *autoSplay = f->window->autoSplayDialog;
        QVERIFY(autoSplay);
        autoSplay->show();
        QVERIFY(QTest::qWaitForWindowExposed(autoSplay));
        QApplication::processEvents();
        autoSplay->grab().save(QDir(shotsLabelWidths).filePath(QStringLiteral("labels-auto-splay.png")));
        QVERIFY(CaptionsLabelWidths(autoSplay).size() > 5);
        const QStringList clipped = ClippedLabels(autoSplay, false);
        autoSplay->close();
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestPanelLabelWidths)
#include "tst_panel_label_widths.moc"
