// The main window's designer forms set up as the main window sets them up
// (MainWindowForms.h): every object the forms promise with its class, the
// sizes and policies that shape the window, texts with their blanks, menus
// and actions, icons that resolve to the pictures named, slots connected by
// name exactly once, texts re-applied without side effects, and the pages
// surviving the carriers.
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindowForms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <memory>

namespace {

const int unlimited = QWIDGETSIZE_MAX;

// Object names per class, as the forms name them.
struct ClassNames
{
    const char *className;
    const char *names;
};

const ClassNames expressTable[] = {
    {"QWidget", "centralwidget LoudspeakerWidget widget_78 widget_79 widget_80 widget_81 widget_82 widget_83 widget_84 "
                "widget_119 widget_87 processorWidget widget_121 widget_109 microphoneWidget widget_101 widget_103 "
                "widget_105"},
    {"QGridLayout", "gridLayout_85 gridLayout_86 gridLayout_87 gridLayout_88 gridLayout_89 gridLayout_90 gridLayout_91 "
                    "gridLayout_92 gridLayout_95 gridLayout_107 gridLayout_117 gridLayout_108 gridLayout_109 "
                    "gridLayout_111 gridLayout_113"},
    {"QVBoxLayout", "verticalLayout_10 verticalLayout_12 verticalLayout_13"},
    {"QHBoxLayout", "horizontalLayout_100 horizontalLayout_101 horizontalLayout_102 horizontalLayout_103 "
                    "horizontalLayout_104 horizontalLayout_105 horizontalLayout_106 horizontalLayout_107 "
                    "horizontalLayout_108 horizontalLayout_109 horizontalLayout_110 horizontalLayout_111 "
                    "horizontalLayout_112 horizontalLayout_126 horizontalLayout_128 horizontalLayout_129 "
                    "horizontalLayout_130 horizontalLayout_132 horizontalLayout_133 horizontalLayout_135 "
                    "horizontalLayout_136"},
    {"QLabel", "label_90 LSType label_91 label_92 label_93 label_94 label_95 label_96 label_97 label_98 label_99 "
               "label_114 label_116 label_118 label_120 label_122"},
    {"QelCustomDoubleSpinBox", "XPos YZRot YPos XZRot ZPos XYRot x_val_Mic y_val_Mic z_val_Mic"},
    {"QPushButton", "centerLinesToggle LSAdvancedSettingsButton processorAdvancedSettingsButton"},
    {"QTableWidget", "splayTable processorTableWidget"},
};

const ClassNames sideBarTable[] = {
    {"QWidget", "centralwidget viewportWidget toolsWidget primitivesWidget modifiersWidget layersWidget propertiesWidget"},
    {"QVBoxLayout", "verticalLayout verticalLayout_2"},
    {"QGridLayout", "gridLayout gridLayout_2 gridLayout_4 gridLayout_3"},
    {"QHBoxLayout", "horizontalLayout"},
    {"QPushButton", "isoBtn topBtn frontBtn sideBtn gridViewBtn createViewBtn arrowBtn palmBtn orbitBtn distanceBtn "
                    "moveBtn rotateBtn alignBtn mirrorBtn zoomIn zoomOutBtn zoomToExtentBtn arrayBtn "
                    "cuboidPrimitiveBtn cylinderPrimitiveBtn trapezoidBtn halfOctagonBtn rectangleBtn ellipseBtn "
                    "freeDraw extrudeBtn unionBtn trimBtn intersectBtn offsetBtn subtractBtn layersAddBtn "
                    "layersDeleteBtn"},
    {"QelTreeWidget", "treeWidget"},
};

const ClassNames previewTable[] = {
    {"QWidget", "widget widget_row1 widget_row2"},
    {"QHBoxLayout", "horizontalLayout_3 horizontalLayout horizontalLayout_2"},
    {"QVBoxLayout", "verticalLayout verticalLayout_2 verticalLayout_6 previewLayout_1 previewLayout_2 verticalLayout_3 "
                    "verticalLayout_7 previewLayout_3 previewLayout_4"},
    {"QLabel", "previewLabel_1 previewLabel_2 previewLabel_3 previewLabel_4"},
};

const ClassNames mainTable[] = {
    {"QWidget", "centralwidget widget_2 tab invWidget GeometryGroup geo_widget SignalProcessorGroup signal_widget "
                "LoudspeakerGroup loud_widget MicrophoneGroup mic_widget MicrophonesCheckBoxes widget tab_2 "
                "blankwidget statusBarWidget rightWidget"},
    {"QHBoxLayout", "horizontalLayout horizontalLayout_5 horizontalLayout_10 horizontalLayout_14 horizontalLayout_12 "
                    "horizontalLayout_13 horizontalLayout_23 horizontalLayout_11 horizontalLayout_3 "
                    "horizontalLayout_2"},
    {"QTabWidget", "InventoryExpressTab"},
    {"QGridLayout", "gridLayout_5 gridLayout_10 gridLayout_9 gridLayout_7 gridLayout_8 gridLayout gridLayout_3 "
                    "gridLayout_13"},
    {"QPushButton", "viewAllBtn geometryBtn signalBtn loudspeakerBtn micBtn geoPB signalPB loudspeakerPB microphonePB "
                    "expressSettingsRename pushButton_3 pushButton_4 leftSliderButton rightSliderButton"},
    {"QVBoxLayout", "verticalLayout_18 verticalLayout_17 verticalLayout_13 verticalLayout_14 verticalLayout_16 "
                    "verticalLayout_11 verticalLayout_12 verticalLayout_5 verticalLayout_9 verticalLayout_8 "
                    "verticalLayout_15 verticalLayout_10 verticalLayout_6 verticalLayout verticalLayout_2 "
                    "verticalLayoutESSpeakers verticalLayout_7 centreLayout centralWorkSpaceLayout statusBarLayout_2 "
                    "statusBarLayout verticalLayout_3"},
    {"QTableWidget", "GeometryTable SignalProcessorTable LoudSpeakerTable microPhonesTableWidget"},
    {"QelCustomComboBox", "comboBoxSwitch"},
    {"QelDetachableTabWidget", "toolsWidget PrimModWidget propLayerWidget ViewPortsWidget"},
    {"QMenuBar", "menubar"},
    {"QMenu", "menuFile menu_Open_Recent menu_Open_Template menu_Import menu_Export menuEdit menuView "
              "menuExport_Overlay menuInsert menuTools menuModifiers menuProject menuHelp"},
    {"QToolBar", "mainToolBar"},
};

// One line per menu entry: object name and text, then shortcut and check
// state where there are any; "-" for a separator, "menu:" and the object name
// for a sub-menu.
QStringList EntriesMainWindowForms(const QMenu *menu)
{
    QStringList lines;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator()) {
            lines << QStringLiteral("-");
        } else if (action->menu()) {
            lines << QStringLiteral("menu:") + action->menu()->objectName() + QLatin1Char('|') + action->menu()->title();
        } else {
            QString line = action->objectName() + QLatin1Char('|') + action->text();
            if (!action->shortcut().isEmpty())
                line += QLatin1Char('|') + action->shortcut().toString();
            if (action->isCheckable())
                line += action->isChecked() ? QStringLiteral("|on") : QStringLiteral("|off");
            lines << line;
        }
    }
    return lines;
}

QStringList HeaderTexts(const QTableWidget *table)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts << table->horizontalHeaderItem(column)->text();
    return texts;
}

