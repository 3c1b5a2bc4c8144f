#include "MainWindow/QelVersionUpdate.h"

#include "Application/QelLogWriter.h"
#include "Application/QelNotice.h"
#include "MainWindow/QelCustomComboBox.h"
#include "SpeakerData/FileProperties.h"
#include "SpeakerData/QelRiggingFileDetails.h"
#include "SpeakerData/QelSpeakerCatalogData.h"
#include "SpeakerData/QelSpeakerDataSyncService.h"
#include "SpeakerData/QelSpeakerFamilyItem.h"
#include "SpeakerData/QelSpeakerFileDetails.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>


namespace {

const QString OBJ = QStringLiteral(".obj");
const QString PHY = QStringLiteral(".phy");
const QString POL3D = QStringLiteral(".pol3d");
const char ALL_BUTTON_PROPERTY[] = "InstallUpdateAllBtn";
const int RIGGING_ROW_HEIGHT = 48;
const int MODEL_ROW_HEIGHT = 45;

const QString BUTTON_STYLE = QStringLiteral(
    "QPushButton { background-color: #6a6a6a; font-size: 13px; color: #dedede; border: 1px solid #404040;"
    " border-radius: 3px; }"
    "QPushButton:disabled { background-color: #404040; border: 1px solid #222222; }");
const QString DARK_BUTTON_STYLE = QStringLiteral(
    "QPushButton { background-color: #404040; border: 1px solid #222222; }");

void logVersionUpdate(QEL_LOG_LEVELS level, const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(level, text);
}

QVector<QelSpeakerFileDetails *> modelsOf(const QelSpeakerCatalogData *catalog)
{
    QVector<QelSpeakerFileDetails *> models;
    for (QelSpeakerFamilyItem *family : catalog->getFamilyList())
        models += family->getSpeakerFileDetails();
    return models;
}

// A catalogue file and its extension; files without a checksum name nothing
// that can be downloaded and are left out.
struct ListedFile {
    const FileProperties *properties;
    QString extension;
};

QVector<ListedFile> filesOf(const QelRiggingFileDetails *part)
{
    return {{part->getObjDetails(), OBJ}, {part->getPhyDetails(), PHY}};
}

QVector<ListedFile> filesOf(const QelSpeakerFileDetails *model)
{
    return {{model->getObjDetails(), OBJ}, {model->getPhyDetails(), PHY}, {model->getPol3dDetails(), POL3D}};
}

qint64 sizeOf(const FileProperties *file)
{
    return file ? qMax<qint64>(0, file->size) : 0;
}

QPushButton *allButton(const QString &name, const QString &text, int kind)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setMinimumSize(80, 28);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setStyleSheet(BUTTON_STYLE);
    button->setProperty(ALL_BUTTON_PROPERTY, kind);
    return button;
}

QPushButton *fixedButton(const QString &name, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setFixedSize(80, 28);
    button->setStyleSheet(BUTTON_STYLE);
    button->setAccessibleName(QStringLiteral("Push_Btn"));
    return button;
}

QLabel *groupLabel(const QString &name, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("border: none; font-size: 13px;"));
    label->setIndent(8);
    return label;
}

QPushButton *darkUpdateButton(const QString &name, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setMinimumSize(42, 30);
    button->setMaximumSize(173, 30);
    button->setStyleSheet(DARK_BUTTON_STYLE);
    return button;
}

QGroupBox *productGroup(const QString &name, const QString &title, const QString &layoutName, QLabel *label,
                        QPushButton *button)
{
    auto *group = new QGroupBox(title);
    group->setObjectName(name);
    auto *layout = new QHBoxLayout(group);
    layout->setObjectName(layoutName);
    layout->setSpacing(8);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(label);
    layout->addWidget(button);
    return group;
}

} // namespace

