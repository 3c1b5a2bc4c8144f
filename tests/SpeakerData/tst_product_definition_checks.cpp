// A definition whose rigging rows or role table the program could only guess
// at is refused whole, with a message naming the file, the model and the key;
// the built-in definition's load error reaches the log at level 0.
#include "LogTail.h"
#include "SpeakerData/QelProductDefinition.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <functional>

// Works by damage to a good definition: each test takes the definition the program loads by
// default, changes one place in its JSON, writes the result to a temporary file and expects Load()
// to refuse it. Data rows name the change and the text the error must contain, and the test
// function turns the name into the edit.
class TestProductDefinitionChecks : public QObject
{
    Q_OBJECT

private:
    // The parsed default definition, read once. Tests change copies of it and never this object,
    // so one damaged row cannot affect the next.
    QJsonObject root;
    // Receives the changed definitions and is deleted with the test object. Each change gets its
    // own file name.
    QTemporaryDir dir;

    // Index of the first model whose rigging row has flown contexts.
    int riggedModel() const
    {
        // Also asks for a references object, because the rigging test edits both the references
        // and the flown contexts of this one model. Returns -1 if no model has both;
        // initTestCase() rules that out, so later callers use the index unchecked.
        const QJsonArray models = root.value("models").toArray();
        for (int i = 0; i < models.size(); ++i) {
            const QJsonObject rigging = models.at(i).toObject().value("rigging").toObject();
            if (!rigging.value("flown").toObject().value("contexts").toArray().isEmpty()
                && rigging.contains("references") && rigging.value("references").isObject())
                return i;
        }
        return -1;
    }

