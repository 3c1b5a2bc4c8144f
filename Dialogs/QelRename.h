// The one small window in which the user types a new name, shared by every
// window that renames something (inventory entries, stored traces, layer
// memories, processors). It does not judge the name: Save reports the
// trimmed text with the kind of the request on display, and the window that
// asked checks it, applies it and closes the pop-up, or restores the old name.
// A process-wide singleton without parent (GetRenameInstance /
// DeleteRenameInstance); GUI thread only.
#pragma once

#include <QMetaType>
#include <QPoint>
#include <QString>
#include <QWidget>

namespace Ui {
class QelRename;
}

// The kind of one rename request; every requester tells its own by it.
enum QEL_CUSTOM_RENAME_POP_UP {
    QEL_RENAME_POP_UP_NAME = 0,
    QEL_RENAME_POP_UP_TRACE = 1,
    QEL_RENAME_POP_UP_LAYER_MEMORY = 2,
    QEL_RENAME_POP_UP_SIGNAL_PROCESSOR = 3,
    QEL_RENAME_POP_UP_NONE = 4
};
Q_DECLARE_METATYPE(QEL_CUSTOM_RENAME_POP_UP)

class QelRename : public QWidget
{
    Q_OBJECT
public:
    // The shared pop-up, created hidden and without parent on first use.
    static QelRename *GetRenameInstance();
    // Deletes the shared pop-up; the next GetRenameInstance makes a new one.
    static void DeleteRenameInstance();

    explicit QelRename(QWidget *parent = nullptr);
    ~QelRename() override;

    // Opens the pop-up for one request with the current name (trimmed).
    // False, nothing changed, while a request is on display.
    bool Show(const QEL_CUSTOM_RENAME_POP_UP &kind, const QString &name);
    // The label of the kind; the no-request kind leaves it as it is.
    void ModifyPopUp(const QEL_CUSTOM_RENAME_POP_UP &kind);
    // A requester that accepted the name (or found it unchanged) hides the pop-up.
    void OnCloseRenamePopupClicked();
    // A requester that refused the name puts the shown name back.
    void SetOldName();

    QEL_CUSTOM_RENAME_POP_UP GetKind() const { return kind; }

signals:
    void renameOpSuccess(const QString &name, QEL_CUSTOM_RENAME_POP_UP kind);
    void renameOpCanceled(QEL_CUSTOM_RENAME_POP_UP kind);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Save, an auto-default button holding the focus, would click itself on
    // every Return and Enter; those keys follow the pop-up's own rule instead.
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_renameBtn_clicked();
    void on_cancelBtn_clicked();

private:
    Ui::QelRename *ui = nullptr;
    QEL_CUSTOM_RENAME_POP_UP kind = QEL_RENAME_POP_UP_NONE;
    bool dragging = false;
    QPoint pressPosition;
    QString oldName;

    static QelRename *currentRenameInstance;
};
