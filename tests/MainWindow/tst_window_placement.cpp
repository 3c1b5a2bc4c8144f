// Every window and dialog of the Insert and Tools menus (and the File menu's
// preferences and project properties), opened from the main window as a user
// opens them, on the screen the test runs on (1920 x 1080, and 1366 x 768 in
// the run of that name): the window lies inside the screen's available area,
// title bar included, is at least as large as its layout asks, and no visible
// control of it is cut off by its edges. Every page of the Insert
// Loudspeaker window is checked. The placement rule itself is checked on
// frames larger than, beside and above the area.
#include "tests/MainWindow/InventoryWindow.h"

#include "Application/QelConstants.h"
#include "Insert/QelAutoSplay.h"
#include "Dialogs/QelRename.h"
#include "Dialogs/QelSaveOutputChannels.h"
#include "Insert/QelFlownLSInsert.h"
#include "MainWindow/QelDetachableTabWidget.h"
#include "MainWindow/QelFileDialog.h"
#include "MainWindow/QelStartup.h"
#include "MainWindow/QelWindowPlacement.h"
#include "Processor/Window/QelProcessorSettings.h"

#include <QAbstractButton>
#include <QTableView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <utility>
#include <memory>

namespace {

// The least room between a wrapped label and its window's edge.
const int kWrappedEdgeGap = 4;

bool insideScrollArea(const QWidget *widget, const QWidget *top)
{
    for (const QWidget *up = widget->parentWidget(); up && up != top; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(up))
            return true;
    }
    return false;
}

// The visible controls of a window (or of a page) that its edges cut off.
QStringList clippedControls(QWidget *window)
{
    QStringList clipped;
    const QRect inside = window->rect();
    for (QWidget *child : window->findChildren<QWidget *>()) {
        const bool control = qobject_cast<QAbstractButton *>(child) || qobject_cast<QComboBox *>(child)
                             || qobject_cast<QLineEdit *>(child) || qobject_cast<QAbstractSpinBox *>(child);
        if (!control || !child->isVisible() || child->window() != window->window() || insideScrollArea(child, window))
            continue;
        if (qobject_cast<QLineEdit *>(child) && qobject_cast<QAbstractSpinBox *>(child->parentWidget()))
            continue;
        const QRect at(child->mapTo(window, QPoint(0, 0)), child->size());
        if (!inside.contains(at))
            clipped << QStringLiteral("%1 %2 at %3,%4 %5x%6")
                           .arg(QString::fromLatin1(child->metaObject()->className()), child->objectName())
                           .arg(at.x())
                           .arg(at.y())
                           .arg(at.width())
                           .arg(at.height());
    }
    return clipped;
}

// The width of the part of a widget its ancestors leave in view, up to the
// window or a scroll area's viewport (whose contents scroll into view).
int shownWidth(const QWidget *widget, const QWidget *top)
{
    // Cells and contents of a scroll area are laid out by it, and scroll into view.
    if (insideScrollArea(widget, top))
        return widget->width();
    QRect shown = widget->rect();
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(up) || (up->parentWidget() && qobject_cast<const QAbstractScrollArea *>(up->parentWidget())))
            break;
        shown &= QRect(widget->mapFrom(up, QPoint(0, 0)), up->size());
        if (up == top || up->isWindow())
            break;
    }
    return qMax(0, shown.width());
}