    // Returns the path for Load(), or an empty string if the file cannot be opened. The file is
    // closed on return, so its content is complete when the path is used.
    QString write(const QJsonObject &document, const QString &name)
    {
        const QString path = dir.filePath(name + ".json");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(QJsonDocument(document).toJson(QJsonDocument::Compact));
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // Read from the default path and parsed as plain JSON, without the product definition
        // class, so that rows can be edited freely before that class sees them.
        QFile file(QelProductDefinition::DefaultPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        root = QJsonDocument::fromJson(file.readAll()).object();
        QVERIFY(!root.isEmpty());
        QVERIFY(riggedModel() >= 0);
    }

    // The control for all other tests: an unchanged copy that has been through the JSON parser and
    // writer must load. Without it, a refusal elsewhere might come from the copying and not from
    // the change.
    void unchangedCopyLoads()
    {
        QelProductDefinition d;
        QString error;
        QVERIFY2(d.Load(write(root, "copy"), &error), qPrintable(error));
        QCOMPARE(d.sourceHash.size(), 64);
        // The copy must yield as many models as the built-in definition, so no row was dropped
        // silently.
        QCOMPARE(d.models.size(), QelProductDefinition::BuiltIn().models.size());
    }

    // The value column is usually JSON text for the key, and an empty value removes the key. For
    // references and angle it only selects an edit, since those faults lie deeper inside the row.
    void badRiggingRowsAreRefused_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unknown key") << "splayCap" << "340" << "rigging key splayCap: unknown key";
        QTest::newRow("references of 16 values") << "references" << "16 values" << "rigging key references: values: 16 values instead of 17";
        // The message counts values from 1, so value 12 is the element at index 11 that the test
        // overwrites.
        QTest::newRow("reference not a number") << "references" << "a text value" << "rigging key references: values: value 12 is not a number";
        QTest::newRow("offset of 2") << "offset" << "[0, 0]" << "rigging key offset: 2 values instead of 3";
        QTest::newRow("power of 4") << "power" << "[1, 2, 3, 4]" << "rigging key power: 4 values instead of 3";
        QTest::newRow("power as text") << "power" << "\"3 A\"" << "rigging key power: not a list";
        // Contexts are numbered from 0 in the message but angles from 1, so the first angle of the
        // first context is contexts[0], angle 1.
        QTest::newRow("angle as text") << "angle" << "\"ten\"" << "rigging key flown.contexts[0].angles: angle 1 is not a number";
        // The text 1 parses as a JSON number, and a number is not accepted in place of true.
        QTest::newRow("grid flag as a number") << "grid" << "1" << "rigging key grid: not true or false";
        QTest::newRow("missing grid flag") << "grid" << "" << "rigging key grid: missing";
        QTest::newRow("missing default count") << "defaultCountVt" << "" << "rigging key defaultCountVt: missing";
        QTest::newRow("unknown flag") << "flags" << "{\"hinged\": true}" << "rigging key flags.hinged: unknown key";
        QTest::newRow("unknown table key") << "flown" << "{\"next\": [], \"below\": []}" << "rigging key flown.below: unknown key";
        // The flown limit lives in the role table alone; a row repeating it is refused.
        QTest::newRow("flown limit in the row") << "maxInFlownArray" << "2" << "rigging key maxInFlownArray: unknown key";
    }
    // Applies one change to the rigging row of the first suitable model. JSON objects and arrays
    // are handed out by value here, so each changed level must be put back into the one above it,
    // from the innermost outwards.
    void badRiggingRowsAreRefused()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QJsonObject document = root;
        QJsonArray models = document.value("models").toArray();
        const int index = riggedModel();
        QJsonObject model = models.at(index).toObject();
        QJsonObject rigging = model.value("rigging").toObject();
        if (key == "references") {
            QJsonObject references = rigging.value("references").toObject();
            QJsonArray values = references.value("values").toArray();
            // Removing the last value leaves 16 of the 17 that are required. The other case keeps
            // the length right and puts text with a unit at index 11, so only the type is wrong.
            if (value == "16 values")
                values.removeLast();
            else
                values[11] = QStringLiteral("9000 lbf");
            references.insert("values", values);
            rigging.insert("references", references);
        } else if (key == "angle") {
            QJsonObject flown = rigging.value("flown").toObject();
            QJsonArray contexts = flown.value("contexts").toArray();
            QJsonObject first = contexts.at(0).toObject();
            QJsonArray angles = first.value("angles").toArray();
            // Only the first angle becomes text; the rest of the context stays as it was, so the
            // message must point at this one element.
            angles[0] = QStringLiteral("ten");
            first.insert("angles", angles);
            contexts[0] = first;
            flown.insert("contexts", contexts);
            rigging.insert("flown", flown);
        } else if (value.isEmpty()) {
            rigging.remove(key);
        } else {
            // The value is wrapped in brackets because a JSON document needs an array or object at
            // its top, and some values are plain numbers or strings. "340" becomes [340], whose
            // first element is inserted.
            const QJsonDocument parsed = QJsonDocument::fromJson("[" + value.toUtf8() + "]");
            QVERIFY(parsed.isArray());
            rigging.insert(key, parsed.array().at(0));
        }
        model.insert("rigging", rigging);
        models[index] = model;
        document.insert("models", models);
        // The data tag gives the file name with blanks turned into hyphens, so "offset of 2" is
        // written to bad-offset-of-2.json.
        const QString path = write(document, QString("bad-%1").arg(QTest::currentDataTag()).replace(' ', '-'));