QImage Picture(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage IconPicture(const QIcon &icon, const QSize &size, QIcon::Mode mode, QIcon::State state = QIcon::Off)
{
    return icon.pixmap(size, mode, state).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

struct Snapshot
{
    QHash<QString, QRect> geometry;
    QHash<QString, bool> checked;
    QHash<QString, bool> enabled;
    QHash<QString, QString> texts;
};

Snapshot Take(QWidget *window)
{
    Snapshot snapshot;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        const QString key = widget->objectName() + QLatin1Char('@') + QString::number(quintptr(widget));
        snapshot.geometry.insert(key, widget->geometry());
        snapshot.enabled.insert(key, widget->isEnabled());
        if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            snapshot.checked.insert(key, button->isChecked());
            snapshot.texts.insert(key, button->text() + button->toolTip() + button->accessibleName());
        }
    }
    for (QAction *action : window->findChildren<QAction *>()) {
        const QString key = action->objectName() + QLatin1Char('@') + QString::number(quintptr(action));
        snapshot.checked.insert(key, action->isChecked());
        snapshot.texts.insert(key, action->text() + action->shortcut().toString() + action->toolTip());
    }
    return snapshot;
}

} // namespace

class TestMainWindowForms : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void objectsAndClasses_data();
    void objectsAndClasses();
    void pagesOutliveTheirCarriers();
    void windowAndColumns();
    void widgetSizes_data();
    void widgetSizes();
    void layoutsAsGiven_data();
    void layoutsAsGiven();
    void inventoryTables_data();
    void inventoryTables();
    void buttonTextsAndNames_data();
    void buttonTextsAndNames();
    void menus_data();
    void menus();
    void menuBarAndToolBar();
    void shortcutsWithoutCheckMarks();
    void everyPictureResolves();
    void buttonIcons_data();
    void buttonIcons();
    void sideBarDetails();
    void expressSettingsDetails();
    void spinBoxes_data();
    void spinBoxes();
    void previewRows();
    void slotsConnectedByNameOnce();
    void retranslateChangesTextsOnly();
    void looks();

private:
    // The objects of the form a data row names: "main", "side bar",
    // "express" or "preview".
    const FormObjects &ObjectsOf(const QString &form) const;

    std::unique_ptr<MainWindowForms> forms;
    QStringList warnings;
};

namespace {
QStringList *collectedWarnings = nullptr;
QtMessageHandler previousHandlerMainWindowForms = nullptr;
void CollectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && collectedWarnings)
        *collectedWarnings << message;
    previousHandlerMainWindowForms(type, context, message);
}
} // namespace

const FormObjects &TestMainWindowForms::ObjectsOf(const QString &form) const
{
    if (form == QLatin1String("main"))
        return forms->mainObjects;
    if (form == QLatin1String("side bar"))
        return forms->sideBarObjects;
    if (form == QLatin1String("express"))
        return forms->expressObjects;
    return forms->previewObjects;
}

void TestMainWindowForms::initTestCase()
{
    QFile styleSheet(QStringLiteral(":/QSS/MacStylesheet.qss"));
    QVERIFY(styleSheet.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(styleSheet.readAll()));

    collectedWarnings = &warnings;
    previousHandlerMainWindowForms = qInstallMessageHandler(CollectWarnings);
    forms.reset(new MainWindowForms);
    forms->host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&forms->host));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    qInstallMessageHandler(previousHandlerMainWindowForms);
    collectedWarnings = nullptr;
    // No form makes a connection that fails. (The express form's call does
    // name the host's slots that only later forms' widgets would match.)
    for (const QString &warning : qAsConst(warnings))
        QVERIFY2(!warning.contains(QLatin1String("QObject::connect")), qPrintable(warning));
}

void TestMainWindowForms::cleanupTestCase()
{
    forms.reset();
}

void TestMainWindowForms::objectsAndClasses_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    const QList<QPair<const ClassNames *, int>> tables{{expressTable, int(std::size(expressTable))},
                                                      {sideBarTable, int(std::size(sideBarTable))},
                                                      {previewTable, int(std::size(previewTable))},
                                                      {mainTable, int(std::size(mainTable))}};
    const char *const formNames[] = {"express", "side bar", "preview", "main"};
    for (int form = 0; form < tables.size(); ++form) {
        for (int row = 0; row < tables.at(form).second; ++row) {
            const ClassNames &entry = tables.at(form).first[row];
            for (const QString &name : QString::fromLatin1(entry.names).split(QLatin1Char(' '))) {
                QTest::addRow("%s %s", formNames[form], qPrintable(name))
                    << QString::fromLatin1(formNames[form]) << name << QString::fromLatin1(entry.className);
            }
        }
    }
}

void TestMainWindowForms::objectsAndClasses()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QString, className);
    const QList<FormObject> found = ObjectsOf(form).value(name);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().className, className);
}

void TestMainWindowForms::pagesOutliveTheirCarriers()
{
    // The carriers went at the first turn of the loop, the pages they held did not.
    QVERIFY(!forms->expressCarrier);
    QVERIFY(!forms->sideBarCarrier);
    QCOMPARE(forms->host.centralWidget(), forms->main.centralwidget);
    const Ui::QelHomePageSideBarWidget &side = forms->sideBar;
    const Ui::QelHomePage &main = forms->main;
    const QList<QPair<QelDetachableTabWidget *, QList<QWidget *>>> containers{
        {main.toolsWidget, {side.toolsWidget}},
        {main.PrimModWidget, {side.primitivesWidget, side.modifiersWidget}},
        {main.propLayerWidget, {side.propertiesWidget, side.layersWidget}},
        {main.ViewPortsWidget, {side.viewportWidget}}};
    for (const auto &container : containers) {
        QCOMPARE(container.first->dockedWidgets(), container.second);
        for (QWidget *page : container.second)
            QCOMPARE(page->parentWidget(), container.first);
        QVERIFY(container.first->isVisible());
    }
    QCOMPARE(side.treeWidget->parentWidget(), side.layersWidget);
    // Two containers named toolsWidget, told apart by their forms.
    QVERIFY(side.toolsWidget != main.toolsWidget);
    QCOMPARE(side.arrowBtn->window(), &forms->host);

    for (QWidget *page : {forms->express.processorWidget, forms->express.LoudspeakerWidget,
                          forms->express.microphoneWidget}) {
        QCOMPARE(page->parentWidget(), main.tab_2);
        QVERIFY(page->isHidden());
    }
    QCOMPARE(main.verticalLayoutESSpeakers->indexOf(forms->express.processorWidget), 1);
    QCOMPARE(main.verticalLayoutESSpeakers->indexOf(forms->express.microphoneWidget), 3);
    QCOMPARE(forms->preview.widget_row1->parentWidget(), &forms->exportDialog);
    QCOMPARE(forms->exportUpperRow->indexOf(forms->preview.widget_row1), 0);
    QCOMPARE(forms->exportLowerRow->indexOf(forms->preview.widget_row2), 0);
    // The rows left an empty child behind.
    QCOMPARE(forms->preview.widget->parentWidget(), &forms->host);
    QCOMPARE(forms->preview.verticalLayout->count(), 0);
    // The express form named the window, and nothing renamed it after.
    QCOMPARE(forms->host.accessibleName(), QStringLiteral("expressSettingsBackground"));
    QCOMPARE(forms->host.objectName(), QStringLiteral("QelExpressSettings"));
    QCOMPARE(forms->host.windowTitle(), QStringLiteral("MainWindow"));
}

