// The Measurement tab's live behaviour: the resolution list follows the
// vertical window, and the viewer choices go back to their defaults when the
// main window changes projects.
#include "Dialogs/QelProjectPreferences.h"

#include "ui_QelProjectPreferences.h"

#include <QStringList>

#include <array>

namespace {

struct MeasurementResolutionList {
    // A piece of text looked for anywhere in the chosen range's name, not the whole name.
    const char *window;
    QStringList items;
};

// Tested in this order: "60 dB" holds no "90", and "6 dB" reaches "6" only
// after every longer number has failed.
const std::array<MeasurementResolutionList, 8> &MeasurementResolutionLists()
{
    // Built once, on the first call, and shared by neighbouring windows. The wider the window, the
    // coarser the steps offered.
    static const QStringList coarse = {"30 dB", "20 dB", "15 dB", "12 dB", "10 dB"};
    static const QStringList medium = {"15 dB", "12 dB", "10 dB", "6 dB"};
    static const QStringList fine = {"10 dB", "6 dB", "3 dB"};
    static const QStringList finest = {"3 dB", "1 dB"};
    static const std::array<MeasurementResolutionList, 8> lists = {{{"90", coarse},
                                                                    {"60", coarse},
                                                                    {"45", medium},
                                                                    {"30", medium},
                                                                    {"20", fine},
                                                                    {"15", fine},
                                                                    {"10", finest},
                                                                    {"6", finest}}};
    return lists;
}

} // namespace

// The first window found in the text decides: "45 dB" brings the four entries from "15 dB" to "6
// dB". A text that matches none, such as an empty one, leaves the list alone.
void QelProjectPreferences::on_MV_vtRangeValue_currentIndexChanged(const QString &text)
{
    for (const MeasurementResolutionList &list : MeasurementResolutionLists()) {
        if (text.contains(QLatin1String(list.window), Qt::CaseInsensitive)) {
            // Clearing drops the chosen resolution too. Whoever wants a certain one must select it
            // after the range, as SetToPreviousValues and ClearMVSettings do.
            ui->MV_vtResValue->clear();
            ui->MV_vtResValue->addItems(list.items);
            return;
        }
    }
}

// The defaults are positions in the lists, not texts, so reordering the items of a combo box
// changes what is selected here.
void QelProjectPreferences::ClearMVSettings()
{
    ui->MV_headroomMaxValue->setCurrentIndex(0);
    ui->MV_htRangeValue->setCurrentIndex(0);
    ui->MV_ifftWinSizeValue->setCurrentIndex(1);
    // Must come before the resolution: a change of range refills that list and would discard an
    // earlier choice.
    ui->MV_vtRangeValue->setCurrentIndex(0);
    // The fifth entry, which among the lists above only the coarse one has: "10 dB".
    ui->MV_vtResValue->setCurrentIndex(4);
}

// Sent while the user moves through the open list, before anything is chosen, so only the drag
// flag changes here. The four handlers below do the same for their lists.
void QelProjectPreferences::on_MV_vtRangeValue_highlighted(const QString &)
{
    isDragging = false;
}

void QelProjectPreferences::on_MV_vtResValue_highlighted(const QString &)
{
    isDragging = false;
}

void QelProjectPreferences::on_MV_htRangeValue_highlighted(const QString &)
{
    isDragging = false;
}

void QelProjectPreferences::on_MV_ifftWinSizeValue_highlighted(const QString &)
{
    isDragging = false;
}

void QelProjectPreferences::on_MV_headroomMaxValue_highlighted(const QString &)
{
    isDragging = false;
}
