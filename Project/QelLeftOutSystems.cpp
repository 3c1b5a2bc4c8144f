/*
 * Collects left-out loudspeakers as finished phrases during a read and turns them into summary
 * sentences at the end. Each recorder appends to its own list; Texts reads both without clearing
 * them, the declined ones first.
 */
#include "Project/QelLeftOutSystems.h"

#include "Project/QelXMLSection.h"

namespace {

// At most ten names, then "...": the summary stays short whatever a file holds.
QString firstNames(const QStringList &names)
{
    // Ten names are listed without dots; eleven give ten names and the dots.
    QStringList named = names.mid(0, 10);
    if (names.size() > named.size())
        named << QStringLiteral("...");
    return named.join(QStringLiteral(", "));
}

} // namespace

void QelLeftOutSystems::Declined(const QString &system, const QString &model)
{
    // Both values go in through one arg call, so a "%2" inside a system's name stays as it is.
    declined << QStringLiteral("%1 (%2)").arg(QelXMLSection::Printable(system), QelXMLSection::Printable(model));
}

void QelLeftOutSystems::LeftOut(const QString &system, const QString &why)
{
    others << QStringLiteral("%1 (%2)").arg(QelXMLSection::Printable(system), why);
}

QStringList QelLeftOutSystems::Texts() const
{
    QStringList texts;
    if (!declined.isEmpty())
        texts << QStringLiteral("%1 loudspeakers were left out, no installed model chosen for their missing one: %2")
                     .arg(declined.size())
                     .arg(firstNames(declined));
    if (others.size() == 1)
        texts << QStringLiteral("1 loudspeaker was left out: %1").arg(others.first());
    else if (!others.isEmpty())
        texts << QStringLiteral("%1 loudspeakers were left out: %2").arg(others.size()).arg(firstNames(others));
    return texts;
}
