// The loudspeaker-data update window: for the rigging set and every model of
// the catalogue it shows whether the data is installed and current, lets the
// user choose per entry to install, update or remove it, totals what that will
// download and remove, and hands the choices to the synchronisation service,
// whose progress it shows in its progress and removal dialogs. When no
// catalogue answers, the table is the built-in product line (a note above it
// says so) and an install writes the chosen models' files on this computer.
//
// The main window creates one instance without parent and keeps it; closing
// the window only hides it, so its state stays for the next opening.
#pragma once

#include <QIcon>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QProgressDialog;
class QPushButton;
class QTableWidget;
class QelSpeakerCatalogData;
class QelSpeakerDataSyncService;

class QelVersionUpdate : public QWidget
{
    Q_OBJECT
public:
    explicit QelVersionUpdate(QWidget *parent = nullptr);
    ~QelVersionUpdate() override;

    // The synchronisation this window drives (owned by the window).
    QelSpeakerDataSyncService *service() const { return sync; }

    // Starts a run: silent at start-up, otherwise with the window's dialogs.
    bool Synch(bool silent);
    // Reads the stored "catalog.json" into the service's catalogue record.
    void ReadSpeakerCatalogData();
    void SetFirstInstallation(bool on);

    // Rebuilds the table from the catalogue and the last comparison.
    void UpdateSpeakerTableUI();
    void UpdateStatusMessage(qint64 downloadBytes, qint64 removalBytes);

    // The choices of the table as the service received them last.
    QStringList downloadList() const { return downloads; }
    QStringList removalList() const { return removals; }
    qint64 downloadBytes() const { return downloadTotal; }
    qint64 removalBytes() const { return removalTotal; }
    int tableRebuilds() const { return rebuilds; }

    // The four action texts, in the order the choosers offer them.
    QString noActionText, updateText, installText, removeText;

public slots:
    void UpdateFileSizeStatus(int index = 0);
    void OnInstallUpdateAllBtnClicked(bool checked = false);
    void on_refreshBtn_clicked();
    void on_cancelBtn_clicked();
    void on_okBtn_clicked();
    void on_applyBtn_clicked();

signals:
    // Models whose data was installed or removed by an Apply (file prefixes).
    void render(const QStringList &models);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildForm();
    void connectService();
    QComboBox *chooser(int row) const;
    void addRow(int row, int height, const QString &name, const QIcon &icon, const QStringList &choices);
    void setRowState(int row, const QIcon &icon, const QStringList &choices);
    int firstModelRow() const;
    void openProgress(const QString &label, const QString &cancelText, int maximum);
    void openRemovalProgress(const QString &label, const QString &cancelText, int maximum);

    QelSpeakerDataSyncService *sync = nullptr;
    QTableWidget *tableWidget = nullptr;
    QLabel *downloadStatusLabel = nullptr;
    QLabel *builtInNoteLabel = nullptr;
    QPushButton *updateAllBtn = nullptr;
    QPushButton *installAllBtn = nullptr;
    QPushButton *removeAllBtn = nullptr;
    QPushButton *applyBtn = nullptr;
    QIcon checkmarkIcon, refreshIcon, crossIcon;
    QPointer<QProgressDialog> progress;
    QPointer<QProgressDialog> removalProgress;
    // The service's stale files as they were when the table was built, so the
    // lists always match the rows the user sees.
    QStringList staleFiles;
    QStringList downloads;
    QStringList removals;
    qint64 downloadTotal = 0;
    qint64 removalTotal = 0;
    int rebuilds = 0;
};