void TestMainWindowForms::windowAndColumns()
{
    FormHost &host = forms->host;
    const Ui::QelHomePage &main = forms->main;
    QCOMPARE(host.size(), QSize(1366, 768));
    QCOMPARE(host.minimumSize(), QSize(1366, 768));
    QCOMPARE(host.sizePolicy().horizontalStretch(), 1);
    QCOMPARE(host.sizePolicy().verticalStretch(), 1);
    QCOMPARE(main.centralwidget->minimumSize(), QSize(965, 650));
    QCOMPARE(main.horizontalLayout->stretch(2), 1);

    // The window cannot be made smaller.
    host.resize(1000, 600);
    QCoreApplication::processEvents();
    QCOMPARE(host.size(), QSize(1366, 768));

    // Extra width goes to the middle column only.
    const int middleBefore = main.centreLayout->geometry().width();
    host.resize(1666, 868);
    QTRY_COMPARE(host.width(), 1666);
    QTRY_COMPARE(main.centreLayout->geometry().width(), middleBefore + 300);
    QCOMPARE(main.InventoryExpressTab->width(), 221);
    QCOMPARE(main.leftSliderButton->width(), 14);
    QCOMPARE(main.rightSliderButton->width(), 14);
    host.resize(1366, 768);
    QTRY_COMPARE(host.width(), 1366);
    QCOMPARE(main.InventoryExpressTab->width(), 221);
    QCOMPARE(main.statusBarWidget->height(), 25);
    QCOMPARE(main.InventoryExpressTab->currentIndex(), 0);
    QCOMPARE(main.InventoryExpressTab->currentWidget(), main.tab);
    QVERIFY(!main.signalPB->isDefault());
}

void TestMainWindowForms::widgetSizes_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<int>("horizontal"); // size policies
    QTest::addColumn<int>("vertical");

    const int keep = -1;
    auto row = [](const char *form, const char *name, QSize minimum, QSize maximum, int h = -1, int v = -1) {
        QTest::addRow("%s %s", form, name) << QString::fromLatin1(form) << QString::fromLatin1(name) << minimum
                                           << maximum << h << v;
    };
    using P = QSizePolicy;
    row("main", "InventoryExpressTab", {221, 0}, {221, unlimited}, P::Preferred, P::Preferred);
    row("main", "leftSliderButton", {14, 0}, {14, unlimited}, P::Minimum, P::MinimumExpanding);
    row("main", "rightSliderButton", {14, 0}, {14, unlimited}, P::Minimum, P::MinimumExpanding);
    row("main", "centralwidget", {965, 650}, {unlimited, unlimited}, P::MinimumExpanding, P::Minimum);
    row("main", "menubar", {0, 30}, {unlimited, 30});
    row("main", "mainToolBar", {0, 0}, {unlimited, 38}, P::MinimumExpanding, P::Fixed);
    for (const char *name : {"geoPB", "signalPB", "loudspeakerPB", "microphonePB"})
        row("main", name, {213, 27}, {213, 27});
    row("main", "viewAllBtn", {73, 27}, {73, 27}, P::Fixed, P::Fixed);
    for (const char *name : {"geometryBtn", "signalBtn", "loudspeakerBtn", "micBtn"})
        row("main", name, {34, 27}, {34, 27});
    row("main", "geo_widget", {213, 108}, {213, unlimited}, P::Expanding, P::Expanding);
    row("main", "signal_widget", {213, 78}, {213, unlimited}, P::MinimumExpanding, P::MinimumExpanding);
    row("main", "loud_widget", {213, 104}, {unlimited, unlimited}, P::Minimum, P::Minimum);
    row("main", "mic_widget", {0, 82}, {unlimited, unlimited}, P::Fixed, P::Expanding);
    row("main", "MicrophonesCheckBoxes", {213, 82}, {unlimited, unlimited}, P::Fixed, P::Expanding);
    row("main", "widget", {213, 82}, {unlimited, unlimited}, P::Fixed, P::Expanding);
    row("main", "GeometryTable", {213, 108}, {unlimited, unlimited}, P::Expanding, P::Expanding);
    row("main", "SignalProcessorTable", {213, 78}, {unlimited, unlimited});
    row("main", "LoudSpeakerTable", {213, 81}, {unlimited, unlimited}, P::MinimumExpanding, P::MinimumExpanding);
    row("main", "microPhonesTableWidget", {213, 81}, {213, unlimited});
    row("main", "comboBoxSwitch", {143, 28}, {unlimited, 28});
    row("main", "expressSettingsRename", {0, 28}, {unlimited, 28});
    row("main", "blankwidget", {225, 0}, {225, unlimited});
    row("main", "statusBarWidget", {0, 25}, {unlimited, 25});
    row("main", "propLayerWidget", {0, 0}, {unlimited, unlimited}, P::Preferred, P::Expanding);
    row("main", "invWidget", {0, 0}, {unlimited, unlimited}, P::Expanding, P::Expanding);

    for (const char *name : {"isoBtn", "topBtn", "frontBtn", "sideBtn", "gridViewBtn", "createViewBtn", "extrudeBtn",
                             "unionBtn", "trimBtn", "intersectBtn", "offsetBtn", "subtractBtn"})
        row("side bar", name, {72, 22}, {unlimited, unlimited});
    row("side bar", "arrowBtn", {26, 26}, {26, 26}, P::Fixed, P::Fixed);
    for (const char *name : {"palmBtn", "orbitBtn", "distanceBtn", "moveBtn", "rotateBtn", "alignBtn", "mirrorBtn",
                             "zoomIn", "zoomOutBtn", "zoomToExtentBtn", "arrayBtn", "cuboidPrimitiveBtn",
                             "cylinderPrimitiveBtn", "trapezoidBtn", "halfOctagonBtn", "rectangleBtn", "ellipseBtn",
                             "freeDraw"})
        row("side bar", name, {26, 26}, {26, 26});
    row("side bar", "layersWidget", {158, 0}, {158, unlimited}, P::Fixed, P::Preferred);
    row("side bar", "propertiesWidget", {158, 0}, {158, unlimited}, P::Fixed, P::Expanding);
    row("side bar", "treeWidget", {150, 0}, {150, unlimited}, P::Fixed, P::Expanding);
    row("side bar", "layersAddBtn", {72, 22}, {68, 20});
    row("side bar", "layersDeleteBtn", {72, 22}, {68, 20});

    for (const char *name : {"LoudspeakerWidget", "processorWidget", "microphoneWidget"})
        row("express", name, {221, 600}, {221, unlimited});
    row("express", "label_90", {0, 35}, {37, 35});
    row("express", "LSType", {0, 35}, {unlimited, 35});
    row("express", "label_91", {107, 27}, {107, 27});
    row("express", "label_92", {106, 27}, {106, 27});
    row("express", "widget_78", {107, 27}, {107, 27});
    row("express", "widget_79", {106, 27}, {106, 27});
    for (const char *name : {"widget_80", "widget_82", "widget_101", "widget_103", "widget_105"})
        row("express", name, {107, 27}, {unlimited, 27});
    for (const char *name : {"widget_81", "widget_83"})
        row("express", name, {106, 27}, {unlimited, 27});
    row("express", "label_99", {71, 27}, {unlimited, 27});
    row("express", "widget_84", {71, 70}, {unlimited, 70});
    row("express", "centerLinesToggle", {60, 28}, {60, 28});
    row("express", "splayTable", {213, 0}, {213, unlimited}, P::MinimumExpanding, P::Expanding);
    row("express", "widget_119", {213, 1}, {213, 1});
    row("express", "widget_87", {213, 0}, {213, 0});
    row("express", "LSAdvancedSettingsButton", {0, 27}, {0, 0});
    row("express", "label_114", {213, 25}, {213, unlimited});
    row("express", "processorTableWidget", {213, 0}, {213, unlimited});
    row("express", "widget_121", {213, 1}, {213, unlimited}, P::Preferred, P::Preferred);
    row("express", "widget_109", {213, 0}, {213, 0});
    row("express", "processorAdvancedSettingsButton", {200, 0}, {200, 0});
    row("express", "label_116", {213, 27}, {213, 27});
    for (const char *name : {"XPos", "YPos", "ZPos", "YZRot", "XZRot", "XYRot"})
        row("express", name, {50, 22}, {50, 22});
    for (const char *name : {"x_val_Mic", "y_val_Mic", "z_val_Mic"})
        row("express", name, {120, 21}, {120, 21});
    for (const char *name : {"label_93", "label_94", "label_118"})
        row("express", name, {16, 0}, {unlimited, unlimited});

    row("preview", "widget_row1", {580, 150}, {580, 150});
    row("preview", "widget_row2", {580, 150}, {580, 150});
    Q_UNUSED(keep)
}

