// The Insert Loudspeaker window's page switch, driven from the main window's
// Insert menu and the window's own lists as a user drives them: the titles
// and safety combos of each workspace mode (with every page hosted by page
// doubles, and with none, as the program stands), a remembered page that a
// mode removes, the shared name and layer per page, the applied names, the
// uncoupled part of the individual page, closing and cancelling that leave
// no applied flag, snapshot or preview behind, the relays and the name
// edits, and the reference position handed to every page. The cases share
// one main window, each starting from the window put back and checked
// against its description as built: one with the window's own pages, then
// one whose pages are page doubles (fresh ones before each case).
#include "tests/Insert/InsertPageDouble.h"
#include "tests/Insert/InsertWindowFocus.h"
#include "tests/Insert/LoudspeakerInsertState.h"
#include "tests/MainWindow/InventoryWindow.h"

#include "Application/QelUnitManager.h"
#include "Project/QelProjectSettings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

#ifndef KELD_TEST_METATYPE_STD_STRING
#define KELD_TEST_METATYPE_STD_STRING
Q_DECLARE_METATYPE(std::string)
#endif
#ifndef KELD_TEST_METATYPE_QEL_INVENTORY_TYPE
#define KELD_TEST_METATYPE_QEL_INVENTORY_TYPE
Q_DECLARE_METATYPE(QEL_INVENTORY_TYPE)
#endif

namespace {

const QStringList kFlownPagesAllTitles{"Flown Loudspeaker System", "Groundstacked Loudspeaker System",
                                       "Gradient Flown Subwoofer Array", "Point Source Array System",
                                       "N-Point Source Array System", "Individual Loudspeaker",
                                       "KOL Loudspeaker System", "Uncoupled Array"};

QStringList FlownPagesItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The lines of the log that begin with one of the prefixes.
QStringList FlownPagesOnly(const QStringList &log, const QStringList &prefixes)
{
    QStringList kept;
    for (const QString &line : log) {
        for (const QString &prefix : prefixes) {
            if (line.startsWith(prefix)) {
                kept << line;
                break;
            }
        }
    }
    return kept;
}

} // namespace

class TestFlownInsertPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;
    InsertPageDoubles doubles;
    // What a case could see of the insert window as built.
    LoudspeakerInsertState::AsBuilt insertAsBuilt;
    // The pages of the window: its own, shared; its own in a window of the
    // case's own, never opened; page doubles, shared.
    enum class Pages { Own, OwnUnopened, Doubles };
    Pages pages = Pages::Own;

    QelFlownLSInsert *insertWindow() const { return f->window->loudspeakerInsert; }
    QelProject *project() const { return f->project; }
    template <typename T>
    T *part(const char *name) const
    {
        T *found = insertWindow()->findChild<T *>(QLatin1String(name));
        if (!found)
            qWarning("no widget %s", name);
        return found;
    }
    QComboBox *pageSwitch() const { return part<QComboBox>("pageSwitch"); }
    QComboBox *layerBox() const { return part<QComboBox>("layersComboBox"); }
    QLineEdit *nameField() const { return part<QLineEdit>("insertObjectName"); }
    QWidget *flownPage() const { return part<QWidget>("flownInsertWidget"); }

    void hostDoubles() { doubles.HostOn(insertWindow()); }
    void setMode(int mode) { project()->projectSettings->applicationMode = mode; }

    bool open() { return InsertWindowFocus::OpenFromMenu(f->window.get()); }
    // A pick in the combo's list: the item becomes current and the combo
    // reports its activation, as a click on the item in the open list does.
    void pick(QComboBox *combo, const QString &text)
    {
        const int index = combo->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        QApplication::processEvents();
        QCOMPARE(combo->currentText(), text);
    }
    void typeName(const QString &text)
    {
        QVERIFY(InsertWindowFocus::TakeKeyboardFocus(nameField(), Qt::MouseFocusReason));
        QTest::keyClick(nameField(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(nameField(), text);
    }
    // The one hosted page widget shown, or the flown page.
    QString shownPage() const
    {
        QStringList shown;
        if (flownPage()->isVisible())
            shown << QStringLiteral("flown");
        for (const auto &page : doubles.pages) {
            if (page.second->content && page.second->content->isVisible())
                shown << page.second->tag;
        }
        return shown.join(QLatin1Char(','));
    }

    // The pages a case reads: the joined pages as the program stands read
    // the window's own; the form's list of titles is a window's never opened
    // (an opening leaves the titles of the workspace mode); every other case
    // hosts page doubles (which replace the window's own pages for good) or
    // leaves the main window alone.
    static Pages PagesOfTheCase()
    {
        const QLatin1String name(QTest::currentTestFunction());
        if (name == "joinedPagesPerMode")
            return Pages::Own;
        if (name == "formTitleWithoutItsPageShowsTheFlownPage")
            return Pages::OwnUnopened;
        return Pages::Doubles;
    }
    // Page doubles of their own in place of the last ones (which the window
    // deletes).
    void HostFreshDoubles()
    {
        doubles = InsertPageDoubles();
        doubles.HostOn(insertWindow());
    }
    void CloseWindow() { LoudspeakerInsertState::Release(f); }
    // A window with the pages the case reads; a shared one with its insert
    // window described.
    void BuildWindow(Pages kind)
    {
        CloseWindow();
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        f.reset(new InventoryWindow);
        pages = kind;
        if (kind == Pages::OwnUnopened)
            return;
        if (kind == Pages::Doubles)
            HostFreshDoubles();
        LoudspeakerInsertState::TakeAsBuilt(*f, insertAsBuilt);
    }

private slots:
    void cleanupTestCase()
    {
        CloseWindow();
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
    }

    void init()
    {
        const Pages kind = PagesOfTheCase();
        if (!f || kind != pages || kind == Pages::OwnUnopened) {
            BuildWindow(kind);
        } else {
            if (kind == Pages::Doubles)
                HostFreshDoubles();
            // With the window's own pages the cases show the flown page
            // alone; the doubles are all looked through, as for the window's
            // description (their contents join the window as they are shown).
            LoudspeakerInsertState::StartNextCase(*f, insertAsBuilt, {}, {},
                                                  kind == Pages::Doubles ? QStringList()
                                                                         : QStringList{QelConst::INSERT_PAGE_FLOWN});
        }
        doubles = InsertPageDoubles();
        QelFlownLSInsert::isAppliedButtonClicked = false;
    }
    void cleanup()
    {
        if (insertWindow()->isVisible())
            insertWindow()->close();
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        // The window of the case's own goes; the next case builds a shared one.
        if (pages == Pages::OwnUnopened)
            CloseWindow();
    }

    // ---- Titles per workspace mode.

    // As the program stands the ground-stacked, gradient, point-source,
    // N-point-source, single-loudspeaker and column-array pages have joined, in the order of
    // the page switch: the
    // development mode offers them all beside the flown page, the in-house
    // mode without the column page, the public mode without it and without
    // "Uncoupled Array"; the flown page is shown first.
    void joinedPagesPerMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("titles");
        const QString flown = QStringLiteral("Flown Loudspeaker System");
        const QString gradient = QStringLiteral("Gradient Flown Subwoofer Array");
        const QString single = QStringLiteral("Individual Loudspeaker");
        const QString nPoint = QStringLiteral("N-Point Source Array System");
        const QString ground = QStringLiteral("Groundstacked Loudspeaker System");
        const QString point = QStringLiteral("Point Source Array System");
        QTest::newRow("0") << 0
                           << QStringList{flown,  ground, gradient, point, nPoint,
                                          single, "KOL Loudspeaker System", "Uncoupled Array"};
        QTest::newRow("1") << 1 << QStringList{flown, ground, gradient, point, nPoint, single, "Uncoupled Array"};
        QTest::newRow("2") << 2 << QStringList{flown, ground, gradient, point, nPoint, single};
    }
    void joinedPagesPerMode()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, titles);
        setMode(mode);
        QVERIFY(open());
        QCOMPARE(FlownPagesItems(pageSwitch()), titles);
        QVERIFY(flownPage()->isVisible());
        QCOMPARE(nameField()->text(), QStringLiteral("Flown Loudspeaker System 1"));
    }

    // Every title of the form's list has its page now; a title without a
    // page row still shows the flown page.
    void formTitleWithoutItsPageShowsTheFlownPage()
    {
        insertWindow()->show();
        QVERIFY(QTest::qWaitForWindowExposed(insertWindow()));
        QCOMPARE(pageSwitch()->count(), 8);
        pick(pageSwitch(), QStringLiteral("Point Source Array System"));
        QVERIFY(!flownPage()->isVisible());
        QCOMPARE(nameField()->text(), QStringLiteral("Point Source Array System 1"));
        insertWindow()->on_pageSwitch_currentIndexChanged(QStringLiteral("Line Array Without A Page"));
        QVERIFY(flownPage()->isVisible());
        QCOMPARE(nameField()->text(), project()->GetDefaultFlownLSName());
    }

    void modesOfferTitlesAndSafetyDefaults_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<bool>("reportsShown");
        QTest::addColumn<bool>("standardEnabled");
        QStringList inHouse = kFlownPagesAllTitles;
        inHouse.removeAll(QStringLiteral("KOL Loudspeaker System"));
        QStringList publicTitles = inHouse;
        publicTitles.removeAll(QStringLiteral("Uncoupled Array"));
        QTest::newRow("development") << 0 << kFlownPagesAllTitles << true << true;
        QTest::newRow("in-house") << 1 << inHouse << false << true;
        QTest::newRow("public") << 2 << publicTitles << false << false;
        QTest::newRow("another value") << 7 << kFlownPagesAllTitles << false << false;
    }
    void modesOfferTitlesAndSafetyDefaults()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, titles);
        QFETCH(bool, reportsShown);
        QFETCH(bool, standardEnabled);
        hostDoubles();
        setMode(mode);
        // A user's earlier choices do not survive an opening.
        auto *standard = part<QComboBox>("refPointscomboBox");
        auto *pickUp = part<QComboBox>("pickUpPointscomboBox");
        standard->setCurrentIndex(2);
        pickUp->setCurrentIndex(0);
        QVERIFY(open());
        QCOMPARE(FlownPagesItems(pageSwitch()), titles);
        QCOMPARE(titles.size(), mode == 2 ? 6 : mode == 1 ? 7 : 8);
        QCOMPARE(standard->currentText(), QStringLiteral("5:1"));
        QCOMPARE(standard->isEnabled(), standardEnabled);
        QCOMPARE(pickUp->currentIndex(), 3);
        QVERIFY(!pickUp->isEnabled());
        QCOMPARE(!part<QPushButton>("riggingReport")->isHidden(), reportsShown);
        for (QelHostedPage page : {QelHostedPage::GroundStacked, QelHostedPage::Gradient})
            QCOMPARE(!doubles[page]->riggingReport->isHidden(), reportsShown);
        // The other pages' buttons are not the window's to show or hide.
        QVERIFY(!doubles[QelHostedPage::PointSource]->riggingReport->isHidden());
    }

    // Opened in the public mode while the column-array page was the last
    // one shown: the window opens on the flown page.
    void modeRemovesTheRememberedPage()
    {
        hostDoubles();
        setMode(0);
        QVERIFY(open());
        pick(pageSwitch(), QStringLiteral("KOL Loudspeaker System"));
        QCOMPARE(shownPage(), QStringLiteral("kol"));
        QTest::mouseClick(part<QPushButton>("cancelFlown"), Qt::LeftButton);
        QVERIFY(!insertWindow()->isVisible());
        setMode(2);
        QVERIFY(open());
        QCOMPARE(pageSwitch()->currentText(), QStringLiteral("Flown Loudspeaker System"));
        QCOMPARE(shownPage(), QStringLiteral("flown"));
        // A remembered page the mode keeps is shown again.
        pick(pageSwitch(), QStringLiteral("Point Source Array System"));
        insertWindow()->close();
        QVERIFY(open());
        QCOMPARE(pageSwitch()->currentText(), QStringLiteral("Point Source Array System"));
        QCOMPARE(shownPage(), QStringLiteral("pointSource"));
    }

    // ---- The page switch.

    // A hosted page takes the shared header: its default name, the name
    // (trimmed) on its widget, its snapshot, then its own steps, rig
    // calculation and zoom; the other pages are hidden.
    void hostedPageTakesTheHeader()
    {
        hostDoubles();
        setMode(0);
        InsertPageDouble *ground = doubles[QelHostedPage::GroundStacked];
        ground->defaultNames[QStringLiteral("Groundstacked Loudspeaker System")] = QStringLiteral("  Stack 3 ");
        QVERIFY(open());
        doubles.Take();
        pick(pageSwitch(), QStringLiteral("Groundstacked Loudspeaker System"));
        QCOMPARE(FlownPagesOnly(doubles.Take(), {"groundStacked:"}),
                 (QStringList{"groundStacked:before", "groundStacked:snapshot Stack 3", "groundStacked:after",
                              "groundStacked:rig", "groundStacked:zoom"}));
        QCOMPARE(nameField()->text(), QStringLiteral("  Stack 3 "));
        QCOMPARE(ground->content->property("InsertObjectName").toString(), QStringLiteral("Stack 3"));
        QCOMPARE(shownPage(), QStringLiteral("groundStacked"));
        QVERIFY(insertWindow()->isAncestorOf(ground->content));
        QCOMPARE(ground->layerCombo.data(), layerBox());
    }

    // Back on the unapplied flown page the default name is proposed again,
    // a typed name replaced; the count skips names already taken.
    void flownDefaultNameProposedAgain()
    {
        hostDoubles();
        setMode(0);
        project()->flownCount = 3;
        QVERIFY(open());
        QCOMPARE(nameField()->text(), QStringLiteral("Flown Loudspeaker System 4"));
        typeName(QStringLiteral("Main Left"));
        pick(pageSwitch(), QStringLiteral("Point Source Array System"));
        QCOMPARE(nameField()->text(), QStringLiteral("Point Source Array System 1"));
        pick(pageSwitch(), QStringLiteral("Flown Loudspeaker System"));
        QCOMPARE(nameField()->text(), QStringLiteral("Flown Loudspeaker System 4"));
        QCOMPARE(shownPage(), QStringLiteral("flown"));
        insertWindow()->close();
        // A system already holding the next name is passed over.
        f->System(QStringLiteral("Flown Loudspeaker System 4"), SystemKind::PointSource);
        QVERIFY(open());
        QCOMPARE(nameField()->text(), QStringLiteral("Flown Loudspeaker System 5"));
    }

    // After Apply a page shows its applied name when switched to again and
    // takes no new snapshot; the next opening proposes a new default name.
    void appliedPageShowsItsName()
    {
        hostDoubles();
        setMode(0);
        InsertPageDouble *ground = doubles[QelHostedPage::GroundStacked];
        const QString title = QStringLiteral("Groundstacked Loudspeaker System");
        QVERIFY(open());
        pick(pageSwitch(), title);
        ground->applied[title] = true;
        ground->appliedNames[title] = QStringLiteral("Stack A");
        pick(pageSwitch(), QStringLiteral("Flown Loudspeaker System"));
        doubles.Take();
        pick(pageSwitch(), title);
        QCOMPARE(nameField()->text(), QStringLiteral("Stack A"));
        QCOMPARE(FlownPagesOnly(doubles.Take(), {"groundStacked:snapshot"}), QStringList());
        // Applied without an array of its own: the field keeps its text.
        ground->appliedNames[title] = std::nullopt;
        typeName(QStringLiteral("Typed"));
        pick(pageSwitch(), QStringLiteral("Point Source Array System"));
        QCOMPARE(nameField()->text(), QStringLiteral("Point Source Array System 1"));
        typeName(QStringLiteral("Typed"));
        pick(pageSwitch(), title);
        QCOMPARE(nameField()->text(), QStringLiteral("Typed"));
        insertWindow()->close();
        QVERIFY(!ground->applied[title]);
        doubles.Take();
        // The window opens on the page shown last.
        QVERIFY(open());
        QCOMPARE(pageSwitch()->currentText(), title);
        QCOMPARE(nameField()->text(), QStringLiteral("Groundstacked Loudspeaker System 1"));
        QVERIFY(FlownPagesOnly(doubles.Take(), {"groundStacked:snapshot"})
                    .contains(QStringLiteral("groundStacked:snapshot Groundstacked Loudspeaker System 1")));
    }

    // "Uncoupled Array" and "Individual Loudspeaker" show the one page
    // widget; only the first shows its uncoupled part and sets its flag,
    // and any other hosted page clears the flag. Their applied states are
    // apart.
    void uncoupledSharesTheIndividualPage()
    {
        hostDoubles();
        setMode(0);
        InsertPageDouble *individual = doubles[QelHostedPage::Individual];
        QVERIFY(open());
        pick(pageSwitch(), QStringLiteral("Uncoupled Array"));
        QCOMPARE(shownPage(), QStringLiteral("individual"));
        QVERIFY(individual->uncoupledPart->isVisible());
        QVERIFY(individual->uncoupled);
        pick(pageSwitch(), QStringLiteral("Individual Loudspeaker"));
        QCOMPARE(shownPage(), QStringLiteral("individual"));
        QVERIFY(!individual->uncoupledPart->isVisible());
        QVERIFY(!individual->uncoupled);
        pick(pageSwitch(), QStringLiteral("Uncoupled Array"));
        QVERIFY(individual->uncoupled);
        pick(pageSwitch(), QStringLiteral("Point Source Array System"));
        QVERIFY(!individual->uncoupled);
        pick(pageSwitch(), QStringLiteral("Uncoupled Array"));
        // The flown page leaves the flag as it is.
        pick(pageSwitch(), QStringLiteral("Flown Loudspeaker System"));
        QVERIFY(individual->uncoupled);
        individual->applied[QStringLiteral("Uncoupled Array")] = true;
        individual->appliedNames[QStringLiteral("Uncoupled Array")] = QStringLiteral("Fills");
        pick(pageSwitch(), QStringLiteral("Individual Loudspeaker"));
        QCOMPARE(nameField()->text(), QStringLiteral("Individual Loudspeaker 1"));
        pick(pageSwitch(), QStringLiteral("Uncoupled Array"));
        QCOMPARE(nameField()->text(), QStringLiteral("Fills"));
    }

    // Every opening starts every page from the project's current layer; a
    // page keeps the layer picked while it is shown until the next opening.
    void everyPageStartsFromTheCurrentLayer()
    {
        hostDoubles();
        setMode(0);
        QelLayer *stage = f->NewLayer();
        project()->layerManager->ChangeLayerName(stage, "Stage");
        project()->layerManager->SetCurrentLayer(stage);
        QVERIFY(open());
        QCOMPARE(FlownPagesItems(layerBox()), project()->GetLayerNames());
        QCOMPARE(layerBox()->currentText(), QStringLiteral("Stage"));
        const QString ground = QStringLiteral("Groundstacked Loudspeaker System");
        pick(pageSwitch(), ground);
        QCOMPARE(layerBox()->currentText(), QStringLiteral("Stage"));
        doubles.Take();
        pick(layerBox(), QStringLiteral("Layer 0"));
        QCOMPARE(FlownPagesOnly(doubles.Take(), {"groundStacked:layer"}), QStringList{"groundStacked:layer Layer 0"});
        pick(pageSwitch(), QStringLiteral("Point Source Array System"));
        QCOMPARE(layerBox()->currentText(), QStringLiteral("Stage"));
        pick(pageSwitch(), QStringLiteral("Flown Loudspeaker System"));
        QCOMPARE(layerBox()->currentText(), QStringLiteral("Stage"));
        pick(pageSwitch(), ground);
        QCOMPARE(layerBox()->currentText(), QStringLiteral("Layer 0"));
        insertWindow()->close();
        QVERIFY(open());
        pick(pageSwitch(), ground);
        QCOMPARE(layerBox()->currentText(), QStringLiteral("Stage"));
    }

    // ---- Closing.

    void closingLeavesNoAppliedStateSnapshotOrPreview_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel of the flown page") << "cancel";
        QTest::newRow("the title bar's close") << "close";
        QTest::newRow("cancel of a hosted page") << "page cancel";
    }
    void closingLeavesNoAppliedStateSnapshotOrPreview()
    {
        QFETCH(QString, how);
        hostDoubles();
        setMode(0);
        QVERIFY(open());
        QelFlownLSInsert::isAppliedButtonClicked = true;
        for (auto &page : doubles.pages) {
            for (auto &flag : page.second->applied)
                flag.second = true;
        }
        doubles.Take();
        if (how == QLatin1String("cancel"))
            QTest::mouseClick(part<QPushButton>("cancelFlown"), Qt::LeftButton);
        else if (how == QLatin1String("close"))
            insertWindow()->close();
        else
            insertWindow()->CancelOtherLS();
        QVERIFY(!insertWindow()->isVisible());
        QVERIFY(!QelFlownLSInsert::isAppliedButtonClicked);
        for (auto &page : doubles.pages) {
            for (auto &flag : page.second->applied)
                QVERIFY2(!flag.second, qPrintable(flag.first));
        }
        const QStringList log = doubles.Take();
        const QStringList drops{"groundStacked:drop snapshot", "gradient:drop snapshot", "pointSource:drop snapshot",
                                "nPointSource:drop snapshot", "individual:drop snapshot", "kol:drop snapshot"};
        const QStringList previews{"groundStacked:clear preview", "pointSource:clear preview",
                                   "nPointSource:clear preview", "individual:clear preview", "gradient:clear preview",
                                   "kol:clear preview"};
        QStringList once = drops + previews;
        // A hosted page's cancel drops everything and then closes, which
        // drops it again.
        if (how == QLatin1String("page cancel"))
            once += drops + previews;
        QCOMPARE(FlownPagesOnly(log, {"groundStacked:", "gradient:", "pointSource:", "nPointSource:", "individual:",
                                      "kol:"}),
                 once);
        // The window lives on for the next opening.
        QVERIFY(open());
    }

    // An opening clears the applied states and drops the pages' snapshots
    // before anything else.
    void openingClearsTheAppliedStates()
    {
        hostDoubles();
        setMode(0);
        QelFlownLSInsert::isAppliedButtonClicked = true;
        doubles[QelHostedPage::KOL]->applied[QStringLiteral("KOL Loudspeaker System")] = true;
        doubles.Take();
        QVERIFY(open());
        QVERIFY(!QelFlownLSInsert::isAppliedButtonClicked);
        QVERIFY(!doubles[QelHostedPage::KOL]->applied[QStringLiteral("KOL Loudspeaker System")]);
        const QStringList log = doubles.Take();
        QCOMPARE(log.value(0), QStringLiteral("groundStacked:drop snapshot"));
        QCOMPARE(FlownPagesOnly(log, {"kol:drop"}), QStringList{"kol:drop snapshot"});
        QCOMPARE(FlownPagesOnly(log, {"kol:clear"}), QStringList());
    }

    // ---- Relays and name edits.

    // Each relay re-emits its arguments unchanged under the window's signal,
    // pointers as the same objects.
    void relaysPassTheirArgumentsOn()
    {
        qRegisterMetaType<std::string>();
        qRegisterMetaType<QEL_INVENTORY_TYPE>();
        // A window of its own: the main window's receivers would take the
        // stand-in pointers for records.
        QelFlownLSInsert own;
        QelFlownLSInsert *w = &own;
        QObject listener;
        int pointerTarget = 0;
        auto *ground = reinterpret_cast<QelGroundLoudSpeakerArray *>(&pointerTarget);
        auto *point = reinterpret_cast<QelPointSourceLoudSpeakerArray *>(&pointerTarget);
        auto *nPoint = reinterpret_cast<QelNPointSourceLoudSpeakerArray *>(&pointerTarget);
        auto *system = reinterpret_cast<QelSystemLoudSpeakerArray *>(&pointerTarget);
        QStringList heard;
        const auto hear = [&heard](const QString &what) { heard << what; };
        const auto inserted = [&](const char *name) {
            return [&, name](QString n, QString t, bool v, QEL_INVENTORY_TYPE k) {
                hear(QStringLiteral("%1 %2 %3 %4 %5").arg(QLatin1String(name), n, t).arg(v).arg(int(k)));
            };
        };
        connect(w, &QelFlownLSInsert::groundLoudspeakerInserted, &listener, inserted("ground"));
        connect(w, &QelFlownLSInsert::gradientLoudspeakerInserted, &listener, inserted("gradient"));
        connect(w, &QelFlownLSInsert::pointSourceLoudspeakerInserted, &listener, inserted("point"));
        connect(w, &QelFlownLSInsert::nPointSourceLoudspeakerInserted, &listener, inserted("npoint"));
        connect(w, &QelFlownLSInsert::individualLoudspeakerInserted, &listener, inserted("individual"));
        connect(w, &QelFlownLSInsert::kolLoudspeakerInserted, &listener, inserted("kol"));
        connect(w, &QelFlownLSInsert::individualLoudspeakerApply, &listener,
                [&](QString a, QString b) { hear("apply " + a + "|" + b); });
        connect(w, &QelFlownLSInsert::insertKOLSignalProcessor, &listener,
                [&](QString a, QString b) { hear("processor " + a + "|" + b); });
        connect(w, &QelFlownLSInsert::ObjectLayerChanged, &listener,
                [&](std::string layer) { hear("layer " + QString::fromStdString(layer)); });
        connect(w, &QelFlownLSInsert::loudspeakerUpdatedFromObjSettingsGS, &listener,
                [&](QelGroundLoudSpeakerArray *a) { hear(a == ground ? "updated GS same" : "updated GS other"); });
        connect(w, &QelFlownLSInsert::loudspeakerUpdatedFromObjSettingsPS, &listener,
                [&](QelPointSourceLoudSpeakerArray *a) { hear(a == point ? "updated PS same" : "updated PS other"); });
        connect(w, &QelFlownLSInsert::loudspeakerUpdatedFromObjSettingsNPS, &listener,
                [&](QelNPointSourceLoudSpeakerArray *a) { hear(a == nPoint ? "updated NPS same" : "updated NPS other"); });
        connect(w, &QelFlownLSInsert::UpdateApplySettings, &listener,
                [&](const bool &clear) { hear(clear ? "apply settings true" : "apply settings false"); });
        connect(w, &QelFlownLSInsert::modelsChangedUpdate, &listener,
                [&](QelSystemLoudSpeakerArray *a) { hear(a == system ? "models same" : "models other"); });
        connect(w, &QelFlownLSInsert::ElectricalConsumptionValueChanged, &listener,
                [&](int index) { hear(QStringLiteral("consumption %1").arg(index)); });
        connect(w, &QelFlownLSInsert::FlownNameChanged, &listener,
                [&](QString a, QString b) { hear("renamed " + a + "|" + b); });
        connect(w, &QelFlownLSInsert::modelsChangedUpdateKol, &listener,
                [&](QString a, QString b) { hear("kol models " + a + "|" + b); });
        connect(w, &QelFlownLSInsert::DelayCheckBoxClicked, &listener,
                [&](bool s, double d, QString p, QString o, QString np, QString no) {
                    hear(QStringLiteral("delay %1 %2 %3|%4|%5|%6").arg(s).arg(d).arg(p, o, np, no));
                });
        // Nothing reaches the window's own layer signal from the pages.
        QSignalSpy ownLayer(w, &QelFlownLSInsert::LoudspeakerLayerChanged);

        const QEL_INVENTORY_TYPE kind = QEL_INVENTORY_TYPE(4);
        w->OnGroundStackInserted("G", "T", true, kind);
        w->OnGradientInserted("Gr", "T", false, kind);
        w->OnPointSourceInserted("P", "T", true, kind);
        w->OnNPointSourceInserted("N", "T", true, kind);
        w->OnIndividualInserted("I", "T", true, kind);
        w->OnKolInserted("K", "T", true, kind);
        w->OnIndividualApply("U", "S");
        w->onInsertKOLSignalProcessor("KOL 32", "Column 1");
        w->OnLoudspeakerLayerChanged("Stage");
        w->LoudspeakerUpdatedFromObjSettingsGS(ground);
        w->LoudspeakerUpdatedFromObjSettingsPS(point);
        w->LoudspeakerUpdatedFromObjSettingsNPS(nPoint);
        w->UpdateApplySettingsGS();
        w->UpdateApplySettingsPS();
        w->UpdateApplySettingsNPS();
        w->UpdateIndivObjSettings();
        w->ModelsChangedUpdateGS(system);
        w->ModelsChangedUpdatePS(system);
        w->ModelsChangedUpdateNPS(system);
        w->ElectricalConsumptionValueChangedFromInsert(2);
        w->GroundStackSpeakerNameChanged("a", "b");
        w->GradientSpeakerNameChanged("c", "d");
        w->IndividualSpeakerNameChanged("e", "f");
        w->PointSourceSpeakerNameChanged("g", "h");
        w->KolModelsChangedUpdate("M2", "M1");
        w->DelayCheckBoxClickedGradient(true, 1.5, "P1", "Out 1", "P2", "Out 2");
        QCOMPARE(heard, (QStringList{"ground G T 1 4", "gradient Gr T 0 4", "point P T 1 4", "npoint N T 1 4",
                                     "individual I T 1 4", "kol K T 1 4", "apply U|S", "processor KOL 32|Column 1",
                                     "layer Stage", "updated GS same", "updated PS same", "updated NPS same",
                                     "apply settings true", "apply settings true", "apply settings true",
                                     "apply settings true", "models same", "models same", "models same",
                                     "consumption 2", "renamed a|b", "renamed c|d", "renamed e|f", "renamed g|h",
                                     "kol models M2|M1", "delay 1 1.5 P1|Out 1|P2|Out 2"}));
        QCOMPARE(ownLayer.count(), 0);
        // The flown page's own layer move is relayed the same way, once.
        heard.clear();
        emit w->LoudspeakerLayerChanged("Balcony");
        QCOMPARE(heard, QStringList{"layer Balcony"});
    }

    // Showing the window recalculates the ground-stacked, point-source,
    // individual and column-array pages, in this order, and shows the
    // current page again.
    void showingRecalculatesThePages()
    {
        hostDoubles();
        setMode(0);
        doubles.Take();
        QVERIFY(open());
        QCOMPARE(doubles.Take().filter(QStringLiteral(":rig")),
                 (QStringList{"groundStacked:rig", "pointSource:rig", "individual:rig", "kol:rig"}));
        QCOMPARE(shownPage(), QStringLiteral("flown"));
        insertWindow()->close();
        pageSwitch()->setCurrentText(QStringLiteral("Gradient Flown Subwoofer Array"));
        doubles.Take();
        QVERIFY(open());
        // The refill, the opening and the showing each show the gradient page.
        QCOMPARE(doubles.Take().filter(QStringLiteral(":rig")),
                 (QStringList{"gradient:rig", "gradient:rig", "groundStacked:rig", "pointSource:rig", "individual:rig",
                              "kol:rig", "gradient:rig"}));
        QCOMPARE(shownPage(), QStringLiteral("gradient"));
    }

    // The 24 signals, in their order, with their parameter types.
    void signalsInOrder()
    {
        const QStringList expected{
            "FlownInserted(QString,QString,bool,QEL_INVENTORY_TYPE)",
            "groundLoudspeakerInserted(QString,QString,bool,QEL_INVENTORY_TYPE)",
            "gradientLoudspeakerInserted(QString,QString,bool,QEL_INVENTORY_TYPE)",
            "pointSourceLoudspeakerInserted(QString,QString,bool,QEL_INVENTORY_TYPE)",
            "nPointSourceLoudspeakerInserted(QString,QString,bool,QEL_INVENTORY_TYPE)",
            "individualLoudspeakerInserted(QString,QString,bool,QEL_INVENTORY_TYPE)",
            "insertKOLSignalProcessor(QString,QString)",
            "kolLoudspeakerInserted(QString,QString,bool,QEL_INVENTORY_TYPE)",
            "updateLStransform(QString)",
            "speakerCountUpdated(QelSystemLoudSpeakerArray*,double,double)",
            "loudspeakerUpdatedFromObjSettings(QelFlownLoudSpeakerArray*)",
            "loudspeakerUpdatedFromObjSettingsPS(QelPointSourceLoudSpeakerArray*)",
            "loudspeakerUpdatedFromObjSettingsNPS(QelNPointSourceLoudSpeakerArray*)",
            "loudspeakerUpdatedFromObjSettingsGS(QelGroundLoudSpeakerArray*)",
            "UpdateApplySettings(bool)",
            "modelsChangedUpdate(QelSystemLoudSpeakerArray*)",
            "ElectricalConsumptionValueChanged(int)",
            "LoudspeakerLayerChanged(std::string)",
            "ObjectLayerChanged(std::string)",
            "UpdateLSName(QString)",
            "FlownNameChanged(QString,QString)",
            "DelayCheckBoxClicked(bool,double,QString,QString,QString,QString)",
            "modelsChangedUpdateKol(QString,QString)",
            "individualLoudspeakerApply(QString,QString)"};
        const QMetaObject *meta = &QelFlownLSInsert::staticMetaObject;
        QStringList own;
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                own << QString::fromLatin1(meta->method(i).methodSignature());
        }
        QCOMPARE(own, expected);
    }

    // A hosted page's name edit shows in the shared field and goes onto
    // that page's widget.
    void nameEditsReachTheSharedFieldAndThePage_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("ground-stacked") << int(QelHostedPage::GroundStacked);
        QTest::newRow("gradient") << int(QelHostedPage::Gradient);
        QTest::newRow("point source") << int(QelHostedPage::PointSource);
        QTest::newRow("N-point source") << int(QelHostedPage::NPointSource);
        QTest::newRow("individual") << int(QelHostedPage::Individual);
        QTest::newRow("column array") << int(QelHostedPage::KOL);
    }
    void nameEditsReachTheSharedFieldAndThePage()
    {
        QFETCH(int, page);
        hostDoubles();
        QelFlownLSInsert *w = insertWindow();
        const std::map<QelHostedPage, std::function<void(QString)>> renamers{
            {QelHostedPage::GroundStacked, [w](QString v) { w->GroundStackNameChanged(v); }},
            {QelHostedPage::Gradient, [w](QString v) { w->GradientNameChanged(v); }},
            {QelHostedPage::PointSource, [w](QString v) { w->PointSourceNameChanged(v); }},
            {QelHostedPage::NPointSource, [w](QString v) { w->NPointSourceNameChanged(v); }},
            {QelHostedPage::Individual, [w](QString v) { w->IndividualNameChanged(v); }},
            {QelHostedPage::KOL, [w](QString v) { w->KolNameChanged(v); }}};
        renamers.at(QelHostedPage(page))(QStringLiteral("Renamed 7"));
        QCOMPARE(nameField()->text(), QStringLiteral("Renamed 7"));
        for (const auto &other : doubles.pages) {
            const QString carried = other.second->content->property("InsertObjectName").toString();
            QCOMPARE(carried, other.first == QelHostedPage(page) ? QStringLiteral("Renamed 7") : QString());
        }
    }

    // ---- Reference positions.

    // A point in metres reaches every page in the display unit, flown page
    // first, each field reacting as to an edit; the caller's point is
    // converted in place. Zeroing reaches the same fields.
    void pointReachesEveryPage()
    {
        hostDoubles();
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 0);
        double point[3] = {2.0, 3.0, 0.5};
        doubles.Take();
        insertWindow()->SetMousePosition(point);
        QCOMPARE(point[0], 2000.0);
        QCOMPARE(point[1], 3000.0);
        QCOMPARE(point[2], 500.0);
        for (const char *name : {"xRefPos", "yRefPos", "zRefPos"}) {
            auto *field = part<QelCustomDoubleSpinBox>(name);
            QVERIFY(field->value() > 0.0);
        }
        QCOMPARE(part<QelCustomDoubleSpinBox>("xRefPos")->value(), 2000.0);
        QCOMPARE(part<QelCustomDoubleSpinBox>("yRefPos")->value(), 3000.0);
        QCOMPARE(part<QelCustomDoubleSpinBox>("zRefPos")->value(), 500.0);
        QStringList expected;
        for (const char *page : {"groundStacked", "pointSource", "nPointSource", "gradient", "individual", "kol"}) {
            expected << QStringLiteral("%1:field0=2000").arg(page) << QStringLiteral("%1:field1=3000").arg(page)
                     << QStringLiteral("%1:field2=500").arg(page);
        }
        QCOMPARE(doubles.Take(), expected);
        insertWindow()->SetPositionToZero();
        expected.clear();
        for (const char *page : {"groundStacked", "pointSource", "nPointSource", "gradient", "individual", "kol"}) {
            for (int axis = 0; axis < 3; ++axis)
                expected << QStringLiteral("%1:field%2=0").arg(page).arg(axis);
        }
        QCOMPARE(doubles.Take(), expected);
        for (const char *name : {"xRefPos", "yRefPos", "zRefPos"})
            QCOMPARE(part<QelCustomDoubleSpinBox>(name)->value(), 0.0);
    }
};

QTEST_MAIN(TestFlownInsertPages)
#include "tst_flown_insert_pages.moc"
