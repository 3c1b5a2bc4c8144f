#include "Panels/QelDefaultLSInsert.h"

#include "SpeakerData/QelProductNames.h"
#include "ui_QelDefaultLSInsert.h"

#include <QCloseEvent>

const QString QelDefaultLSInsert::PLACEHOLDER = QStringLiteral("Select Loudspeaker");

namespace {

QelDefaultLSInsert::RunHook &runHook()
{
    static QelDefaultLSInsert::RunHook hook;
    return hook;
}

} // namespace

QelDefaultLSInsert::QelDefaultLSInsert(QWidget *parent) : QDialog(parent), form(new Ui::QelDefaultLSInsert)
{
    form->setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowModality(Qt::ApplicationModal);
    form->okButton->setFocus(Qt::OtherFocusReason);

    // Only what is installed when the dialog is made is offered.
    QelProductNames names;
    names.fileNamesFromFolder();
    form->speakerModelComboBox->clear();
    form->speakerModelComboBox->addItem(PLACEHOLDER);
    form->speakerModelComboBox->addItems(names.GetIndivividualLS());
    if (form->speakerModelComboBox->count() > 1)
        form->speakerModelComboBox->setCurrentIndex(1);

    connect(form->okButton, &QPushButton::clicked, this, &QelDefaultLSInsert::onOkBtnClicked);
}

QelDefaultLSInsert::~QelDefaultLSInsert()
{
    delete form;
}

void QelDefaultLSInsert::SetLSName(const QString &name)
{
    missingModelName = name;
    form->missingTextLabel->setText(QStringLiteral("Loudspeaker model '") + name + QStringLiteral("' not found."));
}

int QelDefaultLSInsert::ModelCount() const
{
    return form->speakerModelComboBox->count();
}

void QelDefaultLSInsert::SelectModel(int index)
{
    form->speakerModelComboBox->setCurrentIndex(index);
}

int QelDefaultLSInsert::Run()
{
    if (!runHook())
        return exec();
    setResult(QDialog::Rejected);
    show();
    runHook()(*this);
    hide();
    return result();
}

void QelDefaultLSInsert::SetRunHook(RunHook hook)
{
    runHook() = std::move(hook);
}

void QelDefaultLSInsert::closeEvent(QCloseEvent *event)
{
    chosenModelName.clear();
    hide();
    event->ignore();
}

void QelDefaultLSInsert::on_cancelButton_clicked()
{
    chosenModelName.clear();
    close();
}

void QelDefaultLSInsert::onOkBtnClicked()
{
    // The placeholder is no answer: the dialog stays open.
    if (form->speakerModelComboBox->currentText() == PLACEHOLDER)
        return;
    chosenModelName = form->speakerModelComboBox->currentText();
    accept();
}