namespace {

// A progress dialog over the window; the service's signals close it, never
// its own reaching the maximum.
QProgressDialog *newProgressDialog(QWidget *over, const QString &name, const QString &label,
                                   const QString &cancelText, int maximum)
{
    auto *dialog = new QProgressDialog(label, cancelText, 0, maximum, over);
    dialog->setObjectName(name);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setMinimumDuration(0);
    if (cancelText.isEmpty())
        dialog->setCancelButton(nullptr);
    dialog->setValue(0);
    dialog->show();
    return dialog;
}

// Closing a progress dialog emits its cancel signal: every connection goes
// first, so that a dialog the service closes never cancels anything.
void dropDialog(QProgressDialog *dialog)
{
    if (!dialog)
        return;
    dialog->disconnect();
    dialog->close();
    dialog->deleteLater();
}

} // namespace

QelVersionUpdate::QelVersionUpdate(QWidget *parent)
    : QWidget(parent)
    , sync(new QelSpeakerDataSyncService(this))
{
    noActionText = tr("No Action");
    updateText = tr("Update");
    installText = tr("Install");
    removeText = tr("Remove");
    checkmarkIcon = QIcon(QStringLiteral(":/Images/Checkmark_Large.png"));
    refreshIcon = QIcon(QStringLiteral(":/Images/Refresh_Large.png"));
    crossIcon = QIcon(QStringLiteral(":/Images/Cross_Large.png"));
    buildForm();
    connectService();
    QMetaObject::connectSlotsByName(this);
}

QelVersionUpdate::~QelVersionUpdate() = default;

void QelVersionUpdate::buildForm()
{
    setObjectName(QStringLiteral("QelVersionUpdate"));
    setWindowTitle(tr("KELD 3D Software Update"));
    setFixedSize(700, 675);
    setWindowModality(Qt::ApplicationModal);
    setStyleSheet(QString());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(20);
    verticalLayout->setContentsMargins(20, 20, 20, 20);

    // The two product rows have no action of their own yet.
    verticalLayout->addWidget(productGroup(QStringLiteral("keld3DGroupBox"), tr("KELD 3D"),
                                           QStringLiteral("horizontalLayout"),
                                           groupLabel(QStringLiteral("label"), tr("KELD 3D Update")),
                                           darkUpdateButton(QStringLiteral("pushButton"), tr("Update"))));
    verticalLayout->addWidget(productGroup(QStringLiteral("onlineHelpGroupBox"), tr("Online Help"),
                                           QStringLiteral("horizontalLayout_2"),
                                           groupLabel(QStringLiteral("label_4"), tr("Online Help Update")),
                                           darkUpdateButton(QStringLiteral("pushButton_2"), tr("Update"))));

    auto *dataGroup = new QGroupBox(tr("Loudspeaker Data"));
    dataGroup->setObjectName(QStringLiteral("loudspeakerDataGroupBox"));
    auto *verticalLayout_2 = new QVBoxLayout(dataGroup);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(20);
    verticalLayout_2->setContentsMargins(20, 20, 20, 20);

    builtInNoteLabel = new QLabel(tr("No loudspeaker catalogue could be reached. The models of the built-in product line "
                                     "are listed: Install writes a model's data on this computer (a few seconds a "
                                     "model)."));
    builtInNoteLabel->setObjectName(QStringLiteral("builtInNoteLabel"));
    builtInNoteLabel->setWordWrap(true);
    builtInNoteLabel->setStyleSheet(QStringLiteral("border: none; font-size: 11px;"));
    builtInNoteLabel->setVisible(false);
    verticalLayout_2->addWidget(builtInNoteLabel);

    tableWidget = new QTableWidget(0, 3);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const std::pair<QString, Qt::Alignment> headers[] = {
        {tr("Speaker Type"), Qt::AlignLeft | Qt::AlignVCenter},
        {tr("State"), Qt::AlignCenter},
        {tr("Action"), Qt::AlignLeft | Qt::AlignVCenter},
    };
    for (int column = 0; column < 3; ++column) {
        auto *item = new QTableWidgetItem(headers[column].first);
        item->setTextAlignment(int(headers[column].second));
        tableWidget->setHorizontalHeaderItem(column, item);
    }
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget->setSelectionMode(QAbstractItemView::NoSelection);
    tableWidget->setShowGrid(false);
    QHeaderView *header = tableWidget->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    header->resizeSection(1, 46);
    header->resizeSection(2, 200);
    tableWidget->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tableWidget->verticalHeader()->setVisible(false);
    verticalLayout_2->addWidget(tableWidget);

    auto *statusApplyLayout = new QHBoxLayout;
    statusApplyLayout->setObjectName(QStringLiteral("statusApplyLayout"));
    statusApplyLayout->setSpacing(8);
    downloadStatusLabel = new QLabel;
    downloadStatusLabel->setObjectName(QStringLiteral("downloadStatusLabel"));
    downloadStatusLabel->setMinimumSize(80, 28);
    downloadStatusLabel->setStyleSheet(QStringLiteral("border: none; font-size: 11px;"));
    updateAllBtn = allButton(QStringLiteral("updateAllBtn"), tr("Update All"), 1);
    installAllBtn = allButton(QStringLiteral("installAllBtn"), tr("Install All"), 2);
    removeAllBtn = allButton(QStringLiteral("removeAllBtn"), tr("Remove All"), 3);
    statusApplyLayout->addWidget(downloadStatusLabel);
    for (QPushButton *button : {updateAllBtn, installAllBtn, removeAllBtn}) {
        statusApplyLayout->addWidget(button);
        button->setEnabled(false);
        connect(button, &QPushButton::clicked, this, &QelVersionUpdate::OnInstallUpdateAllBtnClicked);
    }
    verticalLayout_2->addLayout(statusApplyLayout);
    verticalLayout->addWidget(dataGroup, 1);

    auto *horizontalLayout_10 = new QHBoxLayout;
    horizontalLayout_10->setObjectName(QStringLiteral("horizontalLayout_10"));
    horizontalLayout_10->setSpacing(8);
    horizontalLayout_10->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_10->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_10->addWidget(fixedButton(QStringLiteral("cancelBtn"), tr("Cancel")));
    horizontalLayout_10->addWidget(fixedButton(QStringLiteral("refreshBtn"), tr("Refresh")));
    applyBtn = allButton(QStringLiteral("applyBtn"), tr("Apply"), 0);
    applyBtn->setProperty(ALL_BUTTON_PROPERTY, QVariant());
    applyBtn->setEnabled(false);
    horizontalLayout_10->addWidget(applyBtn);
    horizontalLayout_10->addWidget(fixedButton(QStringLiteral("okBtn"), tr("OK")));
    verticalLayout->addLayout(horizontalLayout_10);
}

