// Sets the process's time zone for one scope and puts the previous one back, for the tests
// whose results depend on the zone.
#ifndef BRAWN_TEST_ZONESCOPE_H
#define BRAWN_TEST_ZONESCOPE_H

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

class ZoneScope
{
public:
  explicit ZoneScope(const QByteArray& tz) : _old(qgetenv("TZ")), _hadOld(qEnvironmentVariableIsSet("TZ"))
  {
    qputenv("TZ", tz);
    tzset();
  }
  ~ZoneScope()
  {
    if (_hadOld) {
      qputenv("TZ", _old);
    } else {
      qunsetenv("TZ");
    }
    tzset();
  }
  ZoneScope(const ZoneScope&) = delete;
  ZoneScope& operator=(const ZoneScope&) = delete;

private:
  QByteArray _old;
  bool _hadOld;
};

#endif
