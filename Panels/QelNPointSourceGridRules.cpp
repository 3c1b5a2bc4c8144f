// The rules a choice in the N-point-source grid runs: the total-splay cap, a
// plate mirrored to its partner with the splay list refilled, the layout
// switch of the top rigging, the limits of the stacked array's connections and
// its validation against the top frame's tilt, the reference-loudspeaker list
// and the output channels of a processor choice. The arithmetic lives in
// QelNPointSourceRules; this file applies it to the cells.
#include "Panels/QelNPointSourceGrid.h"

#include "Application/QelLogWriter.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelProcessorRouting.h"
#include "Panels/QelNPointSourceRules.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

// The processor and output cells read the 16 outputs of any processor type
// that is neither an eight- nor a sixteen-output family.
constexpr int kNpsOtherTypeOutputs = 16;

void NpsRulesChoose(QComboBox* combo, const QString& text)
{
  const int at = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (at >= 0)
    combo->setCurrentIndex(at);
  combo->setToolTip(combo->currentText());
}

void NpsRulesRefill(QComboBox* combo, const QelNPointSourceSplayChoice& choice)
{
  combo->clear();
  combo->addItems(choice.texts);
  combo->setCurrentIndex(choice.selected);
  combo->setToolTip(combo->currentText());
}

} // namespace

void QelNPointSourceGrid::Recompute()
{
  emit rigCalculatorRequested();
  emit arrayChanged();
}

bool QelNPointSourceGrid::ValidateMaxAngle() const
{
  const int k = loudspeakers + connections;
  const bool bothCombos = ComboAt(0, k) && ComboAt(1, k);
  const double candidate = QelNPointSourceRules::CandidateAngle(bothCombos, ComboText(1, k));
  QVector<double> splays;
  for (int i = 0; i < connections; ++i)
    splays << QelNPointSourceRigReadout::SplayValue(ComboText(1, 3 + 2 * i));
  return QelNPointSourceRules::MaxAngleExceeded(candidate, splays);
}

void QelNPointSourceGrid::UpdateReferenceLS()
{
  if (!w.referenceLS)
    return;
  bool removed = false;
  const QelNPointSourceSplayChoice list =
      QelNPointSourceRules::ReferenceList(loudspeakers, w.referenceLS->currentIndex(), &removed);
  w.referenceLS->clear();
  w.referenceLS->addItems(list.texts);
  w.referenceLS->setCurrentIndex(list.selected);
  if (!removed)
    return;
  if (editor == Editor::InsertPage)
    Recompute();
  else
    emit referenceLoudspeakerActivated(loudspeakers - 1);
}

void QelNPointSourceGrid::SetModels(int)
{
  auto* sender = qobject_cast<QComboBox*>(QObject::sender());
  if (editor == Editor::SettingsPanel && !arrayBound)
    return;
  if (sender)
    sender->setToolTip(sender->currentText());
  if (editor == Editor::SettingsPanel)
    emit loudspeakerUpdated();
  Recompute();
}

void QelNPointSourceGrid::SetSplayAngle(int)
{
  auto* sender = qobject_cast<QComboBox*>(QObject::sender());
  if (!sender)
    return;
  sender->setToolTip(sender->currentText());
  const int row = sender->property("RowNumber").toInt();
  const int column = sender->property("ColumnNumber").toInt();
  const bool senderIsUpper = CellByKind(row, column, kTopClusterFrame) == sender;
  QPoint partnerAt, splayAt;
  if (!QelNPointSourceCells::PlatePartner(row, column, senderIsUpper, &partnerAt, &splayAt))
    return;
  const char* partnerKind = senderIsUpper ? kBottomClusterFrame : kTopClusterFrame;
  if (QComboBox* partner = CellByKind(partnerAt.y(), partnerAt.x(), partnerKind))
    NpsRulesChoose(partner, sender->currentText());

  const QelProductDefinition& def = Definition();
  // A plate without constraints changes no list and recomputes nothing.
  if (!QelNPointSourceRules::HasConstraints(def, sender->currentText()))
    return;
  QComboBox* splay = CellByKind(splayAt.y(), splayAt.x(), kSplayAngleFrame);
  if (!splay)
    return;
  const QStringList offered =
      QelNPointSourceRules::AngleTexts(QelNPointSourceRules::Angles(def, sender->currentText()));
  NpsRulesRefill(splay, QelNPointSourceRules::RefillAfterPlate(splay->currentText(), offered));
  if (editor == Editor::InsertPage) {
    Recompute();
    return;
  }
  emit loudspeakerUpdated();
  RigValidation();
  emit arrayChanged();
}

void QelNPointSourceGrid::SetRotation(int)
{
  if (editor == Editor::InsertPage) {
    Recompute();
    return;
  }
  QelLogWriter::GetWriter()->WriteLog(
      QEL_LOG_DEBUG, QStringLiteral("Update Splay Angle... QelNPointSourceLSObjectSettings::SetRotation Start"));
  emit rigCalculatorRequested();
  RigValidation();
  emit arrayChanged();
  emit loudspeakerUpdated();
  QelLogWriter::GetWriter()->WriteLog(
      QEL_LOG_DEBUG, QStringLiteral("Update Splay Angle... QelNPointSourceLSObjectSettings::SetRotation End"));
}