void QelVersionUpdate::connectService()
{
    connect(sync, &QelSpeakerDataSyncService::synchStarted, this, [this](bool silent) {
        if (silent)
            return;
        for (QPushButton *button : {applyBtn, updateAllBtn, installAllBtn, removeAllBtn})
            button->setEnabled(false);
        downloadStatusLabel->clear();
    });
    connect(sync, &QelSpeakerDataSyncService::progressStarted, this, &QelVersionUpdate::openProgress);
    connect(sync, &QelSpeakerDataSyncService::progressRangeChanged, this, [this](int minimum, int maximum) {
        if (progress)
            progress->setRange(minimum, maximum);
    });
    connect(sync, &QelSpeakerDataSyncService::progressLabelChanged, this, [this](const QString &label) {
        if (progress)
            progress->setLabelText(label);
    });
    connect(sync, &QelSpeakerDataSyncService::progressValueChanged, this, [this](int value) {
        if (progress)
            progress->setValue(value);
    });
    auto closeProgress = [this] { dropDialog(progress); };
    connect(sync, &QelSpeakerDataSyncService::progressClosed, this, closeProgress);
    connect(sync, &QelSpeakerDataSyncService::removalProgressStarted, this, &QelVersionUpdate::openRemovalProgress);
    connect(sync, &QelSpeakerDataSyncService::removalProgressValueChanged, this, [this](int value) {
        if (removalProgress)
            removalProgress->setValue(value);
    });
    connect(sync, &QelSpeakerDataSyncService::removalFinished, this, [this] { dropDialog(removalProgress); });
    connect(sync, &QelSpeakerDataSyncService::warningRequested, this,
            [](const QString &text) { QelNotice::Show(QEL_MESSAGE_WARNING, text, QString()); });
    // A comparison always ends the loading step, also when no catalogue could
    // be read or the catalogue is empty.
    connect(sync, &QelSpeakerDataSyncService::catalogueCompared, this, [this, closeProgress] {
        if (!sync->isBusy())
            closeProgress();
        UpdateSpeakerTableUI();
    });
    connect(sync, &QelSpeakerDataSyncService::render, this, &QelVersionUpdate::render);
    connect(sync, &QelSpeakerDataSyncService::closeRequested, this, &QWidget::hide);
}