void TestMainWindowForms::widgetSizes()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    const FormObjects &objects = ObjectsOf(form);
    QCOMPARE(objects.value(name).size(), 1);
    auto *widget = qobject_cast<QWidget *>(objects.value(name).first().object);
    QVERIFY(widget);
    QCOMPARE(widget->minimumSize(), minimum);
    QCOMPARE(widget->maximumSize(), maximum);
    if (horizontal >= 0)
        QCOMPARE(int(widget->sizePolicy().horizontalPolicy()), horizontal);
    if (vertical >= 0)
        QCOMPARE(int(widget->sizePolicy().verticalPolicy()), vertical);
}

void TestMainWindowForms::layoutsAsGiven_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<QString>("margins"); // left top right bottom; empty where the style decides
    QTest::addColumn<int>("constraint");

    auto row = [](const char *form, const char *name, int spacing, const char *margins,
                  QLayout::SizeConstraint constraint = QLayout::SetDefaultConstraint) {
        QTest::addRow("%s %s", form, name) << QString::fromLatin1(form) << QString::fromLatin1(name) << spacing
                                           << QString::fromLatin1(margins) << int(constraint);
    };
    const char *const none = "0 0 0 0";
    const char *const styled = "";
    row("main", "horizontalLayout", 0, none);
    row("main", "horizontalLayout_5", 0, none, QLayout::SetNoConstraint);
    row("main", "gridLayout_5", 0, "4 4 4 0");
    row("main", "horizontalLayout_14", -2, styled, QLayout::SetFixedSize);
    row("main", "verticalLayout_18", 4, none);
    row("main", "verticalLayout_17", 0, none);
    row("main", "verticalLayout_13", 6, styled);
    row("main", "verticalLayout_12", 6, styled);
    row("main", "verticalLayout_8", 0, styled, QLayout::SetMinimumSize);
    row("main", "gridLayout_10", 0, none);
    row("main", "horizontalLayout_3", 0, none);
    row("main", "verticalLayout", 0, none);
    row("main", "gridLayout", 0, "0 4 0 0");
    row("main", "verticalLayout_7", 6, styled);
    row("main", "centreLayout", 0, styled, QLayout::SetMaximumSize);
    row("main", "gridLayout_13", 0, none);
    row("main", "verticalLayout_3", 1, none);
    row("side bar", "verticalLayout", 12, styled);
    row("side bar", "gridLayout", 6, "4 4 4 4", QLayout::SetFixedSize);
    row("side bar", "gridLayout_2", 10, "12 12 12 12", QLayout::SetFixedSize);
    row("side bar", "gridLayout_4", 10, "12 12 12 12", QLayout::SetFixedSize);
    row("side bar", "gridLayout_3", 6, "4 4 4 4", QLayout::SetFixedSize);
    row("side bar", "verticalLayout_2", 6, "4 4 4 4");
    row("side bar", "horizontalLayout", 6, none);
    row("express", "gridLayout_85", 0, "4 4 4 4");
    row("express", "verticalLayout_10", 0, none);
    row("express", "verticalLayout_12", 2, "0 0 0 0");
    row("express", "horizontalLayout_111", 0, "0 2 0 0");
    row("express", "horizontalLayout_112", 0, "0 0 0 2");
    row("express", "gridLayout_86", 0, none);
    row("express", "gridLayout_92", 0, none);
    row("preview", "verticalLayout_6", 6, none);
    row("preview", "horizontalLayout", 0, none);
    row("preview", "previewLayout_4", 0, none);
}

void TestMainWindowForms::layoutsAsGiven()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(int, spacing);
    QFETCH(QString, margins);
    QFETCH(int, constraint);
    const FormObjects &objects = ObjectsOf(form);
    QCOMPARE(objects.value(name).size(), 1);
    const FormObject &layout = objects.value(name).first();
    QVERIFY(layout.constraint >= 0);
    if (spacing != -2)
        QCOMPARE(layout.spacing, spacing);
    if (!margins.isEmpty())
        QCOMPARE(layout.margins, margins);
    QCOMPARE(layout.constraint, constraint);
}

void TestMainWindowForms::inventoryTables_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<int>("selectionMode");
    QTest::addColumn<bool>("horizontalHeader");
    QTest::addColumn<bool>("verticalHeader");
    QTest::addColumn<int>("frame");

    QTest::newRow("geometry") << "GeometryTable" << QStringList{" Name", " Prediction", " Through"}
                              << int(QAbstractItemView::NoSelection) << true << true << int(QFrame::NoFrame);
    QTest::newRow("processors") << "SignalProcessorTable" << QStringList{" Name", " Type"}
                                << int(QAbstractItemView::NoSelection) << true << true << int(QFrame::NoFrame);
    QTest::newRow("loudspeakers") << "LoudSpeakerTable" << QStringList{" Name", " Type"}
                                  << int(QAbstractItemView::ExtendedSelection) << true << false << int(QFrame::NoFrame);
    QTest::newRow("microphones") << "microPhonesTableWidget" << QStringList{" Name"}
                                 << int(QAbstractItemView::NoSelection) << false << false
                                 << int(QFrame::StyledPanel);
}