void QelNPointSourceGrid::UpdateRiggingModels(int)
{
  auto* sender = qobject_cast<QComboBox*>(QObject::sender());
  if (!sender)
    return;
  const QString chosen = sender->currentText();
  if (chosen == currentTopRigging)
    return;
  const QString topFrame = QelNPointSourceRules::TopFrame(Definition());
  QString model = QelProductNames::GetNPointSourceLoudpeakerDefault().value(0);
  QString processor = QStringLiteral(" ");
  QString output = QStringLiteral(" ");
  auto carry = [&](int firstRow) {
    if (QComboBox* c = ComboAt(firstRow, 2))
      model = c->currentText();
    if (QComboBox* c = ComboAt(firstRow + 1, 2))
      processor = c->currentText();
    if (QComboBox* c = ComboAt(firstRow + 2, 2))
      output = c->currentText();
  };
  auto emptyLabelColumns = [&]() {
    for (int column : {2, 1, 0}) {
      ClearColumnCells(column, 5);
      w.table->hideColumn(column);
    }
  };
  auto removeRows = [&]() {
    for (int row = w.table->rowCount() - 1; row >= 0; --row)
      w.table->removeRow(row);
  };
  auto setCarried = [&](int firstRow) {
    if (QComboBox* c = ComboAt(firstRow, 2))
      NpsRulesChoose(c, model);
    if (QComboBox* c = ComboAt(firstRow + 1, 2))
      NpsRulesChoose(c, processor);
    if (QComboBox* c = ComboAt(firstRow + 2, 2))
      NpsRulesChoose(c, output);
  };
  // The read-outs and the array follow the carried values, so they run once
  // those are chosen.
  auto afterSwitch = [this]() { AnnounceRowChange(); };
  // The sender is a cell of the grid being emptied: it is deleted only once
  // control is back in the event loop, so reading it below stays safe.
  if (chosen == topFrame) {
    carry(1);
    currentTopRigging = topFrame;
    const int blocks = loudspeakers + connections;
    for (int i = 0; i < blocks; ++i)
      RemoveClusterPlateAndTopChannel();
    emptyLabelColumns();
    removeRows();
    loudspeakers = 0;
    connections = 0;
    PopulateVerticalDefaultUI();
    w.addColumn->setEnabled(false);
    w.addRow->setEnabled(true);
    if (w.referenceLS) {
      w.referenceLS->setCurrentIndex(0);
      w.referenceLS->setEnabled(false);
    }
    AddVerticalElements(false);
    setCarried(2);
    afterSwitch();
  } else if (chosen == QLatin1String(kNone)) {
    carry(2);
    if (w.referenceLS)
      w.referenceLS->setEnabled(true);
    currentTopRigging = QString::fromLatin1(kNone);
    w.addColumn->setEnabled(true);
    w.addRow->setEnabled(false);
    w.removeRow->setEnabled(false);
    removeRows();
    emptyLabelColumns();
    loudspeakers = 0;
    connections = 0;
    PopulateDefaultUI();
    on_addColumnButton_clicked();
    setCarried(1);
    afterSwitch();
  }
  if (w.referenceLS && ComboText(0, 2) == topFrame)
    w.referenceLS->setEnabled(false);
  if (sender)
    sender->setToolTip(currentTopRigging);
}

void QelNPointSourceGrid::UpdateClusterPlate(int maxAngle, bool keepIndex)
{
  const QPoint upperAt = QelNPointSourceCells::Connection(true, 0, QelNPointSourceCells::UpperPlate);
  const QPoint splayAt = QelNPointSourceCells::Connection(true, 0, QelNPointSourceCells::Splay);
  const QPoint lowerAt = QelNPointSourceCells::Connection(true, 0, QelNPointSourceCells::LowerPlate);
  QComboBox* upper = CellByKind(upperAt.y(), upperAt.x(), kTopClusterFrame);
  QComboBox* splay = CellByKind(splayAt.y(), splayAt.x(), kSplayAngleFrame);
  const QelNPointSourceFirstLimit limit = QelNPointSourceRules::LimitFirst(
      Definition(), maxAngle, keepIndex, upper ? upper->currentText() : QString(), splay ? splay->currentIndex() : -1);
  if (limit.plateForced) {
    NpsRulesChoose(upper, limit.plate);
    if (QComboBox* lower = CellByKind(lowerAt.y(), lowerAt.x(), kBottomClusterFrame))
      NpsRulesChoose(lower, limit.plate);
  }
  if (!splay || !limit.listChanged)
    return;
  NpsRulesRefill(splay, limit.splay);
  emit arrayChanged();
}

