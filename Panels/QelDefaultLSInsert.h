// The question asked while a project opens and names a loudspeaker model that
// is not installed: which installed model stands in for it. A small modal
// dialog titled "Default Loudspeaker" with the missing name, a combo of the
// installed single-loudspeaker models after the placeholder "Select
// Loudspeaker", and OK and Cancel. OK is taken only with a real model chosen;
// the dialog then keeps that model's name for the caller. Each project-part
// reader makes one without parent when it is made, keeps it hidden and runs it
// once per missing model; the reader owns it. GUI thread only.
//
// Headless operation: a hook installed with SetRunHook replaces the modal
// event loop of Run, so a test answers the dialog as a user would (choosing
// in the combo, pressing OK or Cancel) and Run returns what that gave.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>

namespace Ui {
class QelDefaultLSInsert;
}

class QCloseEvent;

class QelDefaultLSInsert : public QDialog
{
    Q_OBJECT
public:
    // The entry that chooses no model; always entry 0 of the combo.
    static const QString PLACEHOLDER;

    // Builds the model list once: the placeholder, then the installed
    // models that can stand alone, the first of them selected.
    explicit QelDefaultLSInsert(QWidget *parent = nullptr);
    ~QelDefaultLSInsert() override;

    // Shows "Loudspeaker model '<name>' not found.".
    void SetLSName(const QString &name);
    QString GetMissingModelName() const { return missingModelName; }
    // Entries of the combo, the placeholder included.
    int ModelCount() const;
    // Selects the combo's entry index (0: the placeholder).
    void SelectModel(int index);
    // The model OK took; empty after Cancel or closing.
    QString GetChosenModelName() const { return chosenModelName; }

    // Runs the dialog modally: 1 when OK was pressed on a model, 0 otherwise.
    int Run();

    // The hook gets the dialog shown and answers it; an empty hook runs the
    // real event loop again.
    using RunHook = std::function<void(QelDefaultLSInsert &)>;
    static void SetRunHook(RunHook hook);

protected:
    // Empties the chosen model and hides the dialog, which stays for the next run.
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_cancelButton_clicked();
    void onOkBtnClicked();

private:
    Ui::QelDefaultLSInsert *form = nullptr;
    QString chosenModelName;
    QString missingModelName;
};