void TestMainWindowForms::inventoryTables()
{
    QFETCH(QString, name);
    QFETCH(QStringList, headers);
    QFETCH(int, selectionMode);
    QFETCH(bool, horizontalHeader);
    QFETCH(bool, verticalHeader);
    QFETCH(int, frame);
    auto *table = qobject_cast<QTableWidget *>(forms->mainObjects.value(name).value(0).object);
    QVERIFY(table);
    QCOMPARE(HeaderTexts(table), headers);
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(int(table->selectionMode()), selectionMode);
    QCOMPARE(table->horizontalHeader()->isVisible(), horizontalHeader);
    QCOMPARE(table->verticalHeader()->isVisible(), verticalHeader);
    QCOMPARE(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(table->editTriggers(), QAbstractItemView::EditTriggers(QAbstractItemView::DoubleClicked));
    QVERIFY(!table->tabKeyNavigation());
    QCOMPARE(int(table->frameShape()), frame);
    QVERIFY(table->minimumWidth() == 213);
    QVERIFY(table->width() >= 213);

    const Ui::QelHomePage &main = forms->main;
    QCOMPARE(main.GeometryTable->horizontalHeader()->property("showSortIndicator"), QVariant(true));
    QCOMPARE(main.GeometryTable->verticalHeader()->property("showSortIndicator"), QVariant(true));
    QCOMPARE(main.SignalProcessorTable->textElideMode(), Qt::ElideMiddle);
    QCOMPARE(main.LoudSpeakerTable->selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(main.LoudSpeakerTable->wordWrap());
    QVERIFY(!main.LoudSpeakerTable->dragDropOverwriteMode());
    QCOMPARE(main.microPhonesTableWidget->verticalHeader()->defaultSectionSize(), 30);
    QCOMPARE(main.microPhonesTableWidget->horizontalHeaderItem(0)->textAlignment(),
             int(Qt::AlignLeading | Qt::AlignVCenter));
}

void TestMainWindowForms::buttonTextsAndNames_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<int>("checkState"); // -1 not checkable, 0 unchecked, 1 checked

    auto row = [](const char *form, const char *name, const QString &text, const char *accessible, int check) {
        QTest::addRow("%s %s", form, name) << QString::fromLatin1(form) << QString::fromLatin1(name) << text
                                           << QString::fromLatin1(accessible) << check;
    };
    row("main", "viewAllBtn", "View All", "", 1);
    row("main", "geoPB", "Geometry", "", 0);
    row("main", "signalPB", "Signal Processor", "", 0);
    row("main", "loudspeakerPB", "Loudspeaker System", "", 0);
    row("main", "microphonePB", "Microphone", "", 0);
    for (const char *name : {"geometryBtn", "signalBtn", "loudspeakerBtn", "micBtn"})
        row("main", name, "", "BGNone", -1);
    row("main", "leftSliderButton", "", "slider", -1);
    row("main", "rightSliderButton", "", "slider", -1);
    row("main", "expressSettingsRename", " Rename ", "renameButton", -1);
    row("main", "pushButton_3", "PushButton", "", -1);
    row("side bar", "isoBtn", "Viewport 1", "", -1);
    row("side bar", "topBtn", "Viewport 2", "", -1);
    row("side bar", "frontBtn", "Viewport 3", "", -1);
    row("side bar", "sideBtn", "Viewport 4", "", -1);
    row("side bar", "gridViewBtn", "Multiple ", "", -1);
    row("side bar", "createViewBtn", "Create New", "", -1);
    const char *const modifiers[][2] = {{"extrudeBtn", "Extrude"}, {"unionBtn", "Union"},
                                        {"trimBtn", "Trim"},       {"intersectBtn", "Intersect"},
                                        {"offsetBtn", "Offset"},   {"subtractBtn", "Subtract"}};
    for (const auto &modifier : modifiers)
        row("side bar", modifier[0], QString::fromLatin1(modifier[1]), "", 0);
    row("side bar", "distanceBtn", "", "", -1);
    row("side bar", "layersAddBtn", "Add", "layersAddDelBtn", -1);
    row("side bar", "layersDeleteBtn", "Delete", "layersAddDelBtn", -1);
    row("express", "centerLinesToggle", "", "toggleButton", 0);
    row("express", "LSAdvancedSettingsButton", "Object Settings", "advancedSettingsButton", 0);
    row("express", "processorAdvancedSettingsButton", "Object Settings", "advancedSettingsButton", 0);
}

void TestMainWindowForms::buttonTextsAndNames()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, accessibleName);
    QFETCH(int, checkState);
    const FormObjects &objects = ObjectsOf(form);
    auto *button = qobject_cast<QPushButton *>(objects.value(name).value(0).object);
    QVERIFY(button);
    QCOMPARE(button->text(), text);
    QCOMPARE(button->accessibleName(), accessibleName);
    QCOMPARE(button->isCheckable(), checkState >= 0);
    QCOMPARE(button->isChecked(), checkState == 1);
    QVERIFY(button->isEnabled());
}

void TestMainWindowForms::menus_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("File") << "menuFile"
                          << QStringList{"actionNew_Project|New Project...|Ctrl+N",
                                         "actionOpen_Project|Open Project...|Ctrl+O",
                                         "menu:menu_Open_Recent|Open Recent",
                                         "menu:menu_Open_Template|Open Template",
                                         "actionSave_Project|Save Project...|Ctrl+S",
                                         "actionSave_Project_As|Save Project As...|Ctrl+Shift+S",
                                         "menu:menu_Import|Import",
                                         "menu:menu_Export|Export",
                                         "actionPreferences|Project Settings...|Ctrl+Shift+P",
                                         "actionProject_Properties|Project Properties...",
                                         "actionClose_Project|Close Project|Ctrl+W",
                                         "actionExit|Exit|Ctrl+Q"};
    QTest::newRow("Open Recent") << "menu_Open_Recent" << QStringList();
    QTest::newRow("Open Template") << "menu_Open_Template" << QStringList();
    QTest::newRow("Import") << "menu_Import"
                            << QStringList{"actionImport_Graphics|Drawing Exchange Format (DXF)",
                                           "actionImport_SKP|SketchUp (SKP)", "-",
                                           "actionOpenKeldXT_Project_2|KELD XT"};
    QTest::newRow("Export") << "menu_Export"
                            << QStringList{"actionMS_Screenshot|Model View Screenshot",
                                           "actionMV_Screenshot|Measurement View Screenshot",
                                           "actionMic_Data_to_Excel|Microphone Data",
                                           "actionInventory_to_Excel|Inventory To Excel",
                                           "actionProcessor_Patch_List|Processor Patch List",
                                           "actionLoud_Speaker_To_DXF|Model View DXF",
                                           "actionLoudSpeaker_Report|Loudspeaker System Report",
                                           "actionPrediction_Plain_Data_Report|Prediction Plain SPL"};
    QTest::newRow("Edit") << "menuEdit"
                          << QStringList{"actionUndo|Undo|Ctrl+Z",
                                         "actionRedo|Redo|Ctrl+Y",
                                         "actionDelete|Delete|Del",
                                         "actionDuplicate|Duplicate",
                                         "actionGroup|Group|Ctrl+G",
                                         "actionExplode|Ungroup|Ctrl+U",
                                         "actionConvert_to_Flown_LoudSpeaker_System|Convert to Flown Loudspeaker System",
                                         "actionConvert_to_individual_Loudspeakers|Convert to Individual Loudspeaker",
                                         "actionGround_plane_prediction|Ground Plane Prediction|Ctrl+Shift+G",
                                         "actionK_Microphone|Create K-Microphone",
                                         "action_Cut|Cut|Ctrl+X",
                                         "action_Copy|Copy|Ctrl+C",
                                         "action_Paste|Paste|Ctrl+V"};
    QTest::newRow("View") << "menuView"
                          << QStringList{"actionCenter_Lines_On_Off|Center Lines |off",
                                         "actionCOG_On_Off|Center of Gravity |off",
                                         "action_Beam_Lines|Beam Lines|on",
                                         "actionBase_Marker_On_Off|Base Marker|off",
                                         "actionFront_Rig_Point_Marker_On_Off|Front Rig Point Marker |off",
                                         "actionRear_Rig_Point_Marker_On_Off|Rear Rig Point Marker |off",
                                         "actionGrid_On_Off|Grid|on",
                                         "actionGrid_Scale_Show_Hide|Grid Scale|off",
                                         "actionZoom_Extents|Zoom To Extents",
                                         "actionPerspective_View|Perspective View|off",
                                         "action_View_points|Camera Points|off",
                                         "-",
                                         "menu:menuExport_Overlay|Export Overlay"};
    QTest::newRow("Export Overlay") << "menuExport_Overlay"
                                    << QStringList{"actionShow_Export_Overlay|Show Export Overlay|off", "-",
                                                   "actionPortrait|Portrait|on", "actionLandscape|Landscape|off", "-",
                                                   "actionUS_Letter|US Letter|on", "actionDIN_A4|DIN A4|off"};
    QTest::newRow("Insert") << "menuInsert"
                            << QStringList{"actionFreeDrawGeometry|Free Draw Geometry...",
                                           "actionMultilevelVisualAid|Multilevel Visual Aid...",
                                           "actionSignal_Processor|Signal Processor...",
                                           "actionLoudspeaker_System|Loudspeaker System...",
                                           "actionMicrophone|Microphone..."};
    QTest::newRow("Tools") << "menuTools"
                           << QStringList{"actionLayer_Management|Layer Management...",
                                          "actionView_Management|Camera Management...",
                                          "action_Trace_Management|Trace Management...",
                                          "actionSignalProcessorManagement|Signal Processor Management",
                                          "actionAuto_Splay|Auto-Splay...",
                                          "menu:menuModifiers|Modifiers"};
    QTest::newRow("Modifiers") << "menuModifiers"
                               << QStringList{"actionExtrude|Extrude|off", "actionTrim|Trim|off",
                                              "actionOffset|Offset|off", "actionUnion|Union|off",
                                              "actionIntersect|Intersect|off", "actionSubtract|Subtract|off"};
    QStringList projects;
    for (int slot = 1; slot <= 5; ++slot)
        projects << QStringLiteral("actionProject_%1|Project <empty>|off").arg(slot);
    QTest::newRow("Project") << "menuProject" << projects;
    QTest::newRow("Help") << "menuHelp"
                          << QStringList{"actionHelp_Contents|KELD 3D Help",
                                         "actionRelease_notes|Release Notes",
                                         "actionCheck_for_updates|Check For Updates...",
                                         "actionEULA|End User License Agreement",
                                         "actionAbout_KELD_3D|About KELD 3D...",
                                         "actionAbout_Rigging_Safety_Limits_Analysis|About Rigging Safety Limits Analysis",
                                         "action_Show_welcome_page|Show Welcome Page on Launch|on"};
}