// The width a button's text (and icon) needs with the style's margins
// around it: the style's own least width of a button with text (Fusion's 80
// pixels) left out, since a short text fits a narrower button.
int buttonTextWidth(const QAbstractButton *button, const QString &shownText)
{
    const QFontMetrics metrics(button->font());
    const QSize text = metrics.size(Qt::TextShowMnemonic, shownText);
    const bool icon = !button->icon().isNull();
    const int iconWidth = icon ? button->iconSize().width() + 4 : 0;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = shownText;
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::ContentsType kind = QStyle::CT_PushButton;
    if (qobject_cast<const QCheckBox *>(button))
        kind = QStyle::CT_CheckBox;
    else if (qobject_cast<const QRadioButton *>(button))
        kind = QStyle::CT_RadioButton;
    else if (const auto *push = qobject_cast<const QPushButton *>(button)) {
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (push->autoDefault() || push->isDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
    }
    // Far past any least width, what the style adds to the contents.
    const int wide = 4000;
    const int margins = button->style()->sizeFromContents(kind, &option, QSize(wide, text.height()), button).width() - wide;
    return text.width() + iconWidth + margins;
}

QString cutText(const QWidget *widget, const QString &text, int needs, int has)
{
    return QStringLiteral("%1 %2 \"%3\" needs %4, has %5")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), text)
        .arg(needs)
        .arg(has);
}

