#include "Application/QelMessageCollector.h"

#include <algorithm>

namespace {
QelMessageCollector *&activeCollector()
{
    static QelMessageCollector *current = nullptr;
    return current;
}
} // namespace

QelMessageCollector::QelMessageCollector() : outer(activeCollector())
{
    activeCollector() = this;
}

QelMessageCollector::~QelMessageCollector()
{
    activeCollector() = outer;
}

bool QelMessageCollector::Collect(const QString &text)
{
    QelMessageCollector *collector = activeCollector();
    if (!collector)
        return false;
    ++collector->total;
    auto found = collector->counts.find(text);
    if (found != collector->counts.end()) {
        ++found.value();
    } else if (collector->order.size() < MAX_DISTINCT) {
        collector->counts.insert(text, 1);
        collector->order << text;
    } else {
        ++collector->others;
    }
    return true;
}

QString QelMessageCollector::Summary(const QString &what) const
{
    if (total == 0)
        return QString();
    QString text = total == 1 ? QStringLiteral("1 message while reading %1:").arg(what)
                              : QStringLiteral("%1 messages while reading %2:").arg(total).arg(what);
    const int named = std::min<int>(order.size(), SUMMARY_TEXTS);
    for (int i = 0; i < named; ++i) {
        const qint64 count = counts.value(order.at(i));
        text += QStringLiteral("\n") + order.at(i);
        if (count > 1)
            text += QStringLiteral(" (%1 times)").arg(count);
    }
    qint64 rest = others;
    for (int i = named; i < order.size(); ++i)
        rest += counts.value(order.at(i));
    if (rest > 0)
        text += QStringLiteral("\n... and %1 more").arg(rest);
    return text;
}
