// The flown element table of the Insert Loudspeaker window: a rebuild of 40
// rows from an element list (UpdateElementsTable, as Revert does) against one
// row appended by the add button. Run on a project with one processor, so
// every row fills its processor and output lists.
#include "bench/BenchWindowMain.h"

#include "Insert/QelFlownLSInsert.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <QPushButton>

#include <memory>

namespace {

QelProject *BenchFlownTableProject()
{
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    if (!manager->GetActiveProject()) {
        manager->CreateProject(QString());
        manager->GetActiveProject()->CreateProcessor(QStringLiteral("CIRROX 816"), QStringLiteral("Main"));
    }
    return manager->GetActiveProject();
}

// A frame and 39 cabinets, each the first model the row above allows.
QList<QelSystemLoudSpeakerElement *> BenchFlownTableElements()
{
    QelRigConstraintsHash::UpdaterigConstraints();
    QList<QelSystemLoudSpeakerElement *> elements;
    QString model = QelProductNames::GetFlownLoudpeakerDefault().first();
    elements << new QelSystemLoudSpeakerElement(model, QString(), false, QStringLiteral("Select Processor"),
                                                QStringLiteral("Select Channel"));
    while (elements.size() < QelRigConstraintsHash::MAX_ARRAY_ELEMENTS_VT) {
        QelRigConstraints *constraints = QelRigConstraintsHash::getRigConstraints(model);
        const QStringList next = constraints ? constraints->getallowedNextRiggableObjectsVt() : QStringList();
        if (next.isEmpty())
            break;
        model = next.first();
        elements << new QelSystemLoudSpeakerElement(model, QString("0") + QChar(0x00B0), true, QStringLiteral("Main"),
                                                    QString());
    }
    return elements;
}

void BM_FlownTableRebuild40(benchmark::State &state)
{
    BenchFlownTableProject();
    const QList<QelSystemLoudSpeakerElement *> elements = BenchFlownTableElements();
    QelFlownLSInsert window;
    for (auto _ : state) {
        window.UpdateElementsTable(elements.size(), elements);
        // The replaced rows' widgets go at the next turn of the event loop.
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = window.ElementRowCount();
    qDeleteAll(elements);
}

void BM_FlownTableAppendOne(benchmark::State &state)
{
    BenchFlownTableProject();
    const QList<QelSystemLoudSpeakerElement *> elements = BenchFlownTableElements();
    QelFlownLSInsert window;
    auto *add = window.findChild<QPushButton *>(QStringLiteral("insertElementFlownLS"));
    auto *remove = window.findChild<QPushButton *>(QStringLiteral("deleteElementFlownLS"));
    // 39 rows: the add button appends the 40th.
    window.UpdateElementsTable(elements.size() - 1, elements);
    for (auto _ : state) {
        add->click();
        state.PauseTiming();
        remove->click();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = window.ElementRowCount() + 1;
    qDeleteAll(elements);
}

BENCHMARK(BM_FlownTableRebuild40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlownTableAppendOne)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunWindowBenchmarks(argc, argv, nullptr, [] { QelProjectManager::DeleteInstance(); });
}
