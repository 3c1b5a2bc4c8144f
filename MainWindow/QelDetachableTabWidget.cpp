#include "MainWindow/QelDetachableTabWidget.h"

#include "Application/QelLogWriter.h"
#include "MainWindow/QelDetachableDialog.h"

#include <QPainter>
#include <QStackedLayout>
#include <QStyleOption>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

const QString modelViewTitle = QStringLiteral("Model View");
const QString objectSettingsTitle = QStringLiteral("Object Settings");
const QString processorSettingsTitle = QStringLiteral("Processor Settings");
const QString measurementViewTitle = QStringLiteral("Measurement View");

const char *const tabBarStyle =
    "QTabBar::tab {   background: #404040;   font-size: 13px;   color: #dedede;   padding-left: 1px;"
    "   border-right: 1px solid black;   border-bottom: 1px solid black;   height: 22px;}"
    "QTabBar::tab:last {   padding-right: 1px;   border-right: none;}"
    "QTabBar::tab:selected {   color: #ffffff;   background: #555555;   padding-right: 1px;"
    "   border-right: none;   border-bottom: 1px solid #555555;}"
    "QTabBar::tab:previous-selected {   padding-left: 0px;   border-left: 1px solid black;}";

bool isCentralTitle(const QString &title)
{
    return title == modelViewTitle || title == objectSettingsTitle || title == processorSettingsTitle
        || title == measurementViewTitle;
}

void Trace(const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, text);
}

} // namespace

QelDetachableTabWidget::QelDetachableTabWidget(QWidget *parent)
    : QWidget(parent)
    , mainLayout(new QVBoxLayout(this))
    , stack(new QStackedLayout)
    , bar(new QTabBar(this))
{
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    bar->setObjectName(QStringLiteral("detachableTabBar"));
    bar->setMovable(true);
    bar->setDrawBase(false);
    bar->setStyleSheet(QString::fromLatin1(tabBarStyle));
    mainLayout->addWidget(bar);
    mainLayout->addLayout(stack);
    connect(bar, &QTabBar::currentChanged, this, &QelDetachableTabWidget::onTabBarCurrentChanged);
    connect(bar, &QTabBar::tabBarDoubleClicked, this, &QelDetachableTabWidget::onTabBarDoubleClicked);
    connect(bar, &QTabBar::tabMoved, this, &QelDetachableTabWidget::onTabMoved);
}

QelDetachableTabWidget::~QelDetachableTabWidget()
{
    // The children go after this body; none of their signals may reach us then.
    disconnect(bar, nullptr, this, nullptr);
    for (QWidget *page : qAsConst(pages))
        disconnect(page, nullptr, this, nullptr);
    const QList<QWidget *> held = pages;
    for (QWidget *page : held) {
        if (QelDetachableDialog *dialog = dialogForWidget(page)) {
            disconnect(dialog, nullptr, this, nullptr);
            delete dialog;
        }
    }
}

void QelDetachableTabWidget::addWidget(QWidget *widget)
{
    insertWidget(pages.size(), widget);
}

void QelDetachableTabWidget::insertWidget(int index, QWidget *widget)
{
    if (!widget || pages.contains(widget))
        return;
    pages.insert(qBound(0, index, pages.size()), widget);
    // A page deleted by someone else must not leave a dead tab behind.
    connect(widget, &QObject::destroyed, this, &QelDetachableTabWidget::forget);
    dock(tabInsertIndexForWidget(widget), widget);
}

void QelDetachableTabWidget::removeWidget(QWidget *widget)
{
    if (!widget || !pages.contains(widget))
        return;
    QelDetachableDialog *dialog = dialogForWidget(widget);
    pages.removeAll(widget);
    disconnect(widget, &QObject::destroyed, this, &QelDetachableTabWidget::forget);
    if (stack->indexOf(widget) >= 0) {
        undock(widget);
        widget->setParent(nullptr);
        return;
    }
    if (dialog) {
        disconnect(dialog, nullptr, this, nullptr);
        dialog->close();
        // The page leaves with no parent, as a docked one does; the window goes.
        widget->setParent(nullptr);
        dialog->deleteLater();
    }
}

void QelDetachableTabWidget::detachWidget(QWidget *widget)
{
    if (!widget || stack->indexOf(widget) < 0)
        return;
    if (isCentralTitle(widget->windowTitle()) && stack->count() < 2)
        return;
    const QSize size = widget->size();
    undock(widget);

    auto *dialog = new QelDetachableDialog(widget, nullptr);
    // The window keeps the size the page had in the tab: its layout would
    // otherwise hand the page's own limits back to it at the first layout pass.
    dialog->layout()->setSizeConstraint(QLayout::SetNoConstraint);
    dialog->setFixedSize(size);
    dialog->setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint
                           | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    connect(dialog, &QelDetachableDialog::onCloseSignal, this, &QelDetachableTabWidget::onDetachableDialogClose);
    dialog->show();

    if (autoHideFlag && stack->count() == 0)
        hide();
}

void QelDetachableTabWidget::attachWidget(QWidget *widget)
{
    if (!widget || !pages.contains(widget) || stack->indexOf(widget) >= 0)
        return;
    dock(tabInsertIndexForWidget(widget), widget);
    if (stack->count() > 0)
        show();
    emit ModelSpaceTabVisibilityChanged(centralTabInFocus == 0);
}