void QelVersionUpdate::openProgress(const QString &label, const QString &cancelText, int maximum)
{
    dropDialog(progress);
    progress = newProgressDialog(this, QStringLiteral("progressDialog"), label, cancelText, maximum);
    if (!cancelText.isEmpty())
        connect(progress, &QProgressDialog::canceled, sync, &QelSpeakerDataSyncService::OnProgressBarCancelled);
}

void QelVersionUpdate::openRemovalProgress(const QString &label, const QString &cancelText, int maximum)
{
    dropDialog(removalProgress);
    removalProgress = newProgressDialog(this, QStringLiteral("removalProgressDialog"), label, cancelText, maximum);
}

bool QelVersionUpdate::Synch(bool silent)
{
    return sync->Synch(silent);
}

void QelVersionUpdate::ReadSpeakerCatalogData()
{
    sync->ReadSpeakerCatalogData();
}

void QelVersionUpdate::SetFirstInstallation(bool on)
{
    sync->firstInstallation = on;
}

QComboBox *QelVersionUpdate::chooser(int row) const
{
    return qobject_cast<QComboBox *>(tableWidget->cellWidget(row, 2));
}

int QelVersionUpdate::firstModelRow() const
{
    const QelSpeakerCatalogData *catalog = sync->catalogData();
    return catalog && !catalog->getRiggingFileDetails().isEmpty() ? 1 : 0;
}

void QelVersionUpdate::addRow(int row, int height, const QString &name, const QIcon &icon, const QStringList &choices)
{
    tableWidget->insertRow(row);
    tableWidget->setRowHeight(row, height);
    auto *label = new QLabel(name);
    label->setObjectName(QStringLiteral("speakerTypeLabel"));
    tableWidget->setCellWidget(row, 0, label);
    auto *state = new QPushButton;
    state->setObjectName(QStringLiteral("stateButton"));
    state->setFlat(true);
    state->setIconSize(QSize(24, 24));
    tableWidget->setCellWidget(row, 1, state);
    auto *combo = new QelCustomComboBox;
    combo->setObjectName(QStringLiteral("actionComboBox"));
    tableWidget->setCellWidget(row, 2, combo);
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &QelVersionUpdate::UpdateFileSizeStatus);
    setRowState(row, icon, choices);
}

void QelVersionUpdate::setRowState(int row, const QIcon &icon, const QStringList &choices)
{
    if (auto *state = qobject_cast<QPushButton *>(tableWidget->cellWidget(row, 1)))
        state->setIcon(icon);
    QComboBox *combo = chooser(row);
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(choices);
    combo->setCurrentIndex(0);
}

