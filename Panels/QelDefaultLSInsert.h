// The question asked while a project opens and names a loudspeaker model that
// is not installed: which installed model stands in for it. A small modal
// dialog titled "Default Loudspeaker" with the missing name, a combo of the
// installed single-loudspeaker models after the placeholder "Select
// Loudspeaker", a preview of the chosen model, and OK and Cancel. OK is taken
// only with a real model chosen; the dialog then keeps that model's name for
// the caller. Each project-part reader makes one without parent when it is
// made, keeps it hidden and runs it once per missing model; the reader owns
// it. GUI thread only.
//
// The preview object is the active project's single-loudspeaker preview slot
// (one object, which follows model changes); it is drawn in the canvas
// manager's insert preview view, which the dialog borrows into its own
// layout. The dialog deletes the preview object whenever it closes, accepted
// or not.
//
// The project-part readers ask it through QelMissingModelQuestion, which it
// implements; its library gives the readers the maker of the dialog.
//
// Headless operation: a hook installed with SetRunHook replaces the modal
// event loop of Run, so a test answers the dialog as a user would (choosing
// in the combo, pressing OK or Cancel) and Run returns what that gave.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>

#include "Project/QelMissingModelQuestion.h"

namespace Ui {
class QelDefaultLSInsert;
}

class QCloseEvent;
class QKeyEvent;
class QMouseEvent;
class QelModelSpaceView;

class QelDefaultLSInsert : public QDialog, public QelMissingModelQuestion
{
    Q_OBJECT
public:
    // The entry that chooses no model; always entry 0 of the combo.
    static const QString PLACEHOLDER;

    // Builds the model list once: the placeholder, then the installed
    // models that can stand alone and can be built (physical data and a
    // mesh loaded), the first of them selected.
    explicit QelDefaultLSInsert(QWidget *parent = nullptr);
    ~QelDefaultLSInsert() override;

    // Shows "Loudspeaker model '<name>' not found.".
    void SetLSName(const QString &name);
    QString GetMissingModelName() const { return missingModelName; }
    // Entries of the combo, the placeholder included.
    int ModelCount() const override;
    // Selects the combo's entry index (0: the placeholder).
    void SelectModel(int index);
    // The model OK took; empty after Cancel or closing.
    QString GetChosenModelName() const override { return chosenModelName; }

    // Builds the preview object for the combo's model (replacing one left in
    // the slot) and draws it; nothing without a project or with the placeholder.
    void CreateAndUpdatePreview();
    // The chosen model into the existing preview object (built first when a
    // shown dialog has none); the placeholder takes the object's main actor
    // out of the view.
    void UpdatePreviewForSpeakerModelChange();
    void ApplyZoomToExtent();
    // Takes the preview object out of the view and deletes it.
    void ClearPreviewData();
    // The borrowed view; null until the first preview was built.
    QelModelSpaceView *PreviewView() const;
    bool IsDragging() const { return dragging; }

    // Runs the dialog modally: 1 when OK was pressed on a model, 0 otherwise.
    int Run();
    // The question of a project-part reader: the preview built for the entry
    // shown, the placeholder chosen (the preview then shows no model until
    // one is picked), the missing name shown, then Run.
    int AskStandIn(const QString &missingModel) override;

    // The hook gets the dialog shown and answers it; an empty hook runs the
    // real event loop again.
    using RunHook = std::function<void(QelDefaultLSInsert &)>;
    static void SetRunHook(RunHook hook);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    // Return, and Shift with the keypad's Enter, run OK; every other key,
    // Escape included, does nothing.
    void keyPressEvent(QKeyEvent *event) override;
    // Empties the chosen model, drops the preview and hides the dialog,
    // which stays for the next run.
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_cancelButton_clicked();
    void onOkBtnClicked();
    void on_speakerModelComboBox_currentIndexChanged(int index);
    void on_refresh_clicked();
    void on_speakerModelComboBox_highlighted(const QString &text);

private:
    void RenderPreview();

    Ui::QelDefaultLSInsert *form = nullptr;
    QString chosenModelName;
    bool dragging = false;
    QPoint dragOffset;
    QString missingModelName;
    QPointer<QelModelSpaceView> previewView;
};
