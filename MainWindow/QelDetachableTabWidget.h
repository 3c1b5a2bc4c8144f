// A tab container whose pages can be torn off into floating windows and put
// back. A double click on a tab moves its page into a QelDetachableDialog;
// closing that window docks the page again just before the next page, in
// order of adding, that is still docked. The container also follows which of
// the main window's four central pages (told apart by window title) is
// current and reports when the model view or the measurement view shows or
// hides. Docked pages are its children; floating pages live in dialogs it
// made and deletes. Owned by its parent widget; GUI thread only.
#pragma once

#include <QList>
#include <QWidget>

class QStackedLayout;
class QTabBar;
class QVBoxLayout;
class QelDetachableDialog;

class QelDetachableTabWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QelDetachableTabWidget(QWidget *parent = nullptr);
    // Floating pages go with their dialogs.
    ~QelDetachableTabWidget() override;

    void addWidget(QWidget *widget);
    // Nothing for a page already held; otherwise it is docked where the
    // insert-index rule places it, its window title as tab text.
    void insertWidget(int index, QWidget *widget);
    // The page leaves the container without a parent; a floating page's
    // window closes.
    void removeWidget(QWidget *widget);
    // A central page is torn off only while another page stays docked.
    void detachWidget(QWidget *widget);
    void attachWidget(QWidget *widget);
    // Where a held page docks: before the next page in order of adding that
    // is docked, else at the end; -1 for a page not held.
    int tabInsertIndexForWidget(QWidget *widget) const;
    // True for a page that is not docked, also one never added.
    bool isFloating(QWidget *widget) const;
    int getCentralTabInFocus() const { return centralTabInFocus; }
    // Makes a docked page's tab current; a floating page is left alone.
    void raiseTab(QWidget *widget);
    // Brings the docked "Object Settings" page to the front.
    void showWidget();
    bool autoHide() const { return autoHideFlag; }
    // True hides the container at once when nothing is docked, shows it
    // otherwise; false changes no visibility.
    void setAutoHide(bool autoHide);
    // Recomputes the central tab in focus and reports the visibility of the
    // model view and the measurement view.
    void visibilityChanged();

    // The floating window of a page, null for a docked page.
    QelDetachableDialog *dialogForWidget(QWidget *widget) const;
    QTabBar *tabBar() const { return bar; }
    // The held pages in order of adding and the docked ones in tab order.
    QList<QWidget *> widgets() const { return pages; }
    QList<QWidget *> dockedWidgets() const;

signals:
    void ModelSpaceTabVisibilityChanged(bool visible);
    void MeasurementViewTabVisibilityChanged(bool visible, bool updateButtonsFlag);

public slots:
    void onTabBarCurrentChanged(int index);
    void onTabBarDoubleClicked(int index);
    void onTabMoved(int from, int to);
    void onDetachableDialogClose(QelDetachableDialog *detachableDialog);

protected:
    // Draws the background through the style, so a style-sheet background shows.
    void paintEvent(QPaintEvent *event) override;

private:
    void dock(int index, QWidget *widget);
    void undock(QWidget *widget);
    void forget(QObject *page);

    int centralTabInFocus = 0;
    QVBoxLayout *mainLayout = nullptr;
    QStackedLayout *stack = nullptr;
    QTabBar *bar = nullptr;
    QList<QWidget *> pages;
    bool autoHideFlag = true;
};
