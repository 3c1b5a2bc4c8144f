#include "Dialogs/QelSaveOutputChannels.h"

#include "MainWindow/QelComboBoxDelegate.h"
#include "ui_QelSaveOutputChannels.h"

#include <QCheckBox>
#include <QMouseEvent>

QelSaveOutputChannels::QelSaveOutputChannels(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::QelSaveOutputChannels)
    , snapshotDelegate(std::make_unique<QelComboBoxDelegate>())
{
    // The flags before the form: changing them remakes the window, which under
    // the application's style sheet restyles all already on it.
    setWindowFlags(Qt::FramelessWindowHint);
    ui->setupUi(this);
    ui->comboBox->setItemDelegate(snapshotDelegate.get());
}

QelSaveOutputChannels::~QelSaveOutputChannels()
{
    delete ui;
}

void QelSaveOutputChannels::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging = true;
    pressPosition = event->pos();
}

void QelSaveOutputChannels::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging)
        move(pos() + event->pos() - pressPosition);
}

void QelSaveOutputChannels::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging = false;
    pressPosition = QPoint(0, 0);
}

void QelSaveOutputChannels::on_popUpCloseBtn_clicked()
{
    close();
}

void QelSaveOutputChannels::on_snapshotSelectAllBtn_clicked()
{
    const bool all = ui->snapshotSelectAllBtn->isChecked();
    for (int channel = 1; channel <= 16; ++channel) {
        if (auto *box = findChild<QCheckBox *>(QStringLiteral("channel_%1").arg(channel)))
            box->setChecked(all);
    }
}

void QelSaveOutputChannels::on_saveBtn_clicked(bool)
{
    ui->saveBtn->setChecked(false);
    close();
}

void QelSaveOutputChannels::on_CancelBtn_clicked(bool)
{
    ui->CancelBtn->setChecked(false);
    close();
}