void TestMainWindowForms::menus()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, entries);
    auto *found = qobject_cast<QMenu *>(forms->mainObjects.value(menu).value(0).object);
    QVERIFY(found);
    QCOMPARE(EntriesMainWindowForms(found), entries);
    for (const QAction *action : found->actions()) {
        QVERIFY(action->isEnabled());
        QVERIFY(action->isVisible());
        QVERIFY(action->icon().isNull());
        if (!action->isSeparator() && !action->menu())
            QCOMPARE(action->parent(), &forms->host);
    }
}

void TestMainWindowForms::menuBarAndToolBar()
{
    const Ui::QelHomePage &main = forms->main;
    QStringList titles;
    for (const QAction *action : main.menubar->actions())
        titles << action->menu()->objectName() + QLatin1Char('|') + action->text();
    QCOMPARE(titles, (QStringList{"menuFile|File", "menuEdit|Edit", "menuView|View", "menuInsert|Insert",
                                  "menuTools|Tools", "menuProject|Project", "menuHelp|Help"}));
    QCOMPARE(forms->host.menuBar(), main.menubar);
    // The form asks for the platform's menu bar; without one (no global menu
    // service here) the bar stays in the window, 30 high.
    QVERIFY(main.menubar->isVisible());
    QCOMPARE(main.menubar->height(), 30);
    QCOMPARE(main.menubar->toolTipDuration(), 0);

    QCOMPARE(main.menuView->parent(), main.menubar);
    QCOMPARE(main.menuExport_Overlay->parent(), main.menuView);
    QCOMPARE(main.menuModifiers->parent(), main.menuTools);
    QCOMPARE(main.actionGrid_On_Off->toolTip(), QStringLiteral("Toggle grid's visibility"));
    QCOMPARE(main.actionGrid_Scale_Show_Hide->toolTip(), QStringLiteral("Toggle grid scale's visibility"));
    QCOMPARE(main.actionAbout_Rigging_Safety_Limits_Analysis->menuRole(), QAction::NoRole);
    QCOMPARE(main.actionAbout_KELD_3D->menuRole(), QAction::TextHeuristicRole);
    QCOMPARE(main.actionCheck_for_updates->menuRole(), QAction::TextHeuristicRole);
    QVERIFY(!main.actionGround_plane_prediction->isCheckable());

    QCOMPARE(main.mainToolBar->windowTitle(), QStringLiteral("toolBar"));
    QCOMPARE(forms->host.toolBarArea(main.mainToolBar), Qt::TopToolBarArea);
    QVERIFY(!main.mainToolBar->isMovable());
    QVERIFY(!main.mainToolBar->isFloatable());
    QCOMPARE(main.mainToolBar->iconSize(), QSize(0, 0));
    QVERIFY(main.mainToolBar->actions().isEmpty());
}

