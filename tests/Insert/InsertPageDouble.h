// A stand-in for an array page of the Insert Loudspeaker window: a page
// widget with three reference fields, an uncoupled part and a rigging-report
// button, the page's state (applied flags and names, remembered layer, the
// shared layer combo it was given, its position check's answer, the
// uncoupled flag) and a log of what the window asked of it, shared by every
// double of a window. HostPageDoubles hands the window one double per page
// and one row per title; the window owns them and deletes them with itself.
#pragma once

#include "Application/QelConstants.h"
#include "Insert/QelFlownLSInsert.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>

// Builds a page's real widgets and hands them out as an entry of callbacks and one row per title,
// so a test can change the plain members and read back what was asked. Every callback reaches the
// double through a captured raw pointer and reads the members when called, so a change made after
// hosting still counts. HostOn makes the doubles, hosts each entry and then adds the title rows,
// which need the doubles to exist. Most callbacks append a "tag:what" line to one shared log, so
// the order of calls across pages can be compared. Running an entry's destroy callback ends the
// double and with it the use of all its callbacks.
struct InsertPageDouble
{
    QelHostedPage page;
    QString tag;
    // Shared by the doubles of one window.
    std::shared_ptr<QStringList> log;
    // Guarded because a Qt parent may delete the content first; the pointer is then null and the
    // destructor's delete does nothing.
    QPointer<QWidget> content;
    QelCustomDoubleSpinBox *fields[3] = {nullptr, nullptr, nullptr};
    QWidget *uncoupledPart = nullptr;
    QPushButton *riggingReport = nullptr;
    QPointer<QComboBox> layerCombo;
    QString layerName;
    bool validPosition = true;
    bool uncoupled = false;
    // Per title (the individual page answers two).
    std::map<QString, bool> applied;
    // No value means no name was applied, which stays distinct from an applied empty name.
    std::map<QString, std::optional<QString>> appliedNames;
    std::map<QString, QString> defaultNames;

    // The content starts without a parent, while the fields, the uncoupled part and the button are
    // its children and are deleted with it.
    InsertPageDouble(QelHostedPage kind, const QString &name, std::shared_ptr<QStringList> sharedLog)
        : page(kind), tag(name), log(std::move(sharedLog)), content(new QWidget)
    {
        content->setObjectName(name + QStringLiteral("Widget"));
        auto *layout = new QVBoxLayout(content);
        const char *axes[3] = {"xRefPos", "yRefPos", "zRefPos"};
        for (int axis = 0; axis < 3; ++axis) {
            fields[axis] = new QelCustomDoubleSpinBox(content);
            fields[axis]->setObjectName(QLatin1String(axes[axis]));
            fields[axis]->setRange(-99999.99, 99999.99);
            layout->addWidget(fields[axis]);
            // Fires for values set by code as well as typed ones, but not when the value stays the
            // same. Setting the second field of the gradient double to 2.5 logs
            // "gradient:field1=2.5".
            QObject::connect(fields[axis], QOverload<double>::of(&QDoubleSpinBox::valueChanged),
                             [this, axis](double value) {
                                 *log << QStringLiteral("%1:field%2=%3").arg(tag).arg(axis).arg(value);
                             });
        }
        uncoupledPart = new QWidget(content);
        uncoupledPart->setObjectName(QStringLiteral("widget_9"));
        layout->addWidget(uncoupledPart);
        riggingReport = new QPushButton(QStringLiteral("Rigging Report"), content);
        riggingReport->setObjectName(QStringLiteral("riggingReport"));
        layout->addWidget(riggingReport);
    }
    ~InsertPageDouble()
    {
        // Logged while the tag and the log are still there; the shared log outlives the double if
        // anyone else holds it.
        note(QStringLiteral("destroyed"));
        delete content.data();
    }

    void note(const QString &what) { *log << tag + QLatin1Char(':') + what; }

    QelHostedPageEntry Entry()
    {
        QelHostedPageEntry entry;
        entry.page = page;
        entry.contentWidget = content;
        // Each double builds the button, but only these two kinds offer it; the other entries keep
        // the default.
        if (page == QelHostedPage::GroundStacked || page == QelHostedPage::Gradient)
            entry.riggingReport = riggingReport;
        for (int axis = 0; axis < 3; ++axis)
            entry.referenceFields[axis] = fields[axis];
        entry.useLayerCombo = [this](QComboBox *combo) { layerCombo = combo; };
        entry.rememberedLayer = [this] { return layerName; };
        entry.rememberLayer = [this](const QString &name) { layerName = name; };
        // Logs the name held at the time of the call, so a new layer shows only if rememberLayer
        // ran before.
        entry.layerChanged = [this] { note(QStringLiteral("layer ") + layerName); };
        entry.rigCalculation = [this] { note(QStringLiteral("rig")); };
        entry.zoomToExtent = [this] { note(QStringLiteral("zoom")); };
        entry.dropSnapshot = [this] { note(QStringLiteral("drop snapshot")); };
        entry.clearPreview = [this] { note(QStringLiteral("clear preview")); };
        // The check is logged whatever its answer, so a refused position leaves a line too.
        entry.validatePositions = [this] {
            note(QStringLiteral("check"));
            return validPosition;
        };
        if (page == QelHostedPage::Individual)
            entry.setUncoupled = [this](bool on) { uncoupled = on; };
        // The one deletion path of a hosted double. The individual page has two rows but one
        // entry, so it is still destroyed once.
        entry.destroy = [this] { delete this; };
        return entry;
    }