void QelNPointSourceGrid::UpdateSystemElements(int maxAngle, bool callerLimit)
{
  const QPoint upperAt = QelNPointSourceCells::Connection(true, 1, QelNPointSourceCells::UpperPlate);
  const QPoint splayAt = QelNPointSourceCells::Connection(true, 1, QelNPointSourceCells::Splay);
  const QPoint lowerAt = QelNPointSourceCells::Connection(true, 1, QelNPointSourceCells::LowerPlate);
  const QStringList plates = QelNPointSourceRules::ClusterPlates(Definition());
  QComboBox* upper = CellByKind(upperAt.y(), upperAt.x(), kTopClusterFrame);
  QString plate = plates.value(0);
  bool forced = false;
  if (callerLimit) {
    if (maxAngle >= 40 && upper)
      plate = upper->currentText();
    if (maxAngle <= 39 && upper && upper->currentText() != plates.value(0)) {
      NpsRulesChoose(upper, plates.value(0));
      if (QComboBox* lower = CellByKind(lowerAt.y(), lowerAt.x(), kBottomClusterFrame))
        NpsRulesChoose(lower, plates.value(0));
      forced = true;
    }
  } else if (upper) {
    plate = upper->currentText();
  }
  QComboBox* splay = CellByKind(splayAt.y(), splayAt.x(), kSplayAngleFrame);
  if (!splay || QelNPointSourceRules::Angles(Definition(), plate).isEmpty())
    return;
  QelNPointSourceSplayChoice choice =
      QelNPointSourceRules::LimitSecond(Definition(), maxAngle, callerLimit, plate, splay->currentIndex());
  if (forced && !choice.texts.isEmpty())
    choice.selected = choice.texts.size() - 1;
  NpsRulesRefill(splay, choice);
  emit arrayChanged();
}

void QelNPointSourceGrid::RigValidation()
{
  if (connections < 2)
    return;
  const QString topFrame = QelNPointSourceRules::TopFrame(Definition());
  // Side by side (only the settings panel gets here) the add-row button stays disabled.
  if (QComboBox* top = ComboAt(0, 2); top && top->currentText() != topFrame)
    return;
  QComboBox* topSplay = CellByKind(1, 2, kSplayAngleFrame);
  auto splayValue = [&](int block) {
    const QPoint p = QelNPointSourceCells::Connection(true, block, QelNPointSourceCells::Splay);
    return QelNPointSourceRigReadout::SplayValue(ComboText(p.y(), p.x()));
  };
  const double f = splayValue(0);
  const double s = splayValue(connections - 1);
  QStringList texts;
  for (int i = 0; topSplay && i < topSplay->count(); ++i)
    texts << topSplay->itemText(i);
  const QelNPointSourceValidationPlan plan = QelNPointSourceRules::Validate(
      loudspeakers, connections, true, texts, topSplay ? topSplay->currentIndex() : -1, f, s);
  if (topSplay) {
    const QString t25 = QelNPointSourceRules::AngleText(25);
    if (plan.remove25)
      topSplay->removeItem(topSplay->findText(t25, Qt::MatchExactly | Qt::MatchCaseSensitive));
    else if (plan.add25)
      topSplay->addItem(t25);
    topSplay->setToolTip(topSplay->currentText());
  }
  for (const QelNPointSourceLimitCall& call : plan.calls) {
    if (call.target == QelNPointSourceLimitCall::FirstConnection)
      UpdateClusterPlate(call.maxAngle, call.flag);
    else
      UpdateSystemElements(call.maxAngle, call.flag);
  }
  w.addRow->setEnabled(plan.addRowEnabled);
}

void QelNPointSourceGrid::PopulateOutputChannels(const QString& processorName)
{
  auto* sender = qobject_cast<QComboBox*>(QObject::sender());
  QelProject* project = Project();
  if (!project || !sender)
    return;
  sender->setToolTip(sender->currentText());
  const int row = sender->property("RowNumber").toInt();
  const int column = sender->property("ColumnNumber").toInt();
  QComboBox* output = ComboAt(row, column);
  if (!output)
    return;
  {
    // One refill is one change: the output cell's own slot does not run on the way.
    const QSignalBlocker blocker(output);
    output->clear();
    output->addItem(QelProcessorRouting::SELECT_CHANNEL);
    output->setItemData(0, QelProcessorRouting::SELECT_CHANNEL, Qt::ToolTipRole);
    output->setToolTip(QelProcessorRouting::SELECT_CHANNEL);
    const QStringList labels = QelProcessorRouting::OutputLabels(project, processorName, kNpsOtherTypeOutputs);
    if (!labels.isEmpty()) {
      output->addItems(labels);
      output->setCurrentText(labels.first());
      output->setToolTip(labels.first());
    }
  }
  // The settings panel writes the new link back, unless it is filling.
  if (editor == Editor::SettingsPanel && !filling) {
    emit arrayChanged();
    emit speakerSettingsChanged(true);
  }
}

void QelNPointSourceGrid::OutputChosen(int)
{
  if (editor != Editor::SettingsPanel || filling)
    return;
  if (auto* sender = qobject_cast<QComboBox*>(QObject::sender()))
    sender->setToolTip(sender->currentText());
  emit arrayChanged();
  emit speakerSettingsChanged(true);
}