void TestMainWindowForms::shortcutsWithoutCheckMarks()
{
    FormHost &host = forms->host;
    // Shortcuts match against the application's active window. Asking the X server for focus
    // races with the other windowed tests sharing the virtual display, so the window is made
    // active on the application's side only; the key events below go straight to it.
    QApplication::setActiveWindow(&host);
    QVERIFY(QApplication::activeWindow() == &host);
    const Ui::QelHomePage &main = forms->main;
    QSignalSpy ground(main.actionGround_plane_prediction, &QAction::triggered);
    QSignalSpy save(main.actionSave_Project_As, &QAction::triggered);
    QTest::keyClick(&host, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&host, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(ground.count(), 2);
    QCOMPARE(ground.first().first().toBool(), false);
    QVERIFY(!main.actionGround_plane_prediction->isChecked());
    QTest::keyClick(&host, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(save.count(), 1);
}

void TestMainWindowForms::everyPictureResolves()
{
    // Every picture a form names is a resource that loads.
    const QRegularExpression resource(QStringLiteral(":/Images/[^<\"]+"));
    int pictures = 0;
    for (const char *form : {"QelHomePage", "QelHomePageSideBarWidget", "QelExpressSettings",
                             "QelScreenShotPreviewMultiple"}) {
        QFile file(QStringLiteral(KELD_SOURCE_DIR "/MainWindow/%1.ui").arg(QLatin1String(form)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        auto matches = resource.globalMatch(text);
        while (matches.hasNext()) {
            const QString path = matches.next().captured();
            QVERIFY2(!Picture(path).isNull(), qPrintable(path));
            ++pictures;
        }
    }
    // Four header buttons, four inventory buttons, two sliders, the switch's
    // two pictures and two per tool and primitive button.
    QCOMPARE(pictures, 4 + 4 + 2 + 2 + 2 * 19);
}

void TestMainWindowForms::buttonIcons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("normal");
    QTest::addColumn<QString>("disabled");
    QTest::addColumn<QString>("tip");
    const char *const rows[][4] = {
        {"arrowBtn", "select", "select-disabled", "Select"},
        {"palmBtn", "pan", "Pan-disabled", "Pan"},
        {"orbitBtn", "orbit", "Orbit-disabled", "Orbit"},
        {"distanceBtn", "tape_measure", "tape_measure-disabled", "Distance Tape Measure"},
        {"moveBtn", "scale", "scale-disabled", "Scale"},
        {"rotateBtn", "rotate", "rotate-disabled", "Rotate"},
        {"alignBtn", "align_middle", "Align Middle-disabled", "Align"},
        {"mirrorBtn", "mirror", "mirror-disabled", "Mirror"},
        {"zoomIn", "zoom-in", "zoom-in-disabled", "Zoom In"},
        {"zoomOutBtn", "zoom-out", "zoom-out-disabled", "Zoom Out"},
        {"zoomToExtentBtn", "zoomToExtent", "zoomToExtent-disabled",
         "<html><head/><body><p>Zoom to Extents</p><p>Zoom to All ( Shift )</p></body></html>"},
        {"arrayBtn", "array_tool", "array_tool-disabled", "Array"},
        {"cuboidPrimitiveBtn", "rectangle3D", "rectangle3D-disabled", "Rectangle (3D)"},
        {"cylinderPrimitiveBtn", "cylinder", "cylinder-disabled", "Full Cylinder"},
        {"trapezoidBtn", "trapezoid", "trapezoid-disabled", "Trapezoid (3D)"},
        {"halfOctagonBtn", "halfOctagon", "halfOctagon-disabled", "Half Octagon (3D)"},
        {"rectangleBtn", "rectangle", "rectangle-disabled", "Rectangle"},
        {"ellipseBtn", "ellipse", "ellipse-disabled", "Ellipse"},
        {"freeDraw", "penTool", "pen-disabled", "Free draw"},
    };
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QStringLiteral(":/Images/%1.png").arg(row[1])
                              << QStringLiteral(":/Images/%1.png").arg(row[2]) << QString::fromLatin1(row[3]);
}

void TestMainWindowForms::buttonIcons()
{
    QFETCH(QString, name);
    QFETCH(QString, normal);
    QFETCH(QString, disabled);
    QFETCH(QString, tip);
    auto *button = qobject_cast<QPushButton *>(forms->sideBarObjects.value(name).value(0).object);
    QVERIFY(button);
    QCOMPARE(button->toolTip(), tip);
    QVERIFY(button->text().isEmpty());
    QVERIFY(!button->isCheckable());
    QCOMPARE(button->iconSize(), QSize(26, 26));
    // The buttons keep their size whatever the window does.
    QCOMPARE(button->size(), QSize(26, 26));
    const QSize size(26, 26);
    QCOMPARE(IconPicture(button->icon(), size, QIcon::Normal), 
             Picture(normal).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                 .convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // A disabled button shows its own disabled picture, not a greyed normal one.
    QCOMPARE(IconPicture(button->icon(), size, QIcon::Disabled), Picture(disabled));
    QVERIFY(IconPicture(button->icon(), size, QIcon::Disabled) != IconPicture(button->icon(), size, QIcon::Normal));
    const bool firstSixPrimitives = button->parentWidget() == forms->sideBar.primitivesWidget && name != QLatin1String("freeDraw");
    QCOMPARE(button->toolTipDuration(), firstSixPrimitives ? 0 : -1);
}

void TestMainWindowForms::sideBarDetails()
{
    const Ui::QelHomePageSideBarWidget &side = forms->sideBar;
    forms->main.propLayerWidget->raiseTab(side.layersWidget);
    forms->main.PrimModWidget->raiseTab(side.modifiersWidget);
    QCoreApplication::processEvents();
    // The layer buttons show at their minimum although their maximum is smaller.
    QCOMPARE(side.layersAddBtn->size(), QSize(72, 22));
    QCOMPARE(side.layersDeleteBtn->size(), QSize(72, 22));
    for (QPushButton *button : {side.isoBtn, side.gridViewBtn, side.extrudeBtn, side.subtractBtn}) {
        QVERIFY(button->width() >= 72);
        QVERIFY(button->height() >= 22);
    }
    // Grid cells as given.
    const QList<QPair<QPushButton *, QPoint>> cells{{side.isoBtn, {0, 0}},        {side.createViewBtn, {2, 1}},
                                                    {side.distanceBtn, {0, 3}},   {side.moveBtn, {1, 0}},
                                                    {side.arrayBtn, {2, 3}},      {side.freeDraw, {1, 2}},
                                                    {side.halfOctagonBtn, {0, 3}}, {side.offsetBtn, {2, 0}}};
    for (const auto &cell : cells) {
        auto *grid = qobject_cast<QGridLayout *>(cell.first->parentWidget()->layout());
        QVERIFY(grid);
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(cell.first), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(QPoint(row, column), cell.second);
    }

    QelTreeWidget *tree = side.treeWidget;
    QCOMPARE(tree->columnCount(), 4);
    QCOMPARE(tree->headerItem()->text(0), QStringLiteral("1"));
    QCOMPARE(tree->headerItem()->text(3), QStringLiteral("4"));
    QVERIFY(tree->isHeaderHidden());
    QVERIFY(tree->header()->isHidden());
    QVERIFY(tree->header()->cascadingSectionResizes());
    QCOMPARE(tree->header()->minimumSectionSize(), 34);
    QCOMPARE(tree->selectionMode(), QAbstractItemView::NoSelection);
    QCOMPARE(tree->editTriggers(), QAbstractItemView::EditTriggers(QAbstractItemView::EditKeyPressed));
    QVERIFY(!tree->rootIsDecorated());
    QVERIFY(tree->isAnimated());
    QVERIFY(!tree->hasAutoScroll());
    QCOMPARE(tree->topLevelItemCount(), 0);
    QCOMPARE(tree->width(), 150);
    QVERIFY(side.offsetBtn->isEnabled());
    QVERIFY(!side.layersAddBtn->isFlat());
    forms->main.propLayerWidget->raiseTab(side.propertiesWidget);
    forms->main.PrimModWidget->raiseTab(side.primitivesWidget);
}

void TestMainWindowForms::expressSettingsDetails()
{
    const Ui::QelExpressSettings &express = forms->express;
    QCOMPARE(HeaderTexts(express.splayTable), (QStringList{"ID", "Splay"}));
    QCOMPARE(HeaderTexts(express.processorTableWidget), (QStringList{"CH", QString(QChar(0xd8)), "Delay", "Gain (dB)", "Mute"}));
    QCOMPARE(express.splayTable->rowCount(), 0);
    QCOMPARE(express.processorTableWidget->rowCount(), 0);
    QCOMPARE(express.label_114->text(), QStringLiteral(" Type:Zephan"));
    QCOMPARE(express.label_92->text(), QStringLiteral("Rotation Point (%1)").arg(QChar(0xb0)));
    QCOMPARE(express.label_91->text(), QStringLiteral("Position (m)"));
    QCOMPARE(express.label_116->text(), QStringLiteral("Position (m)"));
    QCOMPARE(express.label_99->text(), QStringLiteral("Center Lines"));
    QCOMPARE(express.label_90->text(), QStringLiteral("Type:"));
    QVERIFY(express.LSType->text().isEmpty());
    QVERIFY(express.LSType->wordWrap());
    const QList<QPair<QLabel *, QString>> axes{{express.label_93, "X"}, {express.label_95, "Y"},
                                               {express.label_97, "Z"}, {express.label_94, "x"},
                                               {express.label_96, "y"}, {express.label_98, "z"},
                                               {express.label_118, "X"}, {express.label_120, "Y"},
                                               {express.label_122, "Z"}};
    for (const auto &axis : axes)
        QCOMPARE(axis.first->text(), axis.second);
    QCOMPARE(express.label_93->alignment(), Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(express.label_94->alignment(), QLabel().alignment());
    // The rotation cell of "x" holds the rotation in the YZ plane.
    QCOMPARE(express.YZRot->parentWidget(), express.widget_79);
    QCOMPARE(express.XYRot->parentWidget(), express.widget_83);

    const QList<QPair<QWidget *, QString>> names{
        {express.label_91, "positionLabelBackground"},      {express.label_92, "rotationPointLabelBackground"},
        {express.widget_78, "xPositionBackground"},         {express.widget_83, "yZRotationPointBackground"},
        {express.widget_84, "centerLinesToggleButtonBackground"}, {express.label_99, "centerLinesLabel"},
        {express.splayTable, "expressSettingsTable"},       {express.processorTableWidget, "expressSettingsTable"},
        {express.label_114, "typeZephanLabel"},             {express.widget_109, "advancedSettingsButtonBackground"},
        {express.LoudspeakerWidget, "expressSettingsBackground"}, {express.microphoneWidget, "expressSettingsBackground"}};
    for (const auto &name : names)
        QCOMPARE(name.first->accessibleName(), name.second);

    // The switch shows the on picture when checked and the off one otherwise.
    const QIcon toggle = express.centerLinesToggle->icon();
    QCOMPARE(express.centerLinesToggle->iconSize(), QSize(60, 28));
    QCOMPARE(IconPicture(toggle, {60, 28}, QIcon::Normal, QIcon::On), Picture(":/Images/Toggle_button_ON.png"));
    QCOMPARE(IconPicture(toggle, {60, 28}, QIcon::Normal, QIcon::Off), Picture(":/Images/Toggle_button_OFF.png"));

    // The three pages keep their width, and at least 600 of height, at any window size.
    for (QWidget *page : {express.processorWidget, express.LoudspeakerWidget, express.microphoneWidget}) {
        page->show();
        QCoreApplication::processEvents();
        QCOMPARE(page->width(), 221);
        QVERIFY(page->height() >= 600);
        page->hide();
    }
    // The splay-table spacer is a member the window can re-shape.
    QVERIFY(express.splayTableSpacer);
    QCOMPARE(express.splayTableSpacer->sizeHint(), QSize(0, 0));
}

void TestMainWindowForms::spinBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    for (const char *name : {"XPos", "YPos", "ZPos", "x_val_Mic", "y_val_Mic", "z_val_Mic"})
        QTest::newRow(name) << QString::fromLatin1(name) << -99999.99 << 99999.99;
    for (const char *name : {"YZRot", "XZRot", "XYRot"})
        QTest::newRow(name) << QString::fromLatin1(name) << -360.0 << 360.0;
}

void TestMainWindowForms::spinBoxes()
{
    QFETCH(QString, name);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    auto *box = qobject_cast<QelCustomDoubleSpinBox *>(forms->expressObjects.value(name).value(0).object);
    QVERIFY(box);
    QCOMPARE(box->minimum(), minimum);
    QCOMPARE(box->maximum(), maximum);
    QCOMPARE(box->value(), 0.0);
    QCOMPARE(box->buttonSymbols(), QAbstractSpinBox::NoButtons);
    QCOMPARE(box->alignment(), Qt::AlignCenter);
}

void TestMainWindowForms::previewRows()
{
    Ui::QelScreenShotPreviewMultiple &preview = forms->preview;
    QDialog &dialog = forms->exportDialog;
    dialog.resize(900, 500);
    preview.widget_row1->show();
    preview.widget_row2->show();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (QLabel *label : {preview.previewLabel_1, preview.previewLabel_2, preview.previewLabel_3, preview.previewLabel_4})
        QCOMPARE(label->text(), QStringLiteral("TextLabel"));

    QPixmap left(200, 100);
    left.fill(Qt::red);
    QPixmap right(160, 120);
    right.fill(Qt::blue);
    preview.previewLabel_1->setPixmap(left);
    preview.previewLabel_2->setPixmap(right);
    preview.previewLabel_3->setPixmap(right);
    preview.previewLabel_4->setPixmap(left);
    QCoreApplication::processEvents();
    for (QWidget *row : {preview.widget_row1, preview.widget_row2})
        QCOMPARE(row->size(), QSize(580, 150));
    // Unscaled, 10 apart, centred, at the top of the row.
    for (const auto &pair : {qMakePair(preview.previewLabel_1, preview.previewLabel_2),
                             qMakePair(preview.previewLabel_3, preview.previewLabel_4)}) {
        const QRect a = pair.first->geometry();
        const QRect b = pair.second->geometry();
        QCOMPARE(a.size(), pair.first->pixmap(Qt::ReturnByValue).size());
        QCOMPARE(b.size(), pair.second->pixmap(Qt::ReturnByValue).size());
        QCOMPARE(b.left() - a.right() - 1, 10);
        QVERIFY(qAbs(a.left() - (580 - 1 - b.right())) <= 1);
        QCOMPARE(a.top(), 0);
        QCOMPARE(b.top(), 0);
    }
    QCOMPARE(preview.gapSpacer_1->sizeHint(), QSize(10, 20));
    QCOMPARE(preview.leftSpacer_2->sizeHint(), QSize(40, 20));
    const QString shots = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        QVERIFY(dialog.grab().save(QDir(shots).filePath(QStringLiteral("form_preview_rows.png"))));
    dialog.hide();
}

void TestMainWindowForms::slotsConnectedByNameOnce()
{
    FormHost &host = forms->host;
    host.lsAdvancedClicks = host.processorAdvancedClicks = host.isoClicks = host.geoToggles = 0;
    // Out of sight in their zero-high holders, the buttons still click.
    QCOMPARE(forms->express.widget_87->maximumHeight(), 0);
    forms->express.LSAdvancedSettingsButton->click();
    QCOMPARE(host.lsAdvancedClicks, 1);
    forms->express.processorAdvancedSettingsButton->click();
    QCOMPARE(host.processorAdvancedClicks, 1);
    QVERIFY(forms->express.LSAdvancedSettingsButton->isChecked());
    forms->express.LSAdvancedSettingsButton->click();
    QCOMPARE(host.lsAdvancedClicks, 2);
    // The forms set up after the first leave their buttons to the window's
    // own connections.
    QTest::mouseClick(forms->sideBar.isoBtn, Qt::LeftButton);
    forms->main.geoPB->toggle();
    forms->main.geoPB->toggle();
    QCOMPARE(host.isoClicks, 0);
    QCOMPARE(host.geoToggles, 0);
}

void TestMainWindowForms::retranslateChangesTextsOnly()
{
    FormHost &host = forms->host;
    const Ui::QelHomePage &main = forms->main;
    // States the user or the window changed are kept.
    main.actionPortrait->setChecked(false);
    main.viewAllBtn->setChecked(false);
    forms->sideBar.extrudeBtn->setChecked(true);
    forms->sideBar.arrowBtn->setEnabled(false);
    main.InventoryExpressTab->setCurrentIndex(1);
    QCoreApplication::processEvents();
    const Snapshot before = Take(&host);

    forms->express.retranslateUi(&host);
    forms->sideBar.retranslateUi(&host);
    forms->preview.retranslateUi(&host);
    forms->main.retranslateUi(&host);
    QCoreApplication::processEvents();
    const Snapshot after = Take(&host);
    QCOMPARE(after.geometry, before.geometry);
    QCOMPARE(after.checked, before.checked);
    QCOMPARE(after.enabled, before.enabled);
    QCOMPARE(after.texts, before.texts);
    QCOMPARE(main.InventoryExpressTab->currentIndex(), 1);
    // The tab titles follow their pages, not their positions.
    QCOMPARE(main.InventoryExpressTab->tabText(main.InventoryExpressTab->indexOf(main.tab)), QStringLiteral("Inventory"));
    main.InventoryExpressTab->tabBar()->moveTab(0, 1);
    forms->main.retranslateUi(&host);
    QCOMPARE(main.InventoryExpressTab->tabText(main.InventoryExpressTab->indexOf(main.tab)), QStringLiteral("Inventory"));
    QCOMPARE(main.InventoryExpressTab->tabText(main.InventoryExpressTab->indexOf(main.tab_2)),
             QStringLiteral("Express Settings"));
    main.InventoryExpressTab->tabBar()->moveTab(1, 0);

    main.actionPortrait->setChecked(true);
    main.viewAllBtn->setChecked(true);
    forms->sideBar.extrudeBtn->setChecked(false);
    forms->sideBar.arrowBtn->setEnabled(true);
    main.InventoryExpressTab->setCurrentIndex(0);
}

void TestMainWindowForms::looks()
{
    const Ui::QelHomePage &main = forms->main;
    // The application style sheet paints by accessible name.
    const QImage slider = main.leftSliderButton->grab().toImage();
    QCOMPARE(slider.pixelColor(7, slider.height() / 4), QColor(0x90, 0x90, 0x90));
    const QImage right = main.rightWidget->grab().toImage();
    // One pixel of black between the containers of the right column.
    const int gap = main.PrimModWidget->geometry().top() - 1;
    QCOMPARE(right.pixelColor(right.width() / 2, gap), QColor(Qt::black));
    const QImage toolsPage = main.toolsWidget->grab().toImage();
    QCOMPARE(toolsPage.pixelColor(2, toolsPage.height() - 3), QColor(0x55, 0x55, 0x55));

    const QString shots = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        QVERIFY(forms->host.grab().save(QDir(shots).filePath(QStringLiteral("form_main_window.png"))));
        main.InventoryExpressTab->setCurrentIndex(1);
        for (QWidget *page : {forms->express.LoudspeakerWidget})
            page->show();
        QCoreApplication::processEvents();
        QVERIFY(main.widget_2->grab().save(QDir(shots).filePath(QStringLiteral("form_express_settings.png"))));
        forms->express.LoudspeakerWidget->hide();
        main.InventoryExpressTab->setCurrentIndex(0);
    }
}

QTEST_MAIN(TestMainWindowForms)
#include "tst_main_window_forms.moc"