void QelVersionUpdate::UpdateSpeakerTableUI()
{
    tableWidget->setRowCount(0);
    const QelSpeakerCatalogData *catalog = sync->catalogData();
    staleFiles.clear();
    builtInNoteLabel->setVisible(catalog && sync->isBuiltInCatalogue());
    if (!catalog) {
        UpdateFileSizeStatus();
        return;
    }
    rebuilds++;
    for (QPushButton *button : {updateAllBtn, installAllBtn, removeAllBtn})
        button->setEnabled(false);
    const QStringList updates = sync->updateList();
    const QStringList installs = sync->installList();
    staleFiles = sync->staleFiles();

    const QVector<QelRiggingFileDetails *> parts = catalog->getRiggingFileDetails();
    if (!parts.isEmpty()) {
        addRow(0, RIGGING_ROW_HEIGHT, catalog->getRiggingName(), checkmarkIcon, {noActionText, removeText});
        for (const QelRiggingFileDetails *part : parts) {
            const QString prefix = part->getPrefixName();
            // The later part decides the row's state; install wins over update.
            if (updates.contains(prefix))
                setRowState(0, refreshIcon, {updateText, removeText});
            if (installs.contains(prefix))
                setRowState(0, crossIcon, {installText});
        }
    }

    const QStringList defaults = sync->defaultModels();
    int row = firstModelRow();
    for (const QelSpeakerFileDetails *model : modelsOf(catalog)) {
        const QString prefix = model->getPrefixName();
        if (updates.contains(prefix)) {
            addRow(row, MODEL_ROW_HEIGHT, model->getName(), refreshIcon, {noActionText, updateText, removeText});
            updateAllBtn->setEnabled(true);
        } else if (installs.contains(prefix)) {
            addRow(row, MODEL_ROW_HEIGHT, model->getName(), crossIcon, {noActionText, installText});
            installAllBtn->setEnabled(true);
            if (sync->firstInstallation && defaults.contains(prefix)) {
                const QSignalBlocker blocker(chooser(row));
                chooser(row)->setCurrentText(installText);
            }
        } else {
            addRow(row, MODEL_ROW_HEIGHT, model->getName(), checkmarkIcon, {noActionText, removeText});
            removeAllBtn->setEnabled(true);
        }
        row++;
    }
    // The lists always follow the rebuilt choices, so nothing chosen in an
    // earlier table is applied again.
    UpdateFileSizeStatus();
}

void QelVersionUpdate::UpdateFileSizeStatus(int)
{
    const QelSpeakerCatalogData *catalog = sync->catalogData();
    downloads.clear();
    removals.clear();
    downloadTotal = 0;
    removalTotal = 0;
    applyBtn->setEnabled(false);
    if (catalog) {
        // The built-in list's files are written, not downloaded: its
        // choices are installed names.
        const bool builtIn = sync->isBuiltInCatalogue();
        auto download = [this, builtIn](const QString &prefix, const QVector<ListedFile> &files) {
            for (const ListedFile &file : files) {
                if (!file.properties || !staleFiles.contains(prefix + file.extension))
                    continue;
                downloads.append(builtIn ? prefix + file.extension
                                         : QelSpeakerDataSyncService::ServerFileName(prefix, file.properties->checksum,
                                                                                     file.extension));
                downloadTotal += sizeOf(file.properties);
            }
        };
        const QVector<QelRiggingFileDetails *> parts = catalog->getRiggingFileDetails();
        if (!parts.isEmpty() && chooser(0)) {
            const QString choice = chooser(0)->currentText();
            for (const QelRiggingFileDetails *part : parts) {
                if (choice == installText || choice == updateText) {
                    download(part->getPrefixName(), filesOf(part));
                } else if (choice == removeText) {
                    for (const ListedFile &file : filesOf(part)) {
                        removals.append(part->getPrefixName() + file.extension);
                        removalTotal += sizeOf(file.properties);
                    }
                }
            }
        }
        int row = firstModelRow();
        for (const QelSpeakerFileDetails *model : modelsOf(catalog)) {
            QComboBox *combo = chooser(row++);
            if (!combo)
                break;
            const QString choice = combo->currentText();
            if (choice == installText || choice == updateText) {
                download(model->getPrefixName(), filesOf(model));
            } else if (choice == removeText) {
                // Only the directivity file goes; the model shows as not
                // installed afterwards.
                removals.append(model->getPrefixName() + POL3D);
                removalTotal += sizeOf(model->getPol3dDetails());
            }
        }
    }
    sync->SetDownloadList(downloads);
    sync->SetRemovalList(removals);
    UpdateStatusMessage(downloadTotal, removalTotal);
}

