// Severities of the log facility. The library is built with logging compiled out, so the
// operations that take a severity print nothing; the levels exist so that callers compile
// unchanged.
#ifndef BRAWN_LOGSEVERITY_H
#define BRAWN_LOGSEVERITY_H

namespace Brawn {

enum LogSeverity
{
  BRAWN_LOG_NONE = 0,
  BRAWN_LOG_CRITICALERROR,
  BRAWN_LOG_ERROR,
  BRAWN_LOG_WARNING,
  BRAWN_LOG_INFO,
  BRAWN_LOG_DEBUG,
  BRAWN_LOG_TRACE,
  NUM_BRAWN_LOG_LEVELS
};

} // namespace Brawn

#endif