    // Called once per title, twice on the individual double. State is keyed by title, so applying
    // one of its titles leaves the other untouched.
    QelPageTitleRow Row(const QString &title)
    {
        QelPageTitleRow row;
        row.title = title;
        row.page = page;
        defaultNames[title] = title + QStringLiteral(" 1");
        appliedNames[title] = std::nullopt;
        row.defaultName = [this, title] { return defaultNames[title]; };
        // A title not yet in the map is inserted as false, so a page starts out not applied.
        row.isApplied = [this, title] { return applied[title]; };
        row.clearApplied = [this, title] { applied[title] = false; };
        row.appliedName = [this, title] { return appliedNames[title]; };
        // Reads the property from the content at the moment of the snapshot; with the property
        // unset the line ends after "snapshot ". The content must still exist.
        row.takeSnapshot = [this, title] {
            note(QStringLiteral("snapshot ") + content->property("InsertObjectName").toString());
        };
        if (title == QelConst::INSERT_PAGE_UNCOUPLED) {
            row.before = [this] {
                uncoupledPart->show();
                uncoupled = true;
                note(QStringLiteral("before"));
            };
        } else if (title == QelConst::INSERT_PAGE_INDIVIDUAL) {
            // Hides the part but leaves the uncoupled flag alone; only the entry's setUncoupled
            // can clear it.
            row.before = [this] {
                uncoupledPart->hide();
                note(QStringLiteral("before"));
            };
        } else {
            row.before = [this] { note(QStringLiteral("before")); };
        }
        row.after = [this] { note(QStringLiteral("after")); };
        // The uncoupled row keeps the default ok, so no "ok" line is logged for that title.
        if (title != QelConst::INSERT_PAGE_UNCOUPLED)
            row.ok = [this, title] { note(QStringLiteral("ok ") + title); };
        return row;
    }
};

// One double per hosted page, each with its rows, handed to the window.
struct InsertPageDoubles
{
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
    // Plain pointers that own nothing: they dangle once the entries' destroy callbacks have run.
    std::map<QelHostedPage, InsertPageDouble *> pages;

    // Throws std::out_of_range for a page not hosted yet, rather than giving a null double.
    InsertPageDouble *operator[](QelHostedPage page) const { return pages.at(page); }

    void HostOn(QelFlownLSInsert *window)
    {
        const std::pair<QelHostedPage, const char *> kinds[] = {
            {QelHostedPage::Gradient, "gradient"},       {QelHostedPage::PointSource, "pointSource"},
            {QelHostedPage::NPointSource, "nPointSource"}, {QelHostedPage::Individual, "individual"},
            {QelHostedPage::KOL, "kol"},                 {QelHostedPage::GroundStacked, "groundStacked"}};
        for (const auto &kind : kinds) {
            auto *page = new InsertPageDouble(kind.first, QLatin1String(kind.second), log);
            pages[kind.first] = page;
            window->HostPage(page->Entry());
        }
        // Seven titles over six pages, since the individual double serves both its own title and
        // the uncoupled one.
        const std::pair<QString, QelHostedPage> titles[] = {
            {QelConst::INSERT_PAGE_GROUND_STACKED, QelHostedPage::GroundStacked},
            {QelConst::INSERT_PAGE_GRADIENT, QelHostedPage::Gradient},
            {QelConst::INSERT_PAGE_POINT_SOURCE, QelHostedPage::PointSource},
            {QelConst::INSERT_PAGE_N_POINT_SOURCE, QelHostedPage::NPointSource},
            {QelConst::INSERT_PAGE_INDIVIDUAL, QelHostedPage::Individual},
            {QelConst::INSERT_PAGE_KOL, QelHostedPage::KOL},
            {QelConst::INSERT_PAGE_UNCOUPLED, QelHostedPage::Individual}};
        for (const auto &title : titles)
            window->AddPageTitle(pages[title.second]->Row(title.first));
    }

    // What the log holds since the mark, then forgotten.
    QStringList Take()
    {
        // Copied before the clear, so the next call returns only the lines logged after this one.
        const QStringList taken = *log;
        log->clear();
        return taken;
    }
};
