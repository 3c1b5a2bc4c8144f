// A pop-up offering a snapshot (the active one or one of eleven numbered
// ones) and any of sixteen output channels, with Select All, Save and
// Cancel. It holds no export logic and emits nothing: Save, Cancel and its
// close button only hide it, and its choices stay as they were for the next
// showing. Frameless, moved by dragging anywhere on it. GUI thread only.
#pragma once

#include <QPoint>
#include <QWidget>

#include <memory>

class QelComboBoxDelegate;

namespace Ui {
class QelSaveOutputChannels;
}

class QelSaveOutputChannels : public QWidget
{
    Q_OBJECT
public:
    explicit QelSaveOutputChannels(QWidget *parent = nullptr);
    ~QelSaveOutputChannels() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private slots:
    void on_popUpCloseBtn_clicked();
    void on_snapshotSelectAllBtn_clicked();
    void on_saveBtn_clicked(bool checked);
    void on_CancelBtn_clicked(bool checked);

private:
    Ui::QelSaveOutputChannels *ui = nullptr;
    bool dragging = false;
    QPoint pressPosition;
    std::unique_ptr<QelComboBoxDelegate> snapshotDelegate;
};