// The visible labels, buttons, check boxes, radio buttons, tabs and group
// titles of a window (or page) whose text does not fit: narrower than their
// text needs (font metrics and the style's margins), elided, or lying
// under another control or text.
QStringList cutTexts(QWidget *window)
{
    QStringList cut;
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (!child->isVisible() || child->window() != window->window() || child->width() <= 0)
            continue;
        const int has = shownWidth(child, window);
        if (auto *label = qobject_cast<QLabel *>(child)) {
            if (label->text().trimmed().isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull())
                continue;
            // Labels inside the editors of value boxes and combo boxes are theirs.
            if (qobject_cast<QAbstractSpinBox *>(label->parentWidget()) || qobject_cast<QComboBox *>(label->parentWidget()))
                continue;
            // A label's own size hints take in its least size, and keep it
            // after a later change of that size: a label of the same text,
            // font, margins and frame says what the text needs.
            QLabel probe;
            probe.setFont(label->font());
            probe.setTextFormat(label->textFormat());
            probe.setText(label->text());
            probe.setMargin(label->margin());
            probe.setIndent(label->indent());
            probe.setContentsMargins(label->contentsMargins());
            probe.setFrameShape(label->frameShape());
            probe.setFrameShadow(label->frameShadow());
            probe.setLineWidth(label->lineWidth());
            probe.setMidLineWidth(label->midLineWidth());
            probe.setWordWrap(label->wordWrap());
            if (label->wordWrap()) {
                // Wrapped to the part of the label in view: a label that runs
                // past its window's edge needs the lines that part gives it.
                const int least = probe.minimumSizeHint().width();
                const int tall = probe.heightForWidth(has);
                if (least > has || tall > label->height())
                    cut << cutText(label, label->text(), least, has)
                               + QStringLiteral(" (wrapped, %1 high of %2)").arg(tall).arg(label->height());
                // Wrapped lines fill the label's whole width: a label that
                // reaches the window's edge puts its text on the edge, where
                // the frame or the screen takes its last letters.
                const int right = label->mapTo(window, QPoint(label->width(), 0)).x();
                if (!insideScrollArea(label, window) && right > window->width() - kWrappedEdgeGap)
                    cut << cutText(label, label->text(), right, window->width() - kWrappedEdgeGap)
                               + QStringLiteral(" (wrapped up to the window's edge)");
            } else if (probe.sizeHint().width() > has) {
                cut << cutText(label, label->text(), probe.sizeHint().width(), has);
            }
        } else if (auto *button = qobject_cast<QAbstractButton *>(child)) {
            if (button->text().trimmed().isEmpty())
                continue;
            if (auto *tool = qobject_cast<QToolButton *>(button)) {
                if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
                    continue;
                if (tool->sizeHint().width() > has)
                    cut << cutText(tool, tool->text(), tool->sizeHint().width(), has);
                continue;
            }
            const int needs = buttonTextWidth(button, button->text());
            if (needs > has)
                cut << cutText(button, button->text(), needs, has);
            // A state button shows the other state's word after a click: that
            // text has to fit as well.
            for (const auto &[shown, other] : {std::pair<const char *, const char *>{"Enabled", "Bypassed"},
                                               std::pair<const char *, const char *>{"Bypassed", "Enabled"}}) {
                const QString text = button->text();
                if (!text.contains(QLatin1String(shown)))
                    continue;
                QString swapped = text;
                swapped.replace(QLatin1String(shown), QLatin1String(other));
                const int otherNeeds = buttonTextWidth(button, swapped);
                if (otherNeeds > has)
                    cut << cutText(button, swapped, otherNeeds, has) + QStringLiteral(" (its other state)");
            }
        } else if (auto *combo = qobject_cast<QComboBox *>(child)) {
            // The chosen entry against the field the box's own style (and
            // style sheet) leaves for it inside its frame, padding and arrow.
            const QString text = combo->currentText();
            if (text.trimmed().isEmpty() || combo->isEditable())
                continue;
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.currentText = text;
            option.editable = false;
            option.frame = combo->hasFrame();
            option.subControls = QStyle::SC_All;
            const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxEditField, combo);
            const QIcon icon = combo->itemIcon(combo->currentIndex());
            const int needs = QFontMetrics(combo->font()).horizontalAdvance(text)
                              + (icon.isNull() ? 0 : combo->iconSize().width() + 4);
            // The field as far as the box's ancestors leave it in view.
            const int fieldShown = field.width() - qMax(0, combo->width() - has);
            if (needs > fieldShown)
                cut << cutText(combo, text, needs, fieldShown);
        } else if (auto *group = qobject_cast<QGroupBox *>(child)) {
            if (group->title().isEmpty())
                continue;
            // As the group box works out its own least width from its title.
            const QFontMetrics metrics(group->font());
            int base = metrics.horizontalAdvance(group->title() + QLatin1Char(' '));
            if (group->isCheckable())
                base += group->style()->pixelMetric(QStyle::PM_IndicatorWidth)
                        + group->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            const int needs = group->style()->sizeFromContents(QStyle::CT_GroupBox, &option, QSize(base, metrics.height()), group).width();
            if (needs > has)
                cut << cutText(group, group->title(), needs, has);
        } else if (auto *bar = qobject_cast<QTabBar *>(child)) {
            const QFontMetrics metrics(bar->font());
            const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
            for (int i = 0; i < bar->count(); ++i) {
                if (!bar->isTabVisible(i))
                    continue;
                const QIcon icon = bar->tabIcon(i);
                const int needs = metrics.size(Qt::TextShowMnemonic, bar->tabText(i)).width() + space
                                  + (icon.isNull() ? 0 : bar->iconSize().width() + 4);
                // An elided tab is narrower than its text.
                const int wide = bar->tabRect(i).width();
                if (needs > wide)
                    cut << cutText(bar, bar->tabText(i), needs, wide);
            }
        }
    }
    // A text that another control or text lies over is cut where it lies.
    QList<QPair<QWidget *, QRect>> drawn;
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (!child->isVisible() || child->window() != window->window() || insideScrollArea(child, window))
            continue;
        const bool text = (qobject_cast<QLabel *>(child) && !qobject_cast<QLabel *>(child)->text().trimmed().isEmpty())
                          || (qobject_cast<QAbstractButton *>(child) && !qobject_cast<QAbstractButton *>(child)->text().isEmpty());
        const bool control = qobject_cast<QAbstractButton *>(child) || qobject_cast<QComboBox *>(child)
                             || qobject_cast<QLineEdit *>(child) || qobject_cast<QAbstractSpinBox *>(child);
        if (!text && !control)
            continue;
        // The editor of a value box or combo box is part of it.
        if (qobject_cast<QLineEdit *>(child) && (qobject_cast<QAbstractSpinBox *>(child->parentWidget()) || qobject_cast<QComboBox *>(child->parentWidget())))
            continue;
        drawn << qMakePair(child, QRect(child->mapTo(window, QPoint(0, 0)), child->size()));
    }
    for (const auto &under : drawn) {
        const bool text = qobject_cast<QLabel *>(under.first) || qobject_cast<QAbstractButton *>(under.first);
        if (!text)
            continue;
        for (const auto &over : drawn) {
            if (over.first == under.first || over.first->isAncestorOf(under.first) || under.first->isAncestorOf(over.first))
                continue;
            const QRect both = under.second & over.second;
            // A shared border line is no overlap.
            if (both.width() > 2 && both.height() > 2)
                cut << QStringLiteral("%1 %2 overlapped by %3 %4 (%5x%6)")
                           .arg(QString::fromLatin1(under.first->metaObject()->className()), under.first->objectName(),
                                QString::fromLatin1(over.first->metaObject()->className()), over.first->objectName())
                           .arg(both.width())
                           .arg(both.height());
        }
    }
    return cut;
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestWindowPlacement : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;
    QRect available;

    QelHomePage *window() const { return f->window.get(); }

    QWidgetList shownWindows() const
    {
        QWidgetList shown;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top != window() && !qobject_cast<QMenu *>(top)
                && (top->windowType() == Qt::Window || top->windowType() == Qt::Dialog || top->windowType() == Qt::Tool))
                shown << top;
        }
        return shown;
    }

    // The window, its title bar (the frame the window manager adds, or a
    // usual one where there is none) and its controls against the area.
    void check(QWidget *shown, const QString &what)
    {
        QApplication::processEvents();
        // The picture first, so that a failing window can be seen.
        const QString shots = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            QString name = shown->objectName() + QLatin1Char('-') + what;
            name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.-]+")), QStringLiteral("_"));
            shown->grab().save(QDir(shots).filePath(QStringLiteral("%1-%2x%3.png")
                                                        .arg(name)
                                                        .arg(available.width())
                                                        .arg(available.height())));
            // The whole screen: where the window lies on it.
            if (QScreen *screen = shown->screen())
                screen->grabWindow(0).save(QDir(shots).filePath(
                    QStringLiteral("screen-%1-%2x%3.png").arg(shown->objectName()).arg(available.width()).arg(available.height())));
        }
        const QMargins margins = QelWindowPlacement::ExpectedFrameMargins(shown);
        const QRect frame = shown->geometry().marginsAdded(margins);
        QVERIFY2(available.contains(frame),
                 qPrintable(what + QStringLiteral(": frame ") + describe(frame) + QStringLiteral(" outside ")
                            + describe(available)));
        const QSize least = shown->minimumSizeHint().expandedTo(shown->minimumSize());
        QVERIFY2(shown->width() >= least.width() && shown->height() >= least.height(),
                 qPrintable(what + QStringLiteral(": %1x%2 below its least %3x%4")
                                       .arg(shown->width())
                                       .arg(shown->height())
                                       .arg(least.width())
                                       .arg(least.height())));
        const QStringList clipped = clippedControls(shown);
        QVERIFY2(clipped.isEmpty(), qPrintable(what + QStringLiteral(": ") + clipped.join(QStringLiteral(" | "))));
        const QStringList cut = cutTexts(shown);
        for (const QString &text : cut)
            qWarning("%s: %s", qPrintable(what), qPrintable(text));
        QVERIFY2(cut.isEmpty(), qPrintable(what + QStringLiteral(": cut texts: ") + cut.join(QStringLiteral(" | "))));
    }

    // Triggers the entry and checks the window it opens, modal or not, then
    // closes it.
    void openAndCheck(const char *actionName, const std::function<void(QWidget *)> &alsoCheck = {})
    {
        QAction *entry = window()->findChild<QAction *>(QLatin1String(actionName));
        QVERIFY2(entry, actionName);
        entry->setEnabled(true);
        const QWidgetList before = shownWindows();
        QWidget *opened = nullptr;
        bool checked = false;
        QTimer probe;
        probe.setInterval(30);
        connect(&probe, &QTimer::timeout, this, [&] {
            if (checked)
                return;
            for (QWidget *top : shownWindows()) {
                if (before.contains(top) || !top->isVisible())
                    continue;
                opened = top;
                checked = true;
                check(top, QLatin1String(actionName));
                if (alsoCheck)
                    alsoCheck(top);
                // A modal window ends its own loop when closed.
                if (auto *dialog = qobject_cast<QDialog *>(top))
                    dialog->reject();
                top->close();
                return;
            }
        });
        probe.start();
        entry->trigger();
        QTRY_VERIFY2_WITH_TIMEOUT(checked, actionName, 10000);
        probe.stop();
        if (opened && opened->isVisible())
            opened->close();
    }