        QelProductDefinition d;
        QString error;
        QVERIFY(!d.Load(path, &error));
        // A refused definition must also report itself as not loaded, so a caller that ignores the
        // return value can still tell.
        QVERIFY(!d.IsLoaded());
        // The three checks together ask for a message that leads to the fault: the file, then the
        // model, then the key with its reason.
        QVERIFY2(error.contains(path), qPrintable(error));
        QVERIFY2(error.contains("model " + model.value("name").toString() + ", "), qPrintable(error));
        QVERIFY2(error.contains(expected), qPrintable(error));
    }

    // Each change leaves the model rows alone and touches only the role table or its sets, so the
    // refusal has to come from the role checks.
    void badRoleRowsAreRefused_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unknown role") << "unknown role" << "role cabinetSpacer: no such role set";
        QTest::newRow("role of an unknown model") << "unknown model" << "model No Such Model, role halfSplayPlate: the model has no record";
        QTest::newRow("a row too many") << "extra row" << "role nPointSourceTopFrame has 2 rows instead of 1";
        QTest::newRow("a role without rows") << "empty set" << "role spareRole has no rows";
        QTest::newRow("frame without a record") << "bad frame" << "key frame: No Such Frame has no record";
        QTest::newRow("pair partner without a record") << "bad upper" << "key upper: No Such Model has no record";
        QTest::newRow("pair partners not a list") << "upper not a list" << "key upper: not a list of models";
        // The expected text is incomplete here. The test adds the name of the model that holds the
        // position once it has found the row.
        QTest::newRow("two rows in one position") << "same position" << "key position: the value is also ";
    }
    void badRoleRowsAreRefused()
    {
        QFETCH(QString, change);
        QFETCH(QString, expected);
        QJsonObject document = root;
        QJsonArray roles = document.value("roles").toArray();
        QJsonObject sets = document.value("roleSets").toObject();
        // A name taken from the definition itself, so that in the rows using it the model is known
        // and only the role or the form of the value is wrong.
        const QString someModel = root.value("models").toArray().at(1).toObject().value("name").toString();
        if (change == "unknown role") {
            roles.append(QJsonObject{{"role", "cabinetSpacer"}, {"model", someModel}});
        } else if (change == "unknown model") {
            roles.append(QJsonObject{{"role", "halfSplayPlate"}, {"model", "No Such Model"}});
        } else if (change == "extra row") {
            // The role may have one row only. Adding a second gives the "2 rows instead of 1" of
            // the message, although the added row is well formed.
            roles.append(QJsonObject{{"role", "nPointSourceTopFrame"}, {"model", someModel}});
        } else if (change == "empty set") {
            // Adds a set that no row refers to; a set without rows is refused just as a row
            // without a set is.
            sets.insert("spareRole", QJsonObject{{"about", "nothing"}});
        } else if (change.contains("upper")) {
            // Serves two changes, "bad upper" and "upper not a list". Only the first row with the
            // key is altered.
            for (int i = 0; i < roles.size(); ++i) {
                QJsonObject row = roles.at(i).toObject();
                if (row.contains("upper")) {
                    // The first form is a proper list with an unknown name. The second is a known
                    // name given as a bare string, so only the missing list can be at fault.
                    row.insert("upper", change == "bad upper" ? QJsonValue(QJsonArray{"No Such Model"})
                                                              : QJsonValue(someModel));
                    roles[i] = row;
                    break;
                }
            }
        } else if (change == "same position") {
            // The second positioned row of a role takes the first one's place.
            int first = -1;
            for (int i = 0; i < roles.size(); ++i) {
                QJsonObject row = roles.at(i).toObject();
                if (!row.contains("position"))
                    continue;
                // The first row with a position becomes the reference. Later rows are compared
                // with it until one has the same role.
                if (first < 0) {
                    first = i;
                    continue;
                }
                const QJsonObject firstRow = roles.at(first).toObject();
                // The same position under another role is no conflict, so only a row of the same
                // role can produce the error.
                if (row.value("role") != firstRow.value("role"))
                    continue;
                row.insert("position", firstRow.value("position"));
                roles[i] = row;
                // Completes the expected text: if the reference row belongs to a model X, the
                // message must say "the value is also X's".
                expected += firstRow.value("model").toString() + "'s";
                break;
            }
            QVERIFY(first >= 0);
        } else {
            // What remains is "bad frame": the first row that names a frame gets one without a
            // record.
            for (int i = 0; i < roles.size(); ++i) {
                QJsonObject row = roles.at(i).toObject();
                if (row.contains("frame")) {
                    row.insert("frame", "No Such Frame");
                    roles[i] = row;
                    break;
                }
            }
        }
        document.insert("roles", roles);
        document.insert("roleSets", sets);
        const QString path = write(document, "roles-" + change.replace(' ', '-'));
        QelProductDefinition d;
        QString error;
        QVERIFY(!d.Load(path, &error));
        QVERIFY2(error.contains(path), qPrintable(error));
        // Unlike the rigging test, the model is not checked separately, because some faults here
        // belong to a role or a set and not to a model.
        QVERIFY2(error.contains(expected), qPrintable(error));
    }

    // Checks across rows, on fixtures changed from the built-in rows found by
    // their member place: a pair offered without angle must be declared, a
    // declared pair has no angle and is offered, no list names a model twice,
    // no model is a key twice, a member place is held once, the
    // rigging-point flags name points the physical data has, no model has
    // both point-source and N-point-source tables, and a starting list offers
    // only models with tables of its kind.
    void badRowSetsAreRefused_data()
    {
        // The expected texts hold placeholders that the test fills with names from the definition:
        // %1 to %6 for member places, %v, %s and %p for the horn members, and %g for a grid. This
        // way no product name is written into the rows.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("expected");
        QTest::newRow("undeclared gap") << "undeclared gap" << "rigging key flown: offered after %6 without an angle";
        QTest::newRow("declared gap with an angle") << "declared with angle" << "rigging key flown.noAngleAfter: %4 is declared without an angle but offers 9";
        QTest::newRow("declaration no model offers") << "stale declaration" << "rigging key flown.noAngleAfter: %2 does not offer it";
        QTest::newRow("name twice in a list") << "repeated name" << "rigging key flown.next: names %4 twice";
        QTest::newRow("name twice in a key list") << "repeated key name" << "rigging key flown.contexts[0].after: names %4 twice";
        QTest::newRow("key of two contexts") << "key twice" << "rigging key flown.contexts[1].after: %4 is already a key of this table";
        QTest::newRow("member place twice") << "place twice" << "rigging key memberPlace: place 2 of cabinet variants under grids is already %2's";
        QTest::newRow("negative default count") << "negative count" << "rigging key defaultCountHz: not a whole number of at least 0";
        QTest::newRow("rear-bottom row without its rig points") << "no rear bottom point" << "rigging key flags: the physical data of %1 has no LRP-RCB";
        QTest::newRow("grid without its attachment point") << "no grid point" << "rigging key flags: the physical data of %g has no GRP-B-AP2";
        QTest::newRow("both variant kinds")
            << "both variant kinds" << "model %v, rigging key nPointSource: a model with point-source tables has no N-point-source tables";
        QTest::newRow("point-source entry without tables")
            << "pointSource" << "list pointSource names %s, which has no point-source tables";
        QTest::newRow("N-point-source entry without tables")
            << "nPointSource" << "list nPointSource names %p, which has no N-point-source tables";
    }
    // Fills the placeholders first, then makes one change and loads the result. The order matters,
    // because a change can move a member away from the place by which it was found.
    void badRowSetsAreRefused()
    {
        QFETCH(QString, change);
        QFETCH(QString, expected);
        QJsonObject document = root;
        QJsonArray models = document.value("models").toArray();
        // Returns the index in models of the member with the given place in the cabinet variant
        // group, or -1. It reads the array by reference and so sees edits already made.
        auto place = [&](int n) {
            for (int i = 0; i < models.size(); ++i) {
                const QJsonObject rigging = models.at(i).toObject().value("rigging").toObject();
                if (rigging.value("memberGroup") == QStringLiteral("cabinet variants under grids")
                    && rigging.value("memberPlace").toInt() == n)
                    return i;
            }
            return -1;
        };
        auto name = [&](int index) { return models.at(index).toObject().value("name").toString(); };
        for (int n = 1; n <= 6; ++n) {
            // The edits below use place(1) to place(6) as indexes without checking for -1, so each
            // of them must be found here.
            QVERIFY(place(n) >= 0);
            // Only the last two characters of "%%1" are replaced by arg(), so n = 3 gives "%3",
            // which is then exchanged for the member's name.
            expected.replace(QStringLiteral("%%1").arg(n), name(place(n)));
        }
        // The horn-orientation members: one with N-point-source tables, a
        // flown-only sibling and one with point-source tables.
        const QString horns = QStringLiteral("cabinets in horn orientations and their accessories");
        // Members are fetched by group and place from the built-in definition, which the edits of
        // this test do not touch.
        const QString variant = QelProductDefinition::BuiltIn().RigMember(horns, 9);
        const QString sibling = QelProductDefinition::BuiltIn().RigMember(horns, 5);
        const QString pointSource = QelProductDefinition::BuiltIn().RigMember(horns, 1);
        QVERIFY(!variant.isEmpty() && !sibling.isEmpty() && !pointSource.isEmpty());
        expected.replace("%v", variant).replace("%s", sibling).replace("%p", pointSource);
        // Finds a model's index by its display name. The horn members come as names, while the
        // edit helpers need an index.
        auto named = [&](const QString &model) {
            for (int i = 0; i < models.size(); ++i)
                if (name(i) == model)
                    return i;
            return -1;
        };
        // Edits one table of a row in place.
        auto editFlown = [&](int index, const std::function<void(QJsonObject &)> &edit) {
            // The flown table is copied out, changed and written back through rigging and model
            // into the array. Leaving out one of these steps would lose the edit, and the file
            // would load as if unchanged.
            QJsonObject model = models.at(index).toObject();
            QJsonObject rigging = model.value("rigging").toObject();
            QJsonObject flown = rigging.value("flown").toObject();
            edit(flown);
            rigging.insert("flown", flown);
            model.insert("rigging", rigging);
            models[index] = model;
        };
        // The same copy and write-back for a whole model row, used when the change lies outside
        // the flown table.
        auto editRow = [&](int index, const std::function<void(QJsonObject &)> &edit) {
            QJsonObject model = models.at(index).toObject();
            edit(model);
            models[index] = model;
        };
        auto withoutPhysicalKey = [](QJsonObject &model, const QString &key) {
            QJsonArray phy = model.value("phy").toArray();
            // Runs from the end so that removing an entry does not shift those still to be
            // visited. Each entry is itself an array with the key as its first element, and each
            // match is removed, so a repeated key cannot survive.
            for (int i = phy.size() - 1; i >= 0; --i)
                if (phy.at(i).toArray().at(0).toString() == key)
                    phy.removeAt(i);
            model.insert("phy", phy);
        };
        if (change == "undeclared gap") {
            // Without the declaration, the pair with place 6 is offered with no angle and nothing
            // says that this is intended.
            editFlown(place(4), [](QJsonObject &t) { t.remove("noAngleAfter"); });
        } else if (change == "declared with angle") {
            // The opposite case: place 5 has angles for the pair with place 4, so declaring the
            // pair as without an angle contradicts its own table.
            editFlown(place(5), [&](QJsonObject &t) { t.insert("noAngleAfter", QJsonArray{name(place(4))}); });
        } else if (change == "stale declaration") {
            // Needs two edits. Place 4 declares the pairs with places 6 and 2, and place 2 then
            // loses the first entry of its list of followers. The declaration for place 6 stays,
            // so that only the one for place 2 is stale.
            editFlown(place(4), [&](QJsonObject &t) { t.insert("noAngleAfter", QJsonArray{name(place(6)), name(place(2))}); });
            editFlown(place(2), [&](QJsonObject &t) {
                QJsonArray next = t.value("next").toArray();
                next.removeAt(0);
                t.insert("next", next);
            });
        } else if (change == "repeated name") {
            editFlown(place(2), [&](QJsonObject &t) {
                QJsonArray next = t.value("next").toArray();
                // Place 4 is already in this list, so adding it at the end makes the duplicate
                // that the message reports.
                next.append(name(place(4)));
                t.insert("next", next);
            });
        } else if (change == "repeated key name" || change == "key twice") {
            editFlown(place(5), [&](QJsonObject &t) {
                QJsonArray contexts = t.value("contexts").toArray();
                // Place 4 is already a key of context 0. Adding it there repeats a name within one
                // list; adding it to context 1 makes it a key of two contexts, which would leave
                // the choice of angles open.
                const int target = change == "key twice" ? 1 : 0;
                QJsonObject context = contexts.at(target).toObject();
                QJsonArray after = context.value("after").toArray();
                after.append(name(place(4)));
                context.insert("after", after);
                contexts[target] = context;
                t.insert("contexts", contexts);
            });
        } else if (change == "place twice") {
            // Place 3 now claims place 2, which is held already. The expected holder's name was
            // filled in above, while the places were still distinct.
            editRow(place(3), [](QJsonObject &m) {
                QJsonObject rigging = m.value("rigging").toObject();
                rigging.insert("memberPlace", 2);
                m.insert("rigging", rigging);
            });
        } else if (change == "negative count") {
            editRow(place(3), [](QJsonObject &m) {
                QJsonObject rigging = m.value("rigging").toObject();
                rigging.insert("defaultCountHz", -1);
                m.insert("rigging", rigging);
            });
        } else if (change == "no rear bottom point") {
            // The flag and the missing point are both needed: the row claims a rear-bottom rigging
            // point while its physical data no longer has LRP-RCB. Inserting flags replaces the
            // whole object, so other flags of the row are gone.
            editRow(place(1), [&](QJsonObject &m) {
                QJsonObject rigging = m.value("rigging").toObject();
                rigging.insert("flags", QJsonObject{{"rearBottomRigPoint", true}});
                m.insert("rigging", rigging);
                withoutPhysicalKey(m, "LRP-RCB");
            });
        } else if (change == "both variant kinds") {
            QVERIFY(named(variant) >= 0);
            // This member already has N-point-source tables. The added point-source table has both
            // a list of followers and a context with an angle, and names only the member itself,
            // so it brings in no unknown model.
            editRow(named(variant), [&](QJsonObject &m) {
                QJsonObject rigging = m.value("rigging").toObject();
                QJsonObject table = rigging.value("pointSource").toObject();
                table.insert("next", QJsonArray{variant});
                table.insert("contexts", QJsonArray{QJsonObject{{"after", QJsonArray{variant}}, {"angles", QJsonArray{-20}}}});
                rigging.insert("pointSource", table);
                m.insert("rigging", rigging);
            });
        } else if (change == "pointSource" || change == "nPointSource") {
            // The list's last entry becomes a model without tables of its kind.
            QJsonObject lists = document.value("modelLists").toObject();
            // The name of the change is also the key of the list to edit.
            QJsonArray list = lists.value(change).toArray();
            QVERIFY(!list.isEmpty());
            // Each list gets a known model that has no tables of the list's kind: the flown-only
            // sibling for pointSource, the point-source member for nPointSource. A mistyped name
            // would be a different error.
            list[list.size() - 1] = change == "pointSource" ? sibling : pointSource;
            lists.insert(change, list);
            document.insert("modelLists", lists);
        } else {
            // The first frame with its own physical data and neither attachment flag.
            int grid = -1;
            for (int i = 0; i < models.size() && grid < 0; ++i) {
                const QJsonObject m = models.at(i).toObject();
                const QJsonObject rigging = m.value("rigging").toObject();
                // The grid must have physical data of its own, since the edit removes a key from
                // it. A row with a flags object is passed over, so the refusal does not depend on
                // a flag set there.
                if (rigging.value("grid").toBool() && !m.value("phy").toArray().isEmpty() && !rigging.contains("flags"))
                    grid = i;
            }
            QVERIFY(grid >= 0);
            // Filled in only now, because the grid is found by searching and not by a member
            // place.
            expected.replace("%g", name(grid));
            editRow(grid, [&](QJsonObject &m) { withoutPhysicalKey(m, "GRP-B-AP2"); });
        }
        document.insert("models", models);
        const QString path = write(document, "rows-" + change.replace(' ', '-'));
        QelProductDefinition d;
        QString error;
        QVERIFY(!d.Load(path, &error));
        QVERIFY(!d.IsLoaded());
        QVERIFY2(error.contains(path), qPrintable(error));
        // The completed text is printed with the error, since the data row shows only the
        // placeholders.
        QVERIFY2(error.contains(expected), qPrintable(error + "\nexpected: " + expected));
    }

    // The load error of a definition the program depends on is an error line,
    // written also when debug lines are off.
    void loadErrorIsLogged()
    {
        // A LogTail of its own, opened here, because the other tests of this class judge the error
        // string and do not read the log.
        LogTail log;
        log.open();
        QelUISettings::GetInstance()->SetEnableDebugLogs(false);
        log.mark();
        const QString missing = dir.filePath("missing.json");
        // The error goes to the log and the definition is still returned, so the caller has to ask
        // IsLoaded().
        const QelProductDefinition d = QelProductDefinition::LoadLogged(missing);
        QVERIFY(!d.IsLoaded());
        const QStringList lines = log.messages();
        // Exactly one line: the failure must not be reported twice on its way up.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(missing), qPrintable(lines.first()));

        const QelProductDefinition good = QelProductDefinition::LoadLogged(QelProductDefinition::DefaultPath());
        QVERIFY(good.IsLoaded());
        // A good file logs nothing. The line from the missing file has already been read by the
        // earlier messages() call and does not appear again.
        QVERIFY(log.messages().isEmpty());
    }
};

// Only files, JSON and the log are used, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestProductDefinitionChecks)
#include "tst_product_definition_checks.moc"