void QelVersionUpdate::UpdateStatusMessage(qint64 downloadBytes, qint64 removalBytes)
{
    QString text;
    bool ok = false;
    const QString downloadSize = QelSpeakerDataSyncService::GetBytesToSizeString(downloadBytes, ok);
    if (ok) {
        text = downloadSize + (sync->isBuiltInCatalogue() ? tr(" will be written to your computer. ")
                                                          : tr(" will be downloaded to your computer. "));
        applyBtn->setEnabled(true);
    }
    const QString removalSize = QelSpeakerDataSyncService::GetBytesToSizeString(removalBytes, ok);
    if (ok) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += removalSize + tr(" will be removed from your computer. ");
        applyBtn->setEnabled(true);
    }
    downloadStatusLabel->setText(text);
}

void QelVersionUpdate::OnInstallUpdateAllBtnClicked(bool)
{
    logVersionUpdate(QEL_LOG_DEBUG, QStringLiteral("On Install All/Update All button clicked... Method "
                                      "QelVersionUpdate::OnInstallUpdateAllBtnClicked Start"));
    const QelSpeakerCatalogData *catalog = sync->catalogData();
    const int kind = sender() ? sender()->property(ALL_BUTTON_PROPERTY).toInt() : 0;
    if (catalog && kind >= 1 && kind <= 3) {
        const QStringList listed = kind == 1 ? sync->differingFiles() : sync->missingFiles();
        const QString wanted = kind == 1 ? updateText : kind == 2 ? installText : removeText;
        // A model's removal deletes its directivity file only, so that is what
        // the removal question totals.
        qint64 total = 0;
        int row = firstModelRow();
        for (const QelSpeakerFileDetails *model : modelsOf(catalog)) {
            QComboBox *combo = chooser(row++);
            if (kind == 3) {
                if (combo && combo->findText(removeText) >= 0)
                    total += sizeOf(model->getPol3dDetails());
                continue;
            }
            for (const ListedFile &file : filesOf(model))
                if (listed.contains(model->getPrefixName() + file.extension))
                    total += sizeOf(file.properties);
        }
        bool ok = false;
        const QString size = QelSpeakerDataSyncService::GetBytesToSizeString(total, ok);
        const QString question = (kind == 3                        ? tr("The requested removal is ")
                                  : sync->isBuiltInCatalogue() ? tr("The requested install writes ")
                                                               : tr("The requested download is "))
                                 + size;
        if (QelNotice::Ask(QStringLiteral("KELD 3D"), question, QelNotice::Ok | QelNotice::Cancel)
            == QelNotice::Ok) {
            auto select = [this, &wanted](int at) {
                QComboBox *combo = chooser(at);
                const int index = combo ? combo->findText(wanted) : -1;
                if (index < 0)
                    return;
                const QSignalBlocker blocker(combo);
                combo->setCurrentIndex(index);
                applyBtn->setEnabled(true);
            };
            if (kind == 3 && firstModelRow() == 1)
                select(0);
            for (int at = firstModelRow(); at < tableWidget->rowCount(); ++at)
                select(at);
            UpdateFileSizeStatus();
        }
    }
    logVersionUpdate(QEL_LOG_DEBUG, QStringLiteral("Method QelVersionUpdate::OnInstallUpdateAllBtnClicked End"));
}

void QelVersionUpdate::on_refreshBtn_clicked()
{
    Synch(false);
}

void QelVersionUpdate::on_cancelBtn_clicked()
{
    close();
}

void QelVersionUpdate::on_okBtn_clicked()
{
    if (!applyBtn->isEnabled()) {
        close();
        return;
    }
    sync->closeAfterApply = true;
    on_applyBtn_clicked();
}

void QelVersionUpdate::on_applyBtn_clicked()
{
    downloadStatusLabel->clear();
    applyBtn->setEnabled(false);
    if (!sync->Apply())
        sync->closeAfterApply = false;
}

void QelVersionUpdate::closeEvent(QCloseEvent *event)
{
    // The window keeps its state for the next opening.
    event->ignore();
    hide();
}
