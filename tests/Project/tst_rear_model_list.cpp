// The rear-facing flags of a model list: one run of flags, one per model, when
// any model is a rear-facing variant; nothing appended otherwise.
#include "Project/QelProject.h"
#include "SpeakerData/QelProductDefinition.h"

#include <QTest>

class TestRearModelList : public QObject
{
    Q_OBJECT

private:
    QString rear(int group, int index = 0) const
    {
        const QelProductDefinition &d = QelProductDefinition::BuiltIn();
        QStringList names;
        for (const QString &m : d.ModelsWithRole("rearFacingVariant"))
            if (d.RoleValue("rearFacingVariant", m, "group").toInt() == group)
                names.append(m);
        return names.value(index);
    }
    QString front() const
    {
        return QelProductDefinition::BuiltIn().ModelsWithRole("transitionFrame").value(0);
    }

private slots:
    void flags_data()
    {
        QTest::addColumn<QStringList>("models");
        QTest::addColumn<bool>("any");
        QTest::addColumn<QList<bool>>("appended");
        QTest::newRow("empty list") << QStringList() << false << QList<bool>();
        QTest::newRow("no variant") << QStringList{front(), "", front()} << false << QList<bool>();
        QTest::newRow("one variant") << QStringList{front(), rear(2), front()} << true
                                     << QList<bool>{false, true, false};
        QTest::newRow("variants of two groups, one run")
            << QStringList{rear(4, 1), front(), rear(1), rear(1, 1)} << true
            << QList<bool>{true, false, true, true};
        QTest::newRow("every group") << QStringList{rear(3, 1), rear(1), rear(2), rear(4)} << true
                                     << QList<bool>{true, true, true, true};
        QTest::newRow("names compare case-sensitively") << QStringList{rear(1).toUpper(), rear(3).toLower()}
                                                        << false << QList<bool>();
    }
    void flags()
    {
        QFETCH(QStringList, models);
        QFETCH(bool, any);
        QFETCH(QList<bool>, appended);
        for (const QString &m : models)
            QVERIFY(!m.isNull());
        QelProject project;
        // What the caller already holds stays in front.
        QList<bool> flags{true, false};
        QCOMPARE(project.GetRearModelList(models, flags), any);
        QCOMPARE(flags, QList<bool>({true, false}) + appended);
    }
};

QTEST_GUILESS_MAIN(TestRearModelList)
#include "tst_rear_model_list.moc"
