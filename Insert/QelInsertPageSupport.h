// What the array-kind pages of the Insert Loudspeaker window set up alike:
// the six position and rotation fields (no spin buttons, their edits run the
// page's rig slot, one Tab chain ending in the Tab wrap of the toe field),
// the element table's look, the end of a page whose container the window
// hosts, and the page's entry and title row in the window's page table. Each
// page's constructor, destructor, event filter and HostIn call these with
// the page's own widgets; what differs between the kinds stays in the page.
// Free functions and plain records; GUI thread only.
#pragma once

#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelInsertPageTable.h"
#include "Panels/QelObjectSettingsSupport.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <initializer_list>
#include <optional>
#include <utility>

class QEvent;
class QObject;
class QTableWidget;
class QWidget;
class QelCustomDoubleSpinBox;
class QelProject;

// A page's reference position X, Y, Z and its roll, tilt and toe fields, in
// the order of their Tab chain.
struct QelPositionFields
{
    QelCustomDoubleSpinBox *x = nullptr;
    QelCustomDoubleSpinBox *y = nullptr;
    QelCustomDoubleSpinBox *z = nullptr;
    QelCustomDoubleSpinBox *roll = nullptr;
    QelCustomDoubleSpinBox *tilt = nullptr;
    QelCustomDoubleSpinBox *toe = nullptr;
};

// What an array-kind page's HostIn gives the page table besides the
// operations every page has under the same names (HostPageOperations).
struct QelArrayPageHosting
{
    QelHostedPage page = QelHostedPage::GroundStacked;
    QString title;
    QWidget *content = nullptr;
    // Only the pages with a rigging report of their own.
    QPushButton *riggingReport = nullptr;
    QelCustomDoubleSpinBox *referenceFields[3] = {nullptr, nullptr, nullptr};
    // The page's members the window points at its shared layer combo and
    // whose layer it remembers.
    QPointer<QComboBox> *windowLayerCombo = nullptr;
    QString *layerName = nullptr;

    // The page's reference position fields and its layer members.
    void Reference(QelCustomDoubleSpinBox *x, QelCustomDoubleSpinBox *y, QelCustomDoubleSpinBox *z)
    {
        referenceFields[0] = x;
        referenceFields[1] = y;
        referenceFields[2] = z;
    }
    void Layers(QPointer<QComboBox> *combo, QString *name)
    {
        windowLayerCombo = combo;
        layerName = name;
    }
};

namespace QelInsertPageSupport {

// Every list of the combos opens with the program's item delegate.
void UseListDelegates(std::initializer_list<QComboBox *> combos);

// The fields take typed values only: no spin buttons.
void HideSpinButtons(const QelPositionFields &fields);

// Every edit of a field runs the page's slot (the rig figures and the
// preview follow the position and the angles).
template <class Page>
void ConnectFieldEdits(const QelPositionFields &fields, Page *page, void (Page::*slot)())
{
    for (QelCustomDoubleSpinBox *field : {fields.tilt, fields.toe, fields.roll, fields.x, fields.y, fields.z})
        QObject::connect(field, QOverload<double>::of(&QDoubleSpinBox::valueChanged), page, slot);
}

// Tab walks X, Y, Z, roll, tilt, toe; the filter (the page) watches the toe
// field for the Tab that wraps to the position panel (FilterTabWrap).
void ChainFields(const QelPositionFields &fields, QObject *filter);

// The page's event filter: a Tab out of last arms the wrap, the next Tab
// event puts the focus on target (consumed); every other event goes to the
// page's own QMainWindow filter.
bool FilterTabWrap(QMainWindow *page, QObject *watched, QEvent *event, QObject *last, bool &pending,
                   QWidget *target);

// An element table's look: no row header, nothing editable or selectable,
// a grid, rows rows of 35 pixels; columns 1, 4 and 5 stretch and the sized
// columns keep their widths in sizedMode. stretchAll first stretches every
// column (the sized ones then take their own mode).
void SetUpElementTable(QTableWidget *table, int rows, QHeaderView::ResizeMode sizedMode,
                       std::initializer_list<std::pair<int, int>> sizedColumns, bool stretchAll = false);
// A row's processor combo emptied and, with a project, refilled with its
// processor choices (column-array processors left out); false without a
// project (the combo stays empty). The page then chooses its row's entry.
bool RefillProcessors(QComboBox *combo, const QelProject *project);

// The model lists are filled and marked as the settings panels fill theirs.
using QelObjectSettingsSupport::FillModelList;
using QelObjectSettingsSupport::kNoDirectivityTip;

// The container the window took into its page host is no longer a child of
// the page: it goes here, with the page.
void DeleteHostedContent(QPointer<QWidget> &content, const QWidget *page);

// Deletes each owned object and clears its pointer, in the order given.
template <class... Owned>
void DeleteOwned(Owned *&...owned)
{
    ((delete owned, owned = nullptr), ...);
}

// Enters the page and its title row into the window (the row's own steps,
// defaultName, takeSnapshot, before and after, set by the caller); the
// entry's destroy deletes the page. appliedFlag is
// the page class's Apply flag and appliedArray the member holding the array
// the last Apply made.
template <class Page, class Array>
void HostArrayPage(QelFlownLSInsert *window, Page *page, const QelArrayPageHosting &hosting, QelPageTitleRow row,
                   bool &appliedFlag, Array *&appliedArray)
{
    QPointer<Page> guard(page);
    QelHostedPageEntry entry;
    entry.page = hosting.page;
    entry.contentWidget = hosting.content;
    entry.riggingReport = hosting.riggingReport;
    for (int axis = 0; axis < 3; ++axis)
        entry.referenceFields[axis] = hosting.referenceFields[axis];
    QPointer<QComboBox> *windowLayerCombo = hosting.windowLayerCombo;
    QString *layerName = hosting.layerName;
    entry.useLayerCombo = [windowLayerCombo](QComboBox *combo) { *windowLayerCombo = combo; };
    entry.rememberedLayer = [layerName] { return *layerName; };
    entry.rememberLayer = [layerName](const QString &name) { *layerName = name; };
    HostPageOperations(entry, page);
    entry.destroy = [guard] { delete guard.data(); };
    window->HostPage(entry);

    bool *flag = &appliedFlag;
    Array **applied = &appliedArray;
    row.title = hosting.title;
    row.page = hosting.page;
    row.isApplied = [flag, applied] { return *flag && *applied; };
    // An opening ends (or a new one starts) without the array the last Apply
    // made: it is the project's, and that project may be closed by the next.
    row.clearApplied = [flag, applied] {
        *flag = false;
        *applied = nullptr;
    };
    row.appliedName = [applied]() -> std::optional<QString> {
        if (*applied && (*applied)->getAnchor())
            return (*applied)->getAnchor()->getName();
        return std::nullopt;
    };
    row.ok = [page] { page->on_okBtn_clicked(); };
    window->AddPageTitle(row);
}

} // namespace QelInsertPageSupport
