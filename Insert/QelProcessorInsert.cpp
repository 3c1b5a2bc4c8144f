#include "Insert/QelProcessorInsert.h"

#include "Application/QelConstants.h"
#include "MainWindow/QelComboBoxDelegate.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "ui_QelProcessorInsert.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace {

QelProject *ProcessorInsertProject()
{
    return QelProjectManager::GetCurrentInstance()->GetActiveProject();
}

} // namespace

QelProcessorInsert::QelProcessorInsert(QWidget *parent) : QMainWindow(parent), form(new Ui::QelProcessorInsert)
{
    form->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    form->typeList->setItemDelegate(new QelComboBoxDelegate(form->typeList));
    // The constructor leaves the project's processor counter alone: the list
    // is filled without proposing names.
    const QSignalBlocker quiet(form->typeList);
    form->typeList->clear();
    form->typeList->addItems(QelConst::PROCESSOR_TYPES);
    // The column loudspeakers' own processors come only with their columns.
    for (int position : {10, 9, 8})
        form->typeList->removeItem(position);
    defaultTypeIndex = 6;
    form->typeList->setCurrentIndex(defaultTypeIndex);
    form->processorName->setText(form->typeList->currentText() + QStringLiteral(" 1"));
    form->insertButton->setFocus(Qt::OtherFocusReason);
    form->centralwidget->setFocusPolicy(Qt::ClickFocus);
    closingHandled = false;
}

QelProcessorInsert::~QelProcessorInsert()
{
    delete form;
}

void QelProcessorInsert::ProposeName(int number)
{
    form->processorName->setText(form->typeList->currentText() + QLatin1Char(' ') + QString::number(number));
}

void QelProcessorInsert::on_typeList_currentIndexChanged(const QString &)
{
    QelProject *project = ProcessorInsertProject();
    if (!project)
        return;
    if (project->processorCount == 0)
        project->processorCount = 1;
    ProposeName(project->processorCount);
}

void QelProcessorInsert::InsertProcessorSuccesfully()
{
    QelProject *project = ProcessorInsertProject();
    if (!project)
        return;
    // A proposal made at 0 was already numbered 1.
    project->processorCount = project->processorCount == 0 ? 2 : project->processorCount + 1;
    ProposeName(project->processorCount);
    // A change of entry proposes the default type's name with the same number.
    if (project->processorCount == 2)
        form->typeList->setCurrentIndex(defaultTypeIndex);
}

void QelProcessorInsert::on_insertButton_clicked()
{
    const QString type = form->typeList->currentText().trimmed();
    const QString name = form->processorName->text().trimmed();
    if (!QelConst::PROCESSOR_TYPES.contains(type, Qt::CaseSensitive))
        return;
    closingHandled = true;
    emit insertSignalProcessor(type, name);
    emit procInsertedFromInsertMicMenu(false);
}

void QelProcessorInsert::onCloseBtnClicked()
{
    on_cancelButton_clicked();
}

void QelProcessorInsert::on_cancelButton_clicked()
{
    closingHandled = true;
    close();
    form->typeList->setCurrentIndex(defaultTypeIndex);
}

void QelProcessorInsert::on_typeList_highlighted(const QString &)
{
    // The press that opened the pop-up never delivers its release here.
    windowDrag.End();
}

void QelProcessorInsert::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (!closingHandled) {
        closingHandled = true;
        form->typeList->setCurrentIndex(defaultTypeIndex);
    }
    closingHandled = false;
}

void QelProcessorInsert::keyPressEvent(QKeyEvent *event)
{
    if (!ProcessorInsertProject())
        return;
    const bool plainReturn = event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier;
    const bool shiftEnter = event->key() == Qt::Key_Enter && (event->modifiers() & Qt::ShiftModifier);
    if (plainReturn || shiftEnter)
        on_insertButton_clicked();
}

void QelProcessorInsert::mousePressEvent(QMouseEvent *event)
{
    windowDrag.Press(event);
}

void QelProcessorInsert::mouseMoveEvent(QMouseEvent *event)
{
    windowDrag.Move(this, event);
}

void QelProcessorInsert::mouseReleaseEvent(QMouseEvent *event)
{
    windowDrag.Release(event);
}
