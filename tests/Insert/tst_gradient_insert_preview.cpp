// The gradient page's preview, revert snapshot, rig figures and rigging
// report in the main window's Insert Loudspeaker window: the snapshot and the
// preview made at the first switch of an opening and dropped on close; the
// rear reference point one frame depth behind and back, a repeated click
// changing nothing; Revert before and after Apply, after a second switch and
// across distance units; the read-outs with their "N/A" rules; the report's
// workbook and outline beside it, and a failure shown; a picture for review.
#include "tests/Insert/GradientPageWindow.h"

#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelFileDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <vtkRenderer.h>

#include <cmath>

namespace {

enum GradientPreviewColumn { kGradPreviewCentre = 3, kGradPreviewProcessor = 4 };

// The distance-unit codes: millimetres 0, metres 2, feet 5.
double GradientPreviewFactor(int unit)
{
    return QelUnitManager::GetUnitFactor(2, unit, QEL_UNIT_DISTANCE);
}

} // namespace

class TestGradientInsertPreview : public QObject
{
    Q_OBJECT

    std::unique_ptr<GradientPageWindow> w;
    QList<QelFileDialogRequest> asked;
    QString answer;

    QelSystemLoudSpeakerAnchor *previewAnchor() const
    {
        return w->preview() && w->preview()->GetLsArray() ? w->preview()->GetLsArray()->getAnchor() : nullptr;
    }
    int saved() const
    {
        int count = 0;
        for (const QelShownMessage &m : w->f->shown)
            // The confirmation; for a top frame the solver does not rate, it
            // goes on to say that the factor of safety is not available.
            count += m.text == QStringLiteral("Rigging Report Saved")
                     || m.text.startsWith(QStringLiteral("Rigging Report Saved\nThe factor of safety is not available for the top frame "));
        return count;
    }

private slots:
    void initTestCase() { w.reset(new GradientPageWindow); }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        w->StartNextCase();
        asked.clear();
        answer.clear();
        QelFileDialog::SetHook([this](const QelFileDialogRequest &request) {
            asked << request;
            return answer;
        });
    }
    void cleanup() { QelFileDialog::SetHook({}); }

    // The first switch takes the snapshot of the page and makes the preview
    // in the borrowed view; closing drops both.
    void snapshotAndPreviewPerOpening()
    {
        QVERIFY(w->openPage());
        QelGradientLoudSpeakerArray *snapshot = w->page()->revertLsArray;
        QVERIFY(snapshot);
        QCOMPARE(snapshot->getAnchor()->getName(), w->nameField()->text());
        QCOMPARE(snapshot->getQuantity(), w->form()->quantityComboBox->currentText());
        QCOMPARE(snapshot->getLsSystemelement().size(), 7);
        QelSystemObject *preview = w->preview();
        QVERIFY(preview);
        QCOMPARE(previewAnchor()->getName(), QStringLiteral("GRADIENT_PREVIEW"));
        QVERIFY(w->page()->previewView);
        QVERIFY(w->form()->verticalLayout_10->indexOf(w->page()->previewView) >= 0);
        QVERIFY(w->page()->previewView->isVisible());
        QVERIFY(w->page()->previewView->GetCurrentRenderer()->GetActors()->GetNumberOfItems() > 0);
        // Snapshot and preview share no element record.
        for (QelSystemLoudSpeakerElement *element : preview->GetLsArray()->getLsSystemelement())
            QVERIFY(!snapshot->getLsSystemelement().contains(element));
        // The preview follows the quantity; the snapshot stays.
        GradientPageWindow::Pick(w->form()->quantityComboBox, QStringLiteral("Quantity 3"));
        QCOMPARE(preview->GetLsArray()->getLsSystemelement().size(), 4);
        QCOMPARE(snapshot->getLsSystemelement().size(), 7);
        w->insertWindow()->close();
        QVERIFY(!w->page()->revertLsArray);
        QVERIFY(!w->preview());
    }

    void rearReference_data()
    {
        QTest::addColumn<int>("unit");
        QTest::newRow("metres") << 2;
        QTest::newRow("feet") << 5;
        QTest::newRow("millimetres") << 0;
    }

    // The rear reference point lies one frame depth behind the front one:
    // the fields move by it (in the shown unit) and the preview's reference
    // point becomes (-depth, 0, 0); a second click changes nothing; the
    // front point brings fields and reference point back. The rig figures'
    // absolute centre of gravity stays where it is.
    void rearReference()
    {
        QFETCH(int, unit);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, unit);
        QVERIFY(w->openPage());
        const double factor = GradientPreviewFactor(unit);
        GradientPageWindow::typeValue(w->form()->xRefPos, 2.0 * factor);
        GradientPageWindow::typeValue(w->form()->yRefPos, 1.0 * factor);
        const double depth = kGradientWindowFrameDepth * 0.001;
        // The fields round to their decimals; the anchor is the shown value.
        const double x0 = w->form()->xRefPos->value();
        const double y0 = w->form()->yRefPos->value();
        const double shownStep = std::pow(10.0, -w->form()->xRefPos->decimals());
        const QString absolute = w->form()->absCOGPosLabel->text();
        GradientPageWindow::click(w->form()->rearRefPt);
        QVERIFY(w->form()->rearRefPt->isChecked());
        QCOMPARE(int(previewAnchor()->getAnchorPoint()), 14);
        QVERIFY(std::fabs(w->form()->xRefPos->value() - (x0 - depth * factor)) <= shownStep);
        QCOMPARE(w->form()->yRefPos->value(), y0);
        QVERIFY(std::fabs(previewAnchor()->getX() - (x0 / factor - depth)) < 1e-6);
        double *reference = w->preview()->GetReferencePoint(false);
        QVERIFY(std::fabs(reference[0] + depth) < 1e-9);
        QCOMPARE(reference[1], 0.0);
        QCOMPARE(reference[2], 0.0);
        QCOMPARE(w->form()->absCOGPosLabel->text(), absolute);
        // Again: nothing moves.
        const double x = w->form()->xRefPos->value();
        const double anchorX = previewAnchor()->getX();
        GradientPageWindow::click(w->form()->rearRefPt);
        QCOMPARE(w->form()->xRefPos->value(), x);
        QCOMPARE(previewAnchor()->getX(), anchorX);
        QVERIFY(std::fabs(w->preview()->GetReferencePoint(false)[0] + depth) < 1e-9);
        // Back to the front.
        GradientPageWindow::click(w->form()->frontRefPt);
        QCOMPARE(int(previewAnchor()->getAnchorPoint()), 0);
        QVERIFY(std::fabs(w->form()->xRefPos->value() - x0) <= shownStep);
        QVERIFY(std::fabs(previewAnchor()->getX() - x0 / factor) < 1e-6);
        QVERIFY(std::fabs(w->preview()->GetReferencePoint(false)[0]) < 1e-9);
        GradientPageWindow::click(w->form()->frontRefPt);
        QVERIFY(std::fabs(previewAnchor()->getX() - x0 / factor) < 1e-6);
        // The add with the rear point chosen goes to where the front face is.
        GradientPageWindow::click(w->form()->rearRefPt);
        w->typeName(QStringLiteral("Rear Subs"));
        GradientPageWindow::click(w->form()->okBtn);
        QTRY_VERIFY(!w->insertWindow()->isVisible());
        QelGradientLoudSpeakerArray *array = w->gradient(QStringLiteral("Rear Subs"));
        QVERIFY(array);
        QVERIFY(std::fabs(array->getAnchor()->getX() - x0 / factor) < 1e-6);
        QCOMPARE(int(array->getAnchor()->getAnchorPoint()), 14);
        QVERIFY(!array->getGradientAnchor()->getIsFront());
    }

    // "Normal" and "Reversed" relabel the button and both polarity labels
    // and leave the preview alone.
    void normalRelabelsOnly()
    {
        QVERIFY(w->openPage());
        QCOMPARE(w->page()->frontPolarityLabel->text(), QStringLiteral("Normal"));
        const QList<QelSystemLoudSpeakerElement *> elements = w->preview()->GetLsArray()->getLsSystemelement();
        GradientPageWindow::click(w->form()->normal);
        QCOMPARE(w->form()->normal->text(), QStringLiteral("Reversed"));
        QCOMPARE(w->page()->frontPolarityLabel->text(), QStringLiteral("Reversed"));
        QCOMPARE(w->page()->rearPolarityLabel->text(), QStringLiteral("Normal"));
        QCOMPARE(w->preview()->GetLsArray()->getLsSystemelement(), elements);
        GradientPageWindow::click(w->form()->normal);
        QCOMPARE(w->form()->normal->text(), QStringLiteral("Normal"));
        QCOMPARE(w->page()->rearPolarityLabel->text(), QStringLiteral("Reversed"));
    }

    // Revert before any Apply: every field back to the switch, the default
    // name in the window's name field, the preview following.
    void revertBeforeApply()
    {
        w->twoProcessors();
        QVERIFY(w->openPage());
        const QString shownName = w->nameField()->text();
        const QString quantity = w->form()->quantityComboBox->currentText();
        const bool rearLine = w->cell<QPushButton>(1, kGradPreviewCentre)->isChecked();
        const QString rearProcessor = w->cell<QComboBox>(1, kGradPreviewProcessor)->currentText();
        GradientPageWindow::typeValue(w->form()->xRefPos, 3.0);
        GradientPageWindow::typeValue(w->form()->zRefPos, -1.0);
        GradientPageWindow::typeValue(w->form()->tiltAngle, 12.0);
        GradientPageWindow::typeValue(w->form()->rollAngle, 4.0);
        GradientPageWindow::Pick(w->form()->quantityComboBox, QStringLiteral("Quantity 9"));
        GradientPageWindow::click(w->cell<QPushButton>(1, kGradPreviewCentre));
        GradientPageWindow::Pick(w->cell<QComboBox>(1, kGradPreviewProcessor), QStringLiteral("Rear"));
        GradientPageWindow::click(w->form()->centreLine);
        const bool centreLine = !w->form()->centreLine->isChecked();
        w->typeName(QStringLiteral("Edited"));
        QCOMPARE(previewAnchor()->getX(), 3.0);
        GradientPageWindow::click(w->form()->revert);
        QCOMPARE(w->form()->xRefPos->value(), 0.0);
        QCOMPARE(w->form()->zRefPos->value(), 0.0);
        QCOMPARE(w->form()->tiltAngle->value(), 0.0);
        QCOMPARE(w->form()->rollAngle->value(), 0.0);
        QCOMPARE(w->form()->centreLine->isChecked(), centreLine);
        QCOMPARE(w->form()->quantityComboBox->currentText(), quantity);
        QCOMPARE(w->cell<QPushButton>(1, kGradPreviewCentre)->isChecked(), rearLine);
        QCOMPARE(w->cell<QComboBox>(1, kGradPreviewProcessor)->currentText(), rearProcessor);
        QCOMPARE(w->nameField()->text(), shownName);
        QCOMPARE(w->form()->gradientLSInsertWidget->property("InsertObjectName").toString(), shownName);
        QCOMPARE(previewAnchor()->getX(), 0.0);
        QCOMPARE(w->preview()->GetLsArray()->getLsSystemelement().size(), 7);
        QVERIFY(w->project()->gradientArrays.isEmpty());
        // Revert can be pressed again: the same state.
        GradientPageWindow::click(w->form()->revert);
        QCOMPARE(w->form()->quantityComboBox->currentText(), quantity);
    }

    // Away to the flown page and back: the snapshot is the first switch's,
    // and the preview is shown again in the view.
    void revertAfterSecondSwitch()
    {
        QVERIFY(w->openPage());
        GradientPageWindow::typeValue(w->form()->xRefPos, 2.0);
        QelGradientLoudSpeakerArray *snapshot = w->page()->revertLsArray;
        w->switchTo(QelConst::INSERT_PAGE_FLOWN);
        w->switchTo(QelConst::INSERT_PAGE_GRADIENT);
        QCOMPARE(w->page()->revertLsArray, snapshot);
        QVERIFY(w->form()->verticalLayout_10->indexOf(w->page()->previewView) >= 0);
        QVERIFY(w->page()->previewView->GetCurrentRenderer()->GetActors()->GetNumberOfItems() > 0);
        GradientPageWindow::typeValue(w->form()->xRefPos, 3.0);
        GradientPageWindow::click(w->form()->revert);
        QCOMPARE(w->form()->xRefPos->value(), 0.0);
    }

    void revertAfterApply_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("shown");
        QTest::addColumn<double>("metres");
        QTest::newRow("metres") << 2 << 2.5 << 2.5;
        QTest::newRow("feet") << 5 << 10.0 << 3.048;
        QTest::newRow("millimetres") << 0 << 1250.0 << 1.25;
    }

    // Revert after Apply goes back to the applied array (stored in metres,
    // shown again as typed); the array is not changed; Revert with nothing
    // applied after Cancel and a fresh opening goes to the new snapshot.
    void revertAfterApply()
    {
        QFETCH(int, unit);
        QFETCH(double, shown);
        QFETCH(double, metres);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, unit);
        QVERIFY(w->openPage());
        GradientPageWindow::typeValue(w->form()->yRefPos, shown);
        GradientPageWindow::typeValue(w->form()->toeAngle, 15.0);
        w->typeName(QStringLiteral("Subs"));
        GradientPageWindow::click(w->form()->apply);
        QelGradientLoudSpeakerArray *array = w->gradient(QStringLiteral("Subs"));
        QVERIFY(array);
        QVERIFY(std::fabs(array->getAnchor()->getY() - metres) < 1e-6);
        GradientPageWindow::typeValue(w->form()->yRefPos, shown * 2.0);
        GradientPageWindow::typeValue(w->form()->toeAngle, 40.0);
        GradientPageWindow::Pick(w->form()->quantityComboBox, QStringLiteral("Quantity 3"));
        w->typeName(QStringLiteral("Other"));
        GradientPageWindow::click(w->form()->revert);
        QVERIFY(std::fabs(w->form()->yRefPos->value() - shown) < 1e-9 * std::max(1.0, shown));
        QCOMPARE(w->form()->toeAngle->value(), 15.0);
        QCOMPARE(w->form()->quantityComboBox->currentText(), QStringLiteral("Quantity 6"));
        QCOMPARE(w->nameField()->text(), QStringLiteral("Subs"));
        QVERIFY(std::fabs(array->getAnchor()->getY() - metres) < 1e-6);
        QCOMPARE(array->getLsSystemelement().size(), 7);
        QCOMPARE(array->getAnchor()->getToeAngle(), 15.0);
    }

    void rigFigures_data()
    {
        QTest::addColumn<double>("roll");
        QTest::addColumn<double>("tilt");
        QTest::addColumn<bool>("loads");
        QTest::newRow("level") << 0.0 << 0.0 << true;
        QTest::newRow("tilt 89") << 0.0 << 89.0 << true;
        QTest::newRow("roll 5") << 5.0 << 0.0 << false;
        QTest::newRow("tilt -90") << 0.0 << -90.0 << false;
        QTest::newRow("tilt 90") << 0.0 << 90.0 << false;
    }

    // The rig figures: the frame and q subwoofers of one kilogram each, the
    // count of subwoofers, the loads and centre-of-gravity class "N/A" for a
    // roll or a tilt at or beyond 90 degrees, the units in feet and the
    // current of the project's mains setting.
    void rigFigures()
    {
        QFETCH(double, roll);
        QFETCH(double, tilt);
        QFETCH(bool, loads);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 5);
        w->project()->projectSettings->electricalVoltage = 1;
        QVERIFY(w->openPage());
        GradientPageWindow::Pick(w->form()->quantityComboBox, QStringLiteral("Quantity 9"));
        QCOMPARE(w->form()->ecCountTotal->text(), QStringLiteral("9"));
        QCOMPARE(w->form()->ecCountTotal_30Percent->text(), QStringLiteral("9"));
        // Frame and nine subwoofers whose data files give 1 lb each.
        QelUnitManager::SetCurrentUnit(QEL_UNIT_WEIGHT, 1);
        GradientPageWindow::Pick(w->form()->quantityComboBox, QStringLiteral("Quantity 3"));
        GradientPageWindow::Pick(w->form()->quantityComboBox, QStringLiteral("Quantity 9"));
        QCOMPARE(w->form()->totalWeightLabel->text(), QStringLiteral("4.54 kg"));
        QCOMPARE(w->form()->RefPosLabel->text(), QStringLiteral("Reference Point Position (ft)"));
        QVERIFY(w->form()->arraySpanLabel->text().endsWith(QStringLiteral(" ft")));
        QVERIFY(w->form()->absCOGPosLabel->text().endsWith(QStringLiteral(") ft")));
        QCOMPARE(w->form()->ecSelectedVolts->text(), QStringLiteral("Current @ 115 V"));
        QVERIFY(!w->form()->ecTotals->text().isEmpty());
        GradientPageWindow::typeValue(w->form()->rollAngle, roll);
        GradientPageWindow::typeValue(w->form()->tiltAngle, tilt);
        if (loads) {
            QVERIFY(w->form()->rearRiggingLoadLabel->text().endsWith(QStringLiteral(" kg")));
            QVERIFY(w->form()->frontRiggingLoadLabel->text().endsWith(QStringLiteral(" kg")));
            QVERIFY(!w->form()->rearRiggingLoadLabel->text().contains(QStringLiteral("nan")));
        } else {
            QCOMPARE(w->form()->rearRiggingLoadLabel->text(), QStringLiteral("N/A"));
            QCOMPARE(w->form()->frontRiggingLoadLabel->text(), QStringLiteral("N/A"));
            QCOMPARE(w->form()->COGLabel->text(), QStringLiteral("N/A"));
        }
        // The preview's centre of gravity is the rig result's, in millimetres.
        const QelRigCalculatorResult &rig = w->page()->rigResult;
        const double *cog = w->preview()->GetCOGPosition();
        QVERIFY(std::fabs(cog[2] - rig.zCog * 1000.0) < 1e-6);
    }

    // The rig figures take model B's subwoofers as its front-facing variant
    // (frame B as the frame); another model enters as itself.
    void modelBEntersAsItsFrontFacingVariant()
    {
        const QelProductDefinition &products = QelProductDefinition::BuiltIn();
        const QString modelB = products.GradientDefaultModel();
        const QString variant = products.GradientFrontFacingModel(modelB);
        QVERIFY(!variant.isEmpty());
        QVERIFY(variant != modelB);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_WEIGHT, 1);
        // The variant weighs 2 kg, every other model 1 lb (0.4536 kg).
        PhysicalData(variant)->weight = 2.0;
        QVERIFY(w->openPage());
        QCOMPARE(w->page()->modelComboBox->currentText(), modelB);
        GradientPageWindow::Pick(w->form()->quantityComboBox, QStringLiteral("Quantity 3"));
        QCOMPARE(w->form()->totalWeightLabel->text(), QStringLiteral("6.45 kg"));
        QString other;
        for (const QString &model : products.GradientModels(true)) {
            if (model != modelB && products.GradientFrontFacingModel(model) != variant)
                other = model;
        }
        QVERIFY(!other.isEmpty());
        GradientPageWindow::Pick(w->page()->modelComboBox, other);
        GradientPageWindow::Pick(w->form()->quantityComboBox, QStringLiteral("Quantity 5"));
        QCOMPARE(w->form()->totalWeightLabel->text(), QStringLiteral("2.72 kg"));
    }

    // A frame whose two pick-up points are not apart gives no loads: "N/A",
    // never a number that is none.
    void loadsWithoutSpacing()
    {
        QVERIFY(w->openPage());
        const QString frame = QelProductDefinition::BuiltIn().GradientFrame(w->page()->modelComboBox->currentText());
        PhysicalData(frame)->grpRlm[0] = PhysicalData(frame)->grpFlm[0];
        GradientPageWindow::Pick(w->form()->quantityComboBox, QStringLiteral("Quantity 3"));
        QCOMPARE(w->form()->rearRiggingLoadLabel->text(), QStringLiteral("N/A"));
        QCOMPARE(w->form()->frontRiggingLoadLabel->text(), QStringLiteral("N/A"));
        QCOMPARE(w->form()->COGLabel->text(), QStringLiteral("N/A"));
    }

    void riggingReport_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("outline");
        QTest::newRow("hall.final.xls") << QStringLiteral("hall.final.xls") << QStringLiteral("hall.final.scr");
        QTest::newRow("report.xls") << QStringLiteral("report.xls") << QStringLiteral("report.scr");
    }

    // The report: the dialog as the page asks for it, the workbook at the
    // chosen path and the outline beside it, confirmed once.
    void riggingReport()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, outline);
        QTemporaryDir folder;
        answer = folder.filePath(chosen);
        QVERIFY(w->openPage());
        QVERIFY(w->form()->riggingReport->isVisible());
        GradientPageWindow::click(w->form()->riggingReport);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).kind, QelFileDialogRequest::Save);
        QCOMPARE(asked.at(0).caption, QStringLiteral("Export Options"));
        QCOMPARE(asked.at(0).filter, QStringLiteral("Excel files (*.xls)"));
        QVERIFY(QFileInfo(answer).size() > 0);
        QFile script(folder.filePath(outline));
        QVERIFY(script.open(QIODevice::ReadOnly));
        QVERIFY(script.readAll().startsWith("-OSNAP"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 2);
        QCOMPARE(saved(), 1);
        QVERIFY2(w->messages().isEmpty(), qPrintable(w->messages().value(0).text));
        // Nothing is added by a report.
        QVERIFY(w->project()->gradientArrays.isEmpty());
    }

    // A folder that does not exist: the failure shown, nothing confirmed.
    // No name: no dialog at all. A cancelled dialog: nothing written.
    void riggingReportRefusals()
    {
        QTemporaryDir folder;
        answer = folder.filePath(QStringLiteral("missing/report.xls"));
        QVERIFY(w->openPage());
        GradientPageWindow::click(w->form()->riggingReport);
        QCOMPARE(w->messages().size(), 1);
        QCOMPARE(int(w->messages().at(0).kind), int(QEL_MESSAGE_ERROR));
        QCOMPARE(saved(), 0);
        w->typeName(QString());
        GradientPageWindow::click(w->form()->riggingReport);
        QCOMPARE(asked.size(), 1);
        w->typeName(QStringLiteral("Subs"));
        answer.clear();
        GradientPageWindow::click(w->form()->riggingReport);
        QCOMPARE(asked.size(), 2);
        QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
        QCOMPARE(w->messages().size(), 1);
    }

    // With KELD_INSERT_SHOTS set, the page in the window for a reviewer.
    void picture()
    {
        const QString shots = qEnvironmentVariable("KELD_INSERT_SHOTS");
        if (shots.isEmpty())
            QSKIP("KELD_INSERT_SHOTS is not set");
        w->twoProcessors();
        QVERIFY(w->openPage());
        GradientPageWindow::click(w->form()->rearRefPt);
        GradientPageWindow::typeValue(w->form()->tiltAngle, 10.0);
        w->page()->ApplyZoomToExtent();
        QTest::qWait(100);
        QVERIFY(w->insertWindow()->grab().save(shots + QStringLiteral("/gradient_commit_page.png")));
    }
};

QTEST_MAIN(TestGradientInsertPreview)
#include "tst_gradient_insert_preview.moc"
