// The Insert Loudspeaker window's table of hosted pages: one entry per page
// class the window holds besides its own flown page, and one row per title of
// its page switch that such a page answers. The window walks these in the
// fixed orders its operations need (positions, closing, showing, modes,
// destruction) and knows nothing else of the pages; each page, when it joins
// the program, adds its entry and its rows where the window builds it, with
// its own operations behind the members below. A title without a row is not
// offered, and chosen from the form's list it shows the flown page.
//
// Plain records of callables and borrowed widgets: the window owns the pages
// through the entries' destroy member. GUI thread only.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QPushButton;
class QWidget;
class QelCustomDoubleSpinBox;

// The page classes the window hosts, one entry each.
enum class QelHostedPage {
    GroundStacked,
    PointSource,
    NPointSource,
    Gradient,
    // Also shown as "Uncoupled Array".
    Individual,
    KOL,
};

struct QelHostedPageEntry
{
    QelHostedPage page = QelHostedPage::GroundStacked;
    // The page widget the window puts into its page host; the page's own
    // "InsertObjectName" property on it names the array the page inserts.
    QWidget *contentWidget = nullptr;
    // The page's "Rigging Report" button, where it has one (ground-stacked
    // and gradient pages); hidden or shown by the workspace mode.
    QPushButton *riggingReport = nullptr;
    // The page's reference position X, Y, Z in the current distance unit.
    QelCustomDoubleSpinBox *referenceFields[3] = {nullptr, nullptr, nullptr};
    // Points the page's form at the window's shared layer combo.
    std::function<void(QComboBox *)> useLayerCombo;
    // The layer name the page remembers (empty when none).
    std::function<QString()> rememberedLayer;
    std::function<void(const QString &)> rememberLayer;
    // Moves the page's preview to the layer the shared combo shows.
    std::function<void()> layerChanged;
    // The page's rig calculation and the zoom of its preview to its extent.
    std::function<void()> rigCalculation;
    std::function<void()> zoomToExtent;
    // Drops the page's revert snapshot (SetRevertPointerNull).
    std::function<void()> dropSnapshot;
    // Removes the page's preview object from view and project (ClearModelViewData).
    std::function<void()> clearPreview;
    // Refills the page's processor lists after the project's processors changed.
    std::function<void()> updateProcessorList;
    // True when the page's reference point lies within the venue limits.
    std::function<bool()> validatePositions;
    // The individual page only: its "shown as Uncoupled Array" state.
    std::function<void(bool)> setUncoupled;
    // Deletes the page (the window's destructor, in its order).
    std::function<void()> destroy;
};

// The seven operations every hosted page offers under the same names:
// layer follow, rig calculation, zoom, snapshot drop, preview removal,
// processor refill and the venue test.
template <class Page>
void HostPageOperations(QelHostedPageEntry &entry, Page *page)
{
    entry.layerChanged = [page] { page->UpdatePreviewForLayerChange(); };
    entry.rigCalculation = [page] { page->RigCalculator(); };
    entry.zoomToExtent = [page] { page->ApplyZoomToExtent(); };
    entry.dropSnapshot = [page] { page->SetRevertPointerNull(); };
    entry.clearPreview = [page] { page->ClearModelViewData(); };
    entry.updateProcessorList = [page] { page->UpdateProcessorList(); };
    entry.validatePositions = [page] { return page->ValidatePositions(); };
}

struct QelPageTitleRow
{
    // The item text of the page switch.
    QString title;
    QelHostedPage page = QelHostedPage::GroundStacked;
    // The name a new array of the page gets.
    std::function<QString()> defaultName;
    // The page's applied flag for this title (Apply inserted an array during
    // the current opening), and its clearing.
    std::function<bool()> isApplied;
    std::function<void()> clearApplied;
    // The name the field shows while applied: the applied array's anchor
    // name, or the page's last applied name; nothing when the page holds no
    // applied array.
    std::function<std::optional<QString>()> appliedName;
    // The page takes its revert snapshot.
    std::function<void()> takeSnapshot;
    // The title's own steps before the name is settled and after the page is
    // shown (model lists, the uncoupled part of the individual page).
    std::function<void()> before;
    std::function<void()> after;
    // The page's OK, run by Return; empty where the title has none.
    std::function<void()> ok;
};