int QelDetachableTabWidget::tabInsertIndexForWidget(QWidget *widget) const
{
    const int at = pages.indexOf(widget);
    if (at < 0)
        return -1;
    for (int next = at + 1; next < pages.size(); ++next) {
        const int tab = stack->indexOf(pages.at(next));
        if (tab >= 0)
            return tab;
    }
    return stack->count();
}

bool QelDetachableTabWidget::isFloating(QWidget *widget) const
{
    return !widget || stack->indexOf(widget) < 0;
}

void QelDetachableTabWidget::raiseTab(QWidget *widget)
{
    const int tab = widget ? stack->indexOf(widget) : -1;
    if (tab >= 0)
        bar->setCurrentIndex(tab);
}

void QelDetachableTabWidget::showWidget()
{
    for (int tab = 0; tab < stack->count(); ++tab) {
        if (stack->widget(tab)->windowTitle() == objectSettingsTitle) {
            bar->setCurrentIndex(tab);
            return;
        }
    }
}

void QelDetachableTabWidget::setAutoHide(bool autoHide)
{
    autoHideFlag = autoHide;
    if (autoHideFlag)
        setVisible(stack->count() > 0);
}

void QelDetachableTabWidget::visibilityChanged()
{
    Trace(QStringLiteral("Visibility Changed.. Method QelDetachableTabWidget::visibilityChanged Start"));
    QWidget *model = nullptr;
    QWidget *object = nullptr;
    QWidget *processor = nullptr;
    QWidget *measurement = nullptr;
    for (int tab = 0; tab < stack->count(); ++tab) {
        QWidget *page = stack->widget(tab);
        const QString title = page->windowTitle();
        if (title == modelViewTitle)
            model = page;
        else if (title == objectSettingsTitle)
            object = page;
        else if (title == processorSettingsTitle)
            processor = page;
        else
            measurement = page;
    }
    const int current = bar->currentIndex();
    if (current < 0 || current >= stack->count())
        return;
    QWidget *page = stack->widget(current);

    if (page && (page == object || page == processor)) {
        centralTabInFocus = page == object ? 1 : 2;
        if (!model) {
            emit ModelSpaceTabVisibilityChanged(true);
        } else if (measurement) {
            emit ModelSpaceTabVisibilityChanged(false);
            emit MeasurementViewTabVisibilityChanged(false, false);
        } else {
            emit MeasurementViewTabVisibilityChanged(false, true);
        }
    } else if (page && page == model) {
        centralTabInFocus = 0;
        emit ModelSpaceTabVisibilityChanged(true);
    } else if (page && page == measurement) {
        centralTabInFocus = 3;
        emit MeasurementViewTabVisibilityChanged(true, true);
    }
    Trace(QStringLiteral("Method QelDetachableTabWidget::visibilityChanged End"));
}

QList<QWidget *> QelDetachableTabWidget::dockedWidgets() const
{
    QList<QWidget *> docked;
    for (int tab = 0; tab < stack->count(); ++tab)
        docked << stack->widget(tab);
    return docked;
}

QelDetachableDialog *QelDetachableTabWidget::dialogForWidget(QWidget *widget) const
{
    // A floating page lives in its window; a docked one is the container's.
    if (!widget || !pages.contains(widget))
        return nullptr;
    return qobject_cast<QelDetachableDialog *>(widget->parentWidget());
}

void QelDetachableTabWidget::onTabBarCurrentChanged(int index)
{
    stack->setCurrentIndex(index);
    visibilityChanged();
}

void QelDetachableTabWidget::onTabBarDoubleClicked(int index)
{
    if (index < 0 || index >= stack->count())
        return;
    detachWidget(stack->widget(index));
}

void QelDetachableTabWidget::onTabMoved(int from, int to)
{
    if (from == to)
        return;
    QWidget *page = stack->widget(from);
    stack->removeWidget(page);
    stack->insertWidget(to, page);
    // The tab bar keeps the moved tab current; the stack shows it again.
    stack->setCurrentIndex(bar->currentIndex());
    visibilityChanged();
}

void QelDetachableTabWidget::onDetachableDialogClose(QelDetachableDialog *detachableDialog)
{
    disconnect(detachableDialog, &QelDetachableDialog::onCloseSignal, this,
               &QelDetachableTabWidget::onDetachableDialogClose);
    attachWidget(detachableDialog->contentWidget());
    // Nothing refers to the emptied window any more.
    detachableDialog->deleteLater();
}

void QelDetachableTabWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void QelDetachableTabWidget::dock(int index, QWidget *widget)
{
    // The stack holds the page before the tab bar may make its tab current.
    stack->insertWidget(index, widget);
    bar->insertTab(index, widget->windowTitle());
}

void QelDetachableTabWidget::undock(QWidget *widget)
{
    const int tab = stack->indexOf(widget);
    // The stack changes first: removing the current tab makes the bar pick
    // another one, whose handler reads the stack.
    stack->removeWidget(widget);
    bar->removeTab(tab);
}

void QelDetachableTabWidget::forget(QObject *page)
{
    // Only the address and the parent are read: the page is already half
    // destroyed.
    auto *widget = static_cast<QWidget *>(page);
    pages.removeAll(widget);
    const int tab = stack->indexOf(widget);
    if (tab >= 0) {
        // The stack would only let go of the page once it leaves its parent,
        // after this; until then the bar's new current tab would show the
        // page at that index in the old order.
        stack->removeWidget(widget);
        bar->removeTab(tab);
    }
    // The page still names its parent while it is being destroyed.
    if (auto *dialog = qobject_cast<QelDetachableDialog *>(widget->parentWidget()))
        dialog->deleteLater();
}