private slots:
    void initTestCase()
    {
        // The look the program shows: its style sheet and font, before any
        // window is made.
        QelStartup::ApplyLook(*qApp);
        qInfo("look %d %s", int(qApp->styleSheet().size()), qPrintable(QApplication::font().family()));
        f.reset(new InventoryWindow);
        available = window()->screen()->availableGeometry();
        // The main window as a user has it: filling the screen.
        window()->setGeometry(available.marginsRemoved(QMargins(0, 32, 0, 0)));
        QApplication::processEvents();
        qInfo("available screen area %s", qPrintable(describe(available)));
    }
    void cleanupTestCase() { f.reset(); }
    void init() { f->StartNextCase(); }

    void fittedFrameStaysInside_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QSize>("least");
        QTest::addColumn<QRect>("fitted");
        QTest::newRow("fits") << QRect(100, 100, 500, 400) << QSize(300, 300) << QRect(100, 100, 500, 400);
        QTest::newRow("title above the top") << QRect(200, -40, 500, 400) << QSize(0, 0) << QRect(200, 0, 500, 400);
        QTest::newRow("taller than the area") << QRect(200, -40, 965, 900) << QSize(900, 600)
                                              << QRect(200, 0, 965, 728);
        QTest::newRow("off to the right") << QRect(1200, 100, 400, 300) << QSize(0, 0) << QRect(966, 100, 400, 300);
        QTest::newRow("grown to its least") << QRect(0, 500, 400, 200) << QSize(600, 400) << QRect(0, 328, 600, 400);
        QTest::newRow("least larger than the area") << QRect(0, 0, 800, 600) << QSize(1500, 900)
                                                    << QRect(0, 0, 1366, 728);
    }
    void fittedFrameStaysInside()
    {
        QFETCH(QRect, frame);
        QFETCH(QSize, least);
        QFETCH(QRect, fitted);
        QCOMPARE(QelWindowPlacement::FittedFrame(frame, least, QRect(0, 0, 1366, 728)), fitted);
    }

    void menuWindowsOpenInsideTheScreen_data()
    {
        QTest::addColumn<QString>("action");
        for (const char *name : {"actionFreeDrawGeometry", "actionMultilevelVisualAid", "actionSignal_Processor",
                                 "actionMicrophone", "actionLayer_Management", "actionView_Management",
                                 "action_Trace_Management", "actionSignalProcessorManagement", "actionPreferences",
                                 "actionProject_Properties", "actionCheck_for_updates", "actionLoudSpeaker_Report",
                                 "actionMS_Screenshot", "actionMV_Screenshot"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void menuWindowsOpenInsideTheScreen()
    {
        QFETCH(QString, action);
        openAndCheck(qPrintable(action));
    }

    // The processor window, a page of the main window's central tabs, for a
    // processor of each family: on each page its page buttons open, and each
    // tab of the tab widgets those pages show (one level inside another as
    // well), the channel buttons and every other control lie inside the page
    // and every text fits.
    void processorWindowControlsInsideItsPage_data()
    {
        QTest::addColumn<QString>("type");
        for (const QString &type : {QelConst::PROCESSOR_CIRROX_816, QelConst::PROCESSOR_CIRROX_816_AES,
                                    QelConst::PROCESSOR_ZEPHAN_616_AES, QelConst::PROCESSOR_ORBEL_616_AES,
                                    QelConst::PROCESSOR_KOL_96})
            QTest::newRow(qPrintable(type)) << type;
    }
    void processorWindowControlsInsideItsPage()
    {
        QFETCH(QString, type);
        QTabBar *bar = window()->centralTabs->tabBar();
        int tab = -1;
        for (int i = 0; i < bar->count(); ++i) {
            if (bar->tabText(i) == QLatin1String("Processor Settings"))
                tab = i;
        }
        QVERIFY(tab >= 0);
        // A processor listed, as the Insert Signal Processor window lists one.
        window()->onInsertSignalProcessor(type, QStringLiteral("Amp P"));
        const auto removed = qScopeGuard([this, bar] {
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(0).center());
            window()->DeleteKOLSignalProcessorSelected(QStringLiteral("Amp P"));
        });
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
        QWidget *page = window()->processorSettingsPage;
        QTRY_VERIFY(page && page->isVisible());
        QApplication::processEvents();
        const QRect inMain(page->mapTo(window(), QPoint(0, 0)), page->size());
        QVERIFY2(window()->rect().contains(inMain), qPrintable(describe(inMain)));
        const QString shots = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
        QStringList faults;
        // The faults of a page or pop-up, and its picture (of the window it
        // is drawn in) under the given prefix.
        auto checkIn = [&](QWidget *root, QWidget *pictured, const QString &prefix, const QString &where) {
            QApplication::processEvents();
            const QStringList clipped = clippedControls(root);
            if (!clipped.isEmpty())
                faults << where + QStringLiteral(": ") + clipped.join(QStringLiteral(" | "));
            const QStringList cut = cutTexts(root);
            if (!cut.isEmpty())
                faults << where + QStringLiteral(": cut texts: ") + cut.join(QStringLiteral(" | "));
            if (!shots.isEmpty()) {
                QString file = QStringLiteral("%1-%2-%3-%4x%5.png")
                                   .arg(prefix, type, where)
                                   .arg(available.width())
                                   .arg(available.height());
                file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.-]+")), QStringLiteral("_"));
                pictured->grab().save(QDir(shots).filePath(file));
            }
        };
        auto checkPage = [&](const QString &where) { checkIn(page, window(), QStringLiteral("processor"), where); };
        // Each tab of the tab widgets shown under a page whose bar is in
        // view, and of those their tabs show. The pages' own tab widget is
        // walked by the page buttons.
        QWidget *pages = page->findChild<QWidget *>(QStringLiteral("deviceConfigTabWidget"));
        QVERIFY(pages);
        std::function<void(QWidget *, const QString &, int)> walkTabs = [&](QWidget *root, const QString &where,
                                                                             int depth) {
            checkPage(where);
            if (depth > 1)
                return;
            for (QTabWidget *tabs : root->findChildren<QTabWidget *>()) {
                if (tabs == pages || !tabs->isVisible() || !tabs->tabBar()->isVisible())
                    continue;
                // Only the outermost under the root: the others are walked from their tab.
                bool nested = false;
                for (QWidget *up = tabs->parentWidget(); up && up != root; up = up->parentWidget())
                    nested = nested || (qobject_cast<QTabWidget *>(up) && up != pages);
                if (nested)
                    continue;
                const int first = tabs->currentIndex();
                for (int i = 0; i < tabs->count(); ++i) {
                    if (i == first || !tabs->isTabEnabled(i) || !tabs->tabBar()->isTabVisible(i))
                        continue;
                    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(i).center());
                    walkTabs(tabs->widget(i), where + QStringLiteral(" > ") + tabs->tabText(i), depth + 1);
                }
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(first).center());
            }
        };
        for (const char *name : {"deviceOverviewButton", "delayIntegrationButton", "varskButton", "opProcessingButton",
                                 "SnapshotButton", "beamControlButton", "beamProcessingButton"}) {
            auto *button = page->findChild<QPushButton *>(QLatin1String(name));
            QVERIFY2(button, name);
            if (!button->isVisible() || !button->isEnabled())
                continue;
            QTest::mouseClick(button, Qt::LeftButton);
            walkTabs(page, button->text().simplified(), 0);
        }
        // The pop-ups the pages open, as the user opens them: the clipboard
        // windows from a right click on the overview's first row (its channel
        // and its equaliser cell), the delay-integration pop-up from its
        // button on the channel settings.
        auto popUpAndCheck = [&](const QString &what, const std::function<void()> &open) {
            const QWidgetList before = shownWindows();
            open();
            QWidget *opened = nullptr;
            const bool came = QTest::qWaitFor([&] {
                for (QWidget *top : shownWindows()) {
                    if (!before.contains(top))
                        opened = top;
                }
                return opened != nullptr;
            }, 2000);
            if (!came || !opened) {
                faults << what + QStringLiteral(": did not open");
                return;
            }
            checkIn(opened, opened, QStringLiteral("processor-popup"), what);
            opened->close();
            QApplication::processEvents();
        };
        auto *overview = page->findChild<QPushButton *>(QStringLiteral("deviceOverviewButton"));
        auto *table = page->findChild<QTableView *>(QStringLiteral("deviceTable"));
        if (overview && overview->isVisible() && table) {
            QTest::mouseClick(overview, Qt::LeftButton);
            QApplication::processEvents();
            for (int column : {0, 1}) {
                const QModelIndex cell = table->model()->index(0, column);
                if (!cell.isValid() || table->isColumnHidden(column))
                    continue;
                popUpAndCheck(QStringLiteral("Device Overview clipboard, column %1").arg(column), [table, cell] {
                    const QPoint at = table->visualRect(cell).center();
                    QContextMenuEvent press(QContextMenuEvent::Mouse, at, table->viewport()->mapToGlobal(at));
                    QApplication::sendEvent(table->viewport(), &press);
                });
            }
        }
        auto *processing = page->findChild<QPushButton *>(QStringLiteral("opProcessingButton"));
        if (processing && processing->isVisible()) {
            QTest::mouseClick(processing, Qt::LeftButton);
            QApplication::processEvents();
            auto *delay = page->findChild<QPushButton *>(QStringLiteral("zeph_CS_DelayIntegration"));
            if (delay && delay->isVisible())
                popUpAndCheck(QStringLiteral("Delay Integration"), [delay] { QTest::mouseClick(delay, Qt::LeftButton); });
        }
        // Each fault on a line of its own: the failure's message is cut short.
        for (const QString &fault : faults)
            qWarning("%s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }

    // Tools > Auto-Splay's window, as it opens on the project's flown
    // systems (none here: the window without rows).
    void autoSplayWindowInsideTheScreen()
    {
        QelAutoSplay *autoSplay = window()->autoSplayDialog;
        QVERIFY(autoSplay);
        SpeakerSysLSIntersectionDataMap planes;
        autoSplay->PopulateData(ListOfObjects(), planes);
        autoSplay->show();
        QVERIFY(QTest::qWaitForWindowExposed(autoSplay));
        check(autoSplay, QStringLiteral("Auto-Splay"));
        autoSplay->close();
    }

    // File > Import > Graphics: the drawing's options dialog, after the
    // file dialog (answered with a drawing's name).
    void drawingImportDialogInsideTheScreen()
    {
        QelFileDialog::SetHook([](const QelFileDialogRequest &) {
            return QDir::temp().filePath(QStringLiteral("hall.dxf"));
        });
        const auto unhooked = qScopeGuard([] { QelFileDialog::SetHook({}); });
        openAndCheck("actionImport_Graphics");
    }

    // The pop-ups the processor window and the measurement viewer open for
    // a name: Save Output Channels and Store Live Trace, each opened as its
    // owner opens it.
    void namePopUpsInsideTheScreen_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("Save Output Channels") << QStringLiteral("Save Output Channels");
        QTest::newRow("Store Live Trace") << QStringLiteral("Store Live Trace");
    }
    void namePopUpsInsideTheScreen()
    {
        QFETCH(QString, what);
        QWidget *popUp = nullptr;
        if (what == QLatin1String("Save Output Channels")) {
            QelProcessorSettings *processors = window()->ProcessorSettingsWindow();
            QVERIFY(processors);
            popUp = processors->SaveOutputChannelsPopUp();
            QVERIFY(popUp);
            popUp->show();
        } else {
            QelRename *rename = QelRename::GetRenameInstance();
            QVERIFY(rename);
            QVERIFY(rename->Show(QEL_RENAME_POP_UP_TRACE, QStringLiteral("Trace 1")));
            QCOMPARE(rename->windowTitle(), what);
            popUp = rename;
        }
        QVERIFY(QTest::qWaitForWindowExposed(popUp));
        check(popUp, what);
        popUp->close();
        QTRY_VERIFY(!popUp->isVisible());
    }

    // Windows without a parent (the Insert Loudspeaker window, About) open
    // over the main window, wherever it stands, not in a corner of the
    // screen: here the main window fills the right two thirds of it.
    void windowsWithoutParentOpenOverTheMainWindow_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("Insert Loudspeaker") << QStringLiteral("actionLoudspeaker_System");
        QTest::newRow("About") << QStringLiteral("actionAbout_KELD_3D");
    }
    void windowsWithoutParentOpenOverTheMainWindow()
    {
        QFETCH(QString, action);
        const QRect full = window()->geometry();
        const auto restored = qScopeGuard([this, full] {
            window()->setGeometry(full);
            QApplication::processEvents();
        });
        const int third = available.width() / 3;
        window()->setGeometry(QRect(available.left() + third, available.top() + 32, available.width() - third,
                                    available.height() - 32));
        QApplication::processEvents();
        const QPoint mainCentre = window()->frameGeometry().center();
        openAndCheck(qPrintable(action), [this, mainCentre](QWidget *top) {
            const QMargins margins = QelWindowPlacement::ExpectedFrameMargins(top);
            const QRect frame = top->geometry().marginsAdded(margins);
            // The window's own area centred over the main window, then its
            // frame kept inside the screen.
            QRect centred(QPoint(0, 0), top->geometry().size());
            centred.moveCenter(mainCentre);
            const QRect expected =
                QelWindowPlacement::FittedFrame(centred.marginsAdded(margins), QSize(0, 0), available);
            QVERIFY2((frame.center() - expected.center()).manhattanLength() <= 4,
                     qPrintable(QStringLiteral("%1 at %2, expected at %3")
                                    .arg(top->objectName(), describe(frame), describe(expected))));
        });
    }

    // The Insert Loudspeaker window, on every page its switch offers.
    void loudspeakerWindowPagesInsideTheScreen()
    {
        QelFlownLSInsert *insert = window()->loudspeakerInsert;
        QVERIFY(insert);
        openAndCheck("actionLoudspeaker_System", [this, insert](QWidget *top) {
            QCOMPARE(top, static_cast<QWidget *>(insert));
            QComboBox *pages = insert->findChild<QComboBox *>(QStringLiteral("pageSwitch"));
            QVERIFY(pages);
            const QStringList titles = [pages] {
                QStringList all;
                for (int i = 0; i < pages->count(); ++i)
                    all << pages->itemText(i);
                return all;
            }();
            for (const QString &title : titles) {
                insert->on_pageSwitch_currentIndexChanged(title);
                QApplication::processEvents();
                check(insert, QStringLiteral("Insert Loudspeaker, ") + title);
            }
        });
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_window_placement.moc"
