// Host-name resolution over fabricated system answers: the address-text shortcut, the
// choice between the IPv6 and IPv4 answers, loopback expansion, the resolver chain with its
// priorities and a registry changed while it is walked, the cache (keys, failures, least
// recently used eviction, expiry against an offset run-time clock), the local host name,
// and the members that take host names (address-and-port texts, UDP targets, connects),
// exercised over loopback. No name is ever asked of the real system resolver.
#include "BrawnSocketTestSupport.h"

#include "Network/Brawn/util/Clock.h"
#include "Network/Brawn/util/HostNameResolution.h"
#include "Network/Brawn/util/SocketIO.h"
#include "Network/Brawn/util/TCPSetup.h"

#include <QTest>

#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <thread>
#include <vector>

using namespace Brawn;

namespace {

// Loopback answers expand to this address in every test, so that no test lists the
// machine's interfaces.
const IPAddress kOverride = Inet_AtoN("192.0.2.77");
constexpr uint64_t kMinute = 60ull * 1000000ull;
constexpr uint64_t kTenYears = 10ull * 366ull * 24ull * 3600ull * 1000000ull;

// Exact text of an address: IPv6 notation (so that the plain and the ::ffff: forms of an
// IPv4 address differ) with the index.
QString TextBrawnResolve(const IPAddress& ip)
{
  return QString::fromLatin1(Inet_NtoA(ip, false).Cstr());
}

QString Parsed(const char* text)
{
  return TextBrawnResolve(Inet_AtoN(text));
}

// Answers getaddrinfo would give, fabricated per name, and the order of the calls in a log
// shared with the resolvers. Every list handed out must come back.
class FabricatedLookup : public HostNameLookupSource
{
public:
  // answers: "4:a.b.c.d" or "6:ipv6text" or "6:ipv6text%scope", separated by blanks, in
  // the system's order. An empty text is a name the system does not know.
  void SetAnswers(const std::string& name, const QString& answers)
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _answers[name] = answers;
  }

  int GetAddressInfo(const char* name, const addrinfo& hints, addrinfo** retList) override
  {
    std::lock_guard<std::mutex> lock(_mutex);
    ++_calls[name];
    ++_totalCalls;
    _lastHints = hints;
    if (_log != nullptr) {
      _log->append(QStringLiteral("system"));
    }
    const auto found = _answers.find(name);
    if (found == _answers.end() || found->second.isEmpty()) {
      return EAI_NONAME;
    }
    addrinfo* head = nullptr;
    addrinfo** tail = &head;
    for (const QString& item : found->second.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      Node* node = new Node{};
      const QString address = item.mid(2).section(QLatin1Char('%'), 0, 0);
      const QByteArray bytes = address.toLatin1();
      if (item.startsWith(QLatin1String("m:"))) {
        // An entry that says IPv4 around an address that says IPv6.
        node->v4.sin_family = AF_INET6;
        // Read as IPv6, the padding would make a valid-looking address.
        memset(node->v4.sin_zero, 0x11, sizeof(node->v4.sin_zero));
        node->info.ai_family = AF_INET;
        node->info.ai_addrlen = sizeof(sockaddr_in);
        node->info.ai_addr = reinterpret_cast<sockaddr*>(&node->v4);
      } else if (item.startsWith(QLatin1String("4:"))) {
        node->v4.sin_family = AF_INET;
        inet_pton(AF_INET, bytes.constData(), &node->v4.sin_addr);
        node->info.ai_family = AF_INET;
        node->info.ai_addrlen = sizeof(sockaddr_in);
        node->info.ai_addr = reinterpret_cast<sockaddr*>(&node->v4);
      } else {
        node->v6.sin6_family = AF_INET6;
        inet_pton(AF_INET6, bytes.constData(), &node->v6.sin6_addr);
        node->v6.sin6_scope_id = item.section(QLatin1Char('%'), 1, 1).toUInt();
        node->info.ai_family = AF_INET6;
        node->info.ai_addrlen = sizeof(sockaddr_in6);
        node->info.ai_addr = reinterpret_cast<sockaddr*>(&node->v6);
      }
      node->info.ai_socktype = SOCK_STREAM;
      *tail = &node->info;
      tail = &node->info.ai_next;
      ++_outstanding;
    }
    *retList = head;
    return 0;
  }

  void FreeAddressInfo(addrinfo* list) override
  {
    std::lock_guard<std::mutex> lock(_mutex);
    while (list != nullptr) {
      addrinfo* next = list->ai_next;
      delete reinterpret_cast<Node*>(list);
      --_outstanding;
      list = next;
    }
  }

  int Calls(const std::string& name)
  {
    std::lock_guard<std::mutex> lock(_mutex);
    return _calls[name];
  }
  int TotalCalls()
  {
    std::lock_guard<std::mutex> lock(_mutex);
    return _totalCalls;
  }
  int Outstanding()
  {
    std::lock_guard<std::mutex> lock(_mutex);
    return _outstanding;
  }
  addrinfo LastHints()
  {
    std::lock_guard<std::mutex> lock(_mutex);
    return _lastHints;
  }
  void SetLog(QStringList* log) { _log = log; }
  void Reset()
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _answers.clear();
    _calls.clear();
    _totalCalls = 0;
    _log = nullptr;
  }

private:
  // The record first, so that a record's address is its node's.
  struct Node
  {
    addrinfo info;
    sockaddr_in v4;
    sockaddr_in6 v6;
  };

  std::mutex _mutex;
  std::map<std::string, QString> _answers;
  std::map<std::string, int> _calls;
  int _totalCalls = 0;
  int _outstanding = 0;
  addrinfo _lastHints{};
  QStringList* _log = nullptr;
};

FabricatedLookup g_lookup;

// A resolver that logs its tag, keeps what it was asked, optionally writes an address and
// answers as told; an action may run inside the call.
class ScriptedResolver : public IHostNameResolver
{
public:
  ScriptedResolver(const QString& tag, QStringList* log, bool succeeds, const IPAddress& answer = InvalidIPAddress)
    : _tag(tag), _log(log), _succeeds(succeeds), _answer(answer)
  {
  }

  Status ResolveHostName(const char* name, bool expandLocalhost, bool preferIPv6, IPAddress& retAddress) override
  {
    if (_log != nullptr) {
      _log->append(_tag);
    }
    askedName = QString::fromLatin1(name);
    askedExpand = expandLocalhost;
    askedPreferIPv6 = preferIPv6;
    incoming = retAddress;
    if (_answer != InvalidIPAddress) {
      retAddress = _answer;
    }
    if (during) {
      during();
    }
    return _succeeds ? STATUS_OK : STATUS_FAILED;
  }

  QString askedName;
  bool askedExpand = false;
  bool askedPreferIPv6 = false;
  IPAddress incoming = IPv4BroadcastAddress;
  std::function<void()> during;

private:
  QString _tag;
  QStringList* _log;
  bool _succeeds;
  IPAddress _answer;
};

// The address a resolver tagged by letter answers with: 192.0.2.<letter>.
IPAddress AnswerOf(const QString& tag)
{
  return IPAddress(0xC0000200u + static_cast<uint32_t>(tag.at(0).toLatin1()));
}

} // namespace

class TestBrawnResolve : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();

  void addressTextShortcut_data();
  void addressTextShortcut();
  void systemAnswerChoice_data();
  void systemAnswerChoice();
  void resolverOrder_data();
  void resolverOrder();
  void resolverArguments_data();
  void resolverArguments();
  void resolverRegistry();
  void registryChangedDuringWalk();
  void cacheKeys_data();
  void cacheKeys();
  void cacheEvictsLeastRecentlyUsed();
  void cacheSettings();
  void cacheExpiry();
  void recordExpiry_data();
  void recordExpiry();
  void cacheFromSeveralThreads();
  void localHostName();
  void systemSourceOnNumericText();
  void addressAndPortTexts_data();
  void addressAndPortTexts();
  void udpTargetByName();
  void connectByName_data();
  void connectByName();

private:
  QStringList _log;
  int _descriptorsBefore = 0;
};

void TestBrawnResolve::initTestCase()
{
  QVERIFY(SetHostNameLookupSource(&g_lookup) == nullptr);
  // The cache starts switched off: the same name is asked of the system every time.
  g_lookup.SetAnswers("start.test", QStringLiteral("4:10.0.0.1"));
  QCOMPARE(TextBrawnResolve(GetHostByName("start.test", false, true)), Parsed("::ffff:10.0.0.1"));
  QCOMPARE(TextBrawnResolve(GetHostByName("start.test", false, true)), Parsed("::ffff:10.0.0.1"));
  QCOMPARE(g_lookup.Calls("start.test"), 2);
}

void TestBrawnResolve::cleanupTestCase()
{
  QVERIFY(SetHostNameLookupSource(nullptr) == &g_lookup);
}

void TestBrawnResolve::init()
{
  _log.clear();
  g_lookup.Reset();
  SetLocalHostIPOverride(kOverride);
  _descriptorsBefore = CountOpenDescriptors();
}

void TestBrawnResolve::cleanup()
{
  ClearHostNameResolvers();
  SetHostNameCacheSettings(0, 0);
  SetPerProcessRunTime64Offset(0);
  SetLocalHostIPOverride(InvalidIPAddress);
  QCOMPARE(g_lookup.Outstanding(), 0);
  QCOMPARE(CountOpenDescriptors(), _descriptorsBefore);
}

void TestBrawnResolve::addressTextShortcut_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("expand");
  QTest::addColumn<QString>("expected");

  QTest::newRow("127.0.0.1") << "127.0.0.1" << false << Parsed("127.0.0.1");
  QTest::newRow("127.0.0.1 expanded") << "127.0.0.1" << true << TextBrawnResolve(kOverride);
  QTest::newRow("::1 expanded") << "::1" << true << TextBrawnResolve(kOverride);
  QTest::newRow("fe80::1@5 expanded") << "fe80::1@5" << true << TextBrawnResolve(kOverride);
  QTest::newRow("fe80::1@5") << "fe80::1@5" << false << Parsed("fe80::1@5");
  // The mapped loopback is not one of the three loopback addresses.
  QTest::newRow("::ffff:127.0.0.1 expanded") << "::ffff:127.0.0.1" << true << Parsed("::ffff:127.0.0.1");
  QTest::newRow("10.0.0.1 expanded") << "10.0.0.1" << true << Parsed("10.0.0.1");
  QTest::newRow("0.0.0.0") << "0.0.0.0" << false << TextBrawnResolve(InvalidIPAddress);
}

void TestBrawnResolve::addressTextShortcut()
{
  QFETCH(QString, name);
  QFETCH(bool, expand);
  QFETCH(QString, expected);

  SetHostNameCacheSettings(10, TIME_INFINITE);
  const QByteArray text = name.toLatin1();
  g_lookup.SetAnswers(text.constData(), QStringLiteral("4:10.9.9.9"));
  QCOMPARE(TextBrawnResolve(GetHostByName(text.constData(), expand, true)), expected);
  QCOMPARE(TextBrawnResolve(GetHostByNameNative(text.constData(), expand, false)), expected);
  QCOMPARE(g_lookup.TotalCalls(), 0);
  // Address texts are not cached: with the cache full of them, a name still gets stored.
  SetHostNameCacheSettings(1, TIME_INFINITE);
  g_lookup.SetAnswers("desk.test", QStringLiteral("4:10.0.0.2"));
  GetHostByName("desk.test", false, true);
  GetHostByName(text.constData(), expand, true);
  GetHostByName("desk.test", false, true);
  QCOMPARE(g_lookup.Calls("desk.test"), 1);
}

void TestBrawnResolve::systemAnswerChoice_data()
{
  QTest::addColumn<QString>("answers");
  QTest::addColumn<bool>("preferIPv6");
  QTest::addColumn<bool>("expand");
  QTest::addColumn<QString>("expected");

  QTest::newRow("IPv4 only") << "4:10.0.0.9" << true << false << Parsed("::ffff:10.0.0.9");
  QTest::newRow("IPv6 only, IPv4 preferred") << "6:2001:db8::9" << false << false << Parsed("2001:db8::9");
  QTest::newRow("both, IPv6 preferred") << "4:10.0.0.9 6:2001:db8::9" << true << false << Parsed("2001:db8::9");
  QTest::newRow("both, IPv4 preferred") << "6:2001:db8::9 4:10.0.0.9" << false << false << Parsed("::ffff:10.0.0.9");
  QTest::newRow("first of each family") << "6:2001:db8::1 4:10.0.0.1 6:2001:db8::2 4:10.0.0.2" << false << false
                                        << Parsed("::ffff:10.0.0.1");
  QTest::newRow("first IPv6 of several") << "6:2001:db8::1 4:10.0.0.1 6:2001:db8::2" << true << false
                                         << Parsed("2001:db8::1");
  QTest::newRow("all-zero IPv6 passed over") << "6::: 6:2001:db8::3 4:10.0.0.3" << true << false
                                             << Parsed("2001:db8::3");
  QTest::newRow("only the all-zero IPv6") << "6::: 4:10.0.0.3" << true << false << Parsed("::ffff:10.0.0.3");
  QTest::newRow("scope becomes the index") << "6:fe80::20%3" << true << false << Parsed("fe80::20@3");
  QTest::newRow("unknown name") << "" << true << false << TextBrawnResolve(InvalidIPAddress);
  QTest::newRow("entry and address disagree on the family") << "m:0.0.0.0 4:10.0.0.4" << true << false
                                                          << Parsed("::ffff:10.0.0.4");
  // The system's IPv4 loopback comes mapped and is not expanded; its ::1 is.
  QTest::newRow("mapped loopback kept") << "4:127.0.0.1" << true << true << Parsed("::ffff:127.0.0.1");
  QTest::newRow("::1 expanded") << "6:::1 4:127.0.0.1" << true << true << TextBrawnResolve(kOverride);
  QTest::newRow("::1 not expanded") << "6:::1 4:127.0.0.1" << true << false << Parsed("::1");
}

void TestBrawnResolve::systemAnswerChoice()
{
  QFETCH(QString, answers);
  QFETCH(bool, preferIPv6);
  QFETCH(bool, expand);
  QFETCH(QString, expected);

  g_lookup.SetAnswers("Mixer.Test", answers);
  QCOMPARE(TextBrawnResolve(GetHostByNameNative("Mixer.Test", expand, preferIPv6)), expected);
  QCOMPARE(TextBrawnResolve(GetHostByName("Mixer.Test", expand, preferIPv6)), expected);
  // The system is asked for the name as given: no service, any family, stream sockets.
  QCOMPARE(g_lookup.Calls("Mixer.Test"), 2);
  const addrinfo hints = g_lookup.LastHints();
  QCOMPARE(hints.ai_family, AF_UNSPEC);
  QCOMPARE(hints.ai_socktype, SOCK_STREAM);
  QCOMPARE(hints.ai_flags, 0);
  QCOMPARE(hints.ai_protocol, 0);
}

void TestBrawnResolve::resolverOrder_data()
{
  QTest::addColumn<QString>("registrations"); // tag:priority, in registration order
  QTest::addColumn<QString>("succeeding");    // tags that answer
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("systemKnowsName");
  QTest::addColumn<QStringList>("expectedLog");
  QTest::addColumn<QString>("expected"); // a tag, "system" or "none"

  const QString all = QStringLiteral("a:5 b:3 c:3 d:0 e:-1 f:-7");
  QTest::newRow("nobody answers") << all << "" << "mixer.test" << false
                                  << QStringList{"a", "c", "b", "d", "system", "e", "f"} << "none";
  QTest::newRow("system answers, fallbacks not asked")
    << all << "e f" << "mixer.test" << true << QStringList{"a", "c", "b", "d", "system"} << "system";
  QTest::newRow("later of two equals first") << "b:3 c:3" << "b c" << "mixer.test" << true << QStringList{"c"} << "c";
  QTest::newRow("priority 0 before the system") << "d:0" << "d" << "mixer.test" << true << QStringList{"d"} << "d";
  QTest::newRow("fallback after the system failed")
    << "e:-1 f:-7" << "f" << "mixer.test" << false << QStringList{"system", "e", "f"} << "f";
  QTest::newRow("priority 5 before address text") << "a:5" << "a" << "127.0.0.1" << false << QStringList{"a"} << "a";
  QTest::newRow("address text leaves fallbacks out")
    << "e:-1" << "e" << "127.0.0.1" << false << QStringList{} << "127.0.0.1";
  QTest::newRow("0.0.0.0 reaches the fallbacks") << "e:-1" << "e" << "0.0.0.0" << false << QStringList{"e"} << "e";
}

void TestBrawnResolve::resolverOrder()
{
  QFETCH(QString, registrations);
  QFETCH(QString, succeeding);
  QFETCH(QString, name);
  QFETCH(bool, systemKnowsName);
  QFETCH(QStringList, expectedLog);
  QFETCH(QString, expected);

  const QByteArray text = name.toLatin1();
  g_lookup.SetLog(&_log);
  g_lookup.SetAnswers(text.constData(), systemKnowsName ? QStringLiteral("4:10.1.1.1") : QString());
  const QStringList succeeders = succeeding.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (const QString& reg : registrations.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString tag = reg.section(QLatin1Char(':'), 0, 0);
    const int priority = reg.section(QLatin1Char(':'), 1, 1).toInt();
    const Ref<IHostNameResolver> r(new ScriptedResolver(tag, &_log, succeeders.contains(tag), AnswerOf(tag)));
    QVERIFY(PutHostNameResolver(r, priority).IsOK());
  }

  const IPAddress got = GetHostByName(text.constData(), false, true);
  QCOMPARE(_log, expectedLog);
  if (expected == QLatin1String("system")) {
    QCOMPARE(TextBrawnResolve(got), Parsed("::ffff:10.1.1.1"));
  } else if (expected == QLatin1String("none")) {
    QCOMPARE(TextBrawnResolve(got), TextBrawnResolve(InvalidIPAddress));
  } else if (expected.contains(QLatin1Char('.'))) {
    QCOMPARE(TextBrawnResolve(got), Parsed(expected.toLatin1().constData()));
  } else {
    QCOMPARE(TextBrawnResolve(got), TextBrawnResolve(AnswerOf(expected)));
  }

  // The native chain asks no resolver, whatever its priority.
  _log.clear();
  GetHostByNameNative(text.constData(), false, true);
  QVERIFY(_log.isEmpty() || _log == QStringList{"system"});
}

void TestBrawnResolve::resolverArguments_data()
{
  QTest::addColumn<bool>("expand");
  QTest::addColumn<bool>("preferIPv6");

  QTest::newRow("neither") << false << false;
  QTest::newRow("expand") << true << false;
  QTest::newRow("prefer IPv6") << false << true;
  QTest::newRow("both") << true << true;
}

void TestBrawnResolve::resolverArguments()
{
  QFETCH(bool, expand);
  QFETCH(bool, preferIPv6);

  // Each resolver writes a partial answer and fails; the next one must still start from zeros.
  auto* high = new ScriptedResolver("a", &_log, false, Inet_AtoN("10.0.0.1"));
  auto* low = new ScriptedResolver("b", &_log, false, Inet_AtoN("10.0.0.2"));
  auto* fallback1 = new ScriptedResolver("e", &_log, false, Inet_AtoN("10.0.0.3"));
  auto* fallback2 = new ScriptedResolver("f", &_log, true);
  QVERIFY(PutHostNameResolver(Ref<IHostNameResolver>(high), 2).IsOK());
  QVERIFY(PutHostNameResolver(Ref<IHostNameResolver>(low), 1).IsOK());
  QVERIFY(PutHostNameResolver(Ref<IHostNameResolver>(fallback1), -1).IsOK());
  QVERIFY(PutHostNameResolver(Ref<IHostNameResolver>(fallback2), -2).IsOK());

  // A fallback that reports success without writing answers zeros, never the leftovers of
  // the one before it.
  QCOMPARE(TextBrawnResolve(GetHostByName("Stage-Left.Example", expand, preferIPv6)), TextBrawnResolve(InvalidIPAddress));
  QCOMPARE(_log, (QStringList{"a", "b", "e", "f"}));
  for (const ScriptedResolver* r : {high, low, fallback1, fallback2}) {
    QCOMPARE(r->askedName, QStringLiteral("Stage-Left.Example"));
    QCOMPARE(r->askedExpand, expand);
    QCOMPARE(r->askedPreferIPv6, preferIPv6);
    QCOMPARE(TextBrawnResolve(r->incoming), TextBrawnResolve(InvalidIPAddress));
  }
}

void TestBrawnResolve::resolverRegistry()
{
  auto* raw = new ScriptedResolver("a", &_log, false);
  const Ref<IHostNameResolver> a(raw);
  const Ref<IHostNameResolver> b(new ScriptedResolver("b", &_log, false));
  const Ref<IHostNameResolver> f(new ScriptedResolver("f", &_log, false));
  g_lookup.SetLog(&_log);

  QVERIFY(PutHostNameResolver(a, 1).IsOK());
  QVERIFY(PutHostNameResolver(b, 2).IsOK());
  QVERIFY(PutHostNameResolver(f, -1).IsOK());
  QCOMPARE(raw->GetRefCount(), 2);
  // Registering again moves the resolver instead of adding it twice.
  QVERIFY(PutHostNameResolver(a, 3).IsOK());
  QCOMPARE(raw->GetRefCount(), 2);
  GetHostByName("mixer.test", false, true);
  QCOMPARE(_log, (QStringList{"a", "b", "system", "f"}));

  // Down among the fallbacks, then back up to b's priority: a value change moves an entry
  // only past entries of a strictly smaller priority, so a stays behind b in the walk.
  _log.clear();
  QVERIFY(PutHostNameResolver(a, -5).IsOK());
  GetHostByName("mixer.test", false, true);
  QCOMPARE(_log, (QStringList{"b", "system", "f", "a"}));
  _log.clear();
  QVERIFY(PutHostNameResolver(a, 2).IsOK());
  GetHostByName("mixer.test", false, true);
  QCOMPARE(_log, (QStringList{"b", "a", "system", "f"}));

  _log.clear();
  QVERIFY(RemoveHostNameResolver(a).IsOK());
  QCOMPARE(raw->GetRefCount(), 1);
  QVERIFY(RemoveHostNameResolver(a).IsError());
  QVERIFY(RemoveHostNameResolver(Ref<IHostNameResolver>()).IsError());
  QVERIFY(PutHostNameResolver(Ref<IHostNameResolver>(), 1).IsError());
  GetHostByName("mixer.test", false, true);
  QCOMPARE(_log, (QStringList{"b", "system", "f"}));

  _log.clear();
  ClearHostNameResolvers();
  QCOMPARE(b()->GetRefCount(), 1);
  GetHostByName("mixer.test", false, true);
  QCOMPARE(_log, QStringList{"system"});
}

void TestBrawnResolve::registryChangedDuringWalk()
{
  g_lookup.SetLog(&_log);
  g_lookup.SetAnswers("mixer.test", QString());

  // A resolver that unregisters itself while it runs, the registry holding its only
  // reference: the walk goes on to the next one.
  {
    auto* self = new ScriptedResolver("a", &_log, false);
    Ref<IHostNameResolver> ref(self);
    self->during = [self]() { RemoveHostNameResolver(Ref<IHostNameResolver>(self)); };
    QVERIFY(PutHostNameResolver(ref, 3).IsOK());
    ref.Reset();
  }
  QVERIFY(PutHostNameResolver(Ref<IHostNameResolver>(new ScriptedResolver("b", &_log, false)), 2).IsOK());
  QVERIFY(PutHostNameResolver(Ref<IHostNameResolver>(new ScriptedResolver("e", &_log, false)), -1).IsOK());
  GetHostByName("mixer.test", false, true);
  QCOMPARE(_log, (QStringList{"a", "b", "system", "e"}));
  _log.clear();
  GetHostByName("mixer.test", false, true);
  QCOMPARE(_log, (QStringList{"b", "system", "e"}));

  // One that clears the registry ends the walk: the system is asked and nobody after it.
  _log.clear();
  auto* clearing = new ScriptedResolver("c", &_log, false);
  clearing->during = []() { ClearHostNameResolvers(); };
  QVERIFY(PutHostNameResolver(Ref<IHostNameResolver>(clearing), 9).IsOK());
  GetHostByName("mixer.test", false, true);
  QCOMPARE(_log, (QStringList{"c", "system"}));

  // A fallback that clears the registry still gets its answer through.
  _log.clear();
  auto* last = new ScriptedResolver("f", &_log, true, Inet_AtoN("10.0.0.6"));
  last->during = []() { ClearHostNameResolvers(); };
  QVERIFY(PutHostNameResolver(Ref<IHostNameResolver>(last), -1).IsOK());
  QCOMPARE(TextBrawnResolve(GetHostByName("mixer.test", false, true)), Parsed("10.0.0.6"));
  QCOMPARE(_log, (QStringList{"system", "f"}));
}

void TestBrawnResolve::cacheKeys_data()
{
  QTest::addColumn<QString>("first");
  QTest::addColumn<int>("firstFlags"); // 1: expand, 2: prefer IPv6
  QTest::addColumn<QString>("second");
  QTest::addColumn<int>("secondFlags");
  QTest::addColumn<bool>("shared");

  QTest::newRow("same request") << "mixer.test" << 2 << "mixer.test" << 2 << true;
  QTest::newRow("letter case") << "Mixer.TEST" << 2 << "mixer.test" << 2 << true;
  QTest::newRow("letter case, both options") << "MIXER.TEST" << 3 << "mixer.Test" << 3 << true;
  QTest::newRow("with and without IPv6 preference") << "mixer.test" << 2 << "mixer.test" << 0 << false;
  QTest::newRow("with and without expansion") << "mixer.test" << 1 << "mixer.test" << 0 << false;
  QTest::newRow("one option each") << "mixer.test" << 1 << "mixer.test" << 2 << false;
  // The options are appended as "!" and "?": a name ending so must not meet another's key.
  QTest::newRow("name ending in the IPv6 mark") << "mixer.test?" << 0 << "mixer.test" << 2 << false;
  QTest::newRow("name ending in the expansion mark") << "mixer.test!" << 2 << "mixer.test" << 3 << false;
  QTest::newRow("unknown names are cached too") << "nowhere.test" << 2 << "NOWHERE.test" << 2 << true;
}

void TestBrawnResolve::cacheKeys()
{
  QFETCH(QString, first);
  QFETCH(int, firstFlags);
  QFETCH(QString, second);
  QFETCH(int, secondFlags);
  QFETCH(bool, shared);

  SetHostNameCacheSettings(10, TIME_INFINITE);
  const QByteArray a = first.toLatin1();
  const QByteArray b = second.toLatin1();
  if (!first.startsWith(QLatin1String("nowhere"))) {
    g_lookup.SetAnswers(a.constData(), QStringLiteral("6:::1 4:10.0.0.4"));
    g_lookup.SetAnswers(b.constData(), QStringLiteral("6:::1 4:10.0.0.4"));
  }
  const IPAddress one = GetHostByName(a.constData(), (firstFlags & 1) != 0, (firstFlags & 2) != 0);
  QCOMPARE(g_lookup.TotalCalls(), 1);
  const IPAddress two = GetHostByName(b.constData(), (secondFlags & 1) != 0, (secondFlags & 2) != 0);
  QCOMPARE(g_lookup.TotalCalls(), shared ? 1 : 2);
  if (shared) {
    QCOMPARE(TextBrawnResolve(two), TextBrawnResolve(one));
  }
  // Both are kept: asking either again asks nobody.
  GetHostByName(a.constData(), (firstFlags & 1) != 0, (firstFlags & 2) != 0);
  GetHostByName(b.constData(), (secondFlags & 1) != 0, (secondFlags & 2) != 0);
  QCOMPARE(g_lookup.TotalCalls(), shared ? 1 : 2);
}

void TestBrawnResolve::cacheEvictsLeastRecentlyUsed()
{
  for (const char* name : {"a.test", "b.test", "c.test", "d.test"}) {
    g_lookup.SetAnswers(name, QStringLiteral("4:10.0.0.5"));
  }
  SetHostNameCacheSettings(2, TIME_INFINITE);
  GetHostByName("a.test", false, true);
  GetHostByName("b.test", false, true);
  GetHostByName("c.test", false, true);
  // The last two are kept.
  GetHostByName("b.test", false, true);
  GetHostByName("c.test", false, true);
  QCOMPARE(g_lookup.Calls("b.test"), 1);
  QCOMPARE(g_lookup.Calls("c.test"), 1);
  // Touching b makes c the least recently used one, so a new a pushes c out.
  GetHostByName("b.test", false, true);
  GetHostByName("a.test", false, true);
  QCOMPARE(g_lookup.Calls("a.test"), 2);
  GetHostByName("b.test", false, true);
  QCOMPARE(g_lookup.Calls("b.test"), 1);
  GetHostByName("c.test", false, true);
  QCOMPARE(g_lookup.Calls("c.test"), 2);
  // c's return pushed out a, the least recently used; b and c remain.
  GetHostByName("b.test", false, true);
  GetHostByName("c.test", false, true);
  QCOMPARE(g_lookup.Calls("b.test"), 1);
  QCOMPARE(g_lookup.Calls("c.test"), 2);
  GetHostByName("a.test", false, true);
  QCOMPARE(g_lookup.Calls("a.test"), 3);
}

void TestBrawnResolve::cacheSettings()
{
  for (const char* name : {"a.test", "b.test", "c.test"}) {
    g_lookup.SetAnswers(name, QStringLiteral("4:10.0.0.5"));
  }
  SetHostNameCacheSettings(3, TIME_INFINITE);
  GetHostByName("a.test", false, true);
  GetHostByName("b.test", false, true);
  GetHostByName("c.test", false, true);

  // Shrinking keeps the most recently used entries.
  SetHostNameCacheSettings(1, TIME_INFINITE);
  GetHostByName("c.test", false, true);
  QCOMPARE(g_lookup.Calls("c.test"), 1);
  GetHostByName("b.test", false, true);
  QCOMPARE(g_lookup.Calls("b.test"), 2);

  // A lifetime of 0 switches the cache off and empties it, whatever the size asked.
  SetHostNameCacheSettings(100, 0);
  GetHostByName("b.test", false, true);
  GetHostByName("b.test", false, true);
  QCOMPARE(g_lookup.Calls("b.test"), 4);
  SetHostNameCacheSettings(100, TIME_INFINITE);
  GetHostByName("b.test", false, true);
  QCOMPARE(g_lookup.Calls("b.test"), 5);
  GetHostByName("b.test", false, true);
  QCOMPARE(g_lookup.Calls("b.test"), 5);

  // A size of 0 switches it off too.
  SetHostNameCacheSettings(0, TIME_INFINITE);
  GetHostByName("b.test", false, true);
  GetHostByName("b.test", false, true);
  QCOMPARE(g_lookup.Calls("b.test"), 7);
}

void TestBrawnResolve::cacheExpiry()
{
  g_lookup.SetAnswers("a.test", QStringLiteral("4:10.0.0.5"));
  SetHostNameCacheSettings(10, kMinute);
  GetHostByName("a.test", false, true);
  GetHostByName("a.test", false, true);
  QCOMPARE(g_lookup.Calls("a.test"), 1);

  // A minute on, the entry is stale: asked again, and kept anew.
  SetPerProcessRunTime64Offset(static_cast<int64_t>(kMinute));
  GetHostByName("a.test", false, true);
  GetHostByName("a.test", false, true);
  QCOMPARE(g_lookup.Calls("a.test"), 2);

  // Entries keep the lifetime they were stored with when the setting changes.
  SetHostNameCacheSettings(10, TIME_INFINITE);
  GetHostByName("a.test", false, true);
  QCOMPARE(g_lookup.Calls("a.test"), 2);
  SetPerProcessRunTime64Offset(static_cast<int64_t>(2 * kMinute));
  GetHostByName("a.test", false, true);
  QCOMPARE(g_lookup.Calls("a.test"), 3);
  // Stored now, it lasts for good.
  SetPerProcessRunTime64Offset(static_cast<int64_t>(kTenYears));
  GetHostByName("a.test", false, true);
  QCOMPARE(g_lookup.Calls("a.test"), 3);

  // A failure is kept for its lifetime too, then asked again.
  SetHostNameCacheSettings(10, kMinute);
  GetHostByName("gone.test", false, true);
  GetHostByName("gone.test", false, true);
  QCOMPARE(g_lookup.Calls("gone.test"), 1);
  SetPerProcessRunTime64Offset(static_cast<int64_t>(kTenYears + kMinute));
  QCOMPARE(TextBrawnResolve(GetHostByName("gone.test", false, true)), TextBrawnResolve(InvalidIPAddress));
  QCOMPARE(g_lookup.Calls("gone.test"), 2);

  // A lifetime too long to add to the clock lasts for good instead of ending at once.
  SetHostNameCacheSettings(10, TIME_INFINITE - 1);
  g_lookup.SetAnswers("b.test", QStringLiteral("4:10.0.0.6"));
  GetHostByName("b.test", false, true);
  GetHostByName("b.test", false, true);
  SetPerProcessRunTime64Offset(static_cast<int64_t>(2 * kTenYears));
  GetHostByName("b.test", false, true);
  QCOMPARE(g_lookup.Calls("b.test"), 1);
}

void TestBrawnResolve::recordExpiry_data()
{
  QTest::addColumn<quint64>("expiration");
  QTest::addColumn<quint64>("now");
  QTest::addColumn<bool>("expired");

  QTest::newRow("before") << quint64(1000) << quint64(999) << false;
  QTest::newRow("at the very microsecond") << quint64(1000) << quint64(1000) << true;
  QTest::newRow("after") << quint64(1000) << quint64(1001) << true;
  QTest::newRow("never, late") << quint64(TIME_INFINITE) << quint64(TIME_INFINITE - 1) << false;
  QTest::newRow("never, at the end of time") << quint64(TIME_INFINITE) << quint64(TIME_INFINITE) << false;
  QTest::newRow("the last finite one") << quint64(TIME_INFINITE - 1) << quint64(TIME_INFINITE - 1) << true;
}

void TestBrawnResolve::recordExpiry()
{
  QFETCH(quint64, expiration);
  QFETCH(quint64, now);
  QFETCH(bool, expired);

  const DNSRecord record(Inet_AtoN("10.0.0.7"), expiration);
  QCOMPARE(record.IsExpired(now), expired);
  QCOMPARE(record.GetExpirationTime(), expiration);
  QCOMPARE(TextBrawnResolve(record.GetAddress()), Parsed("10.0.0.7"));
}

void TestBrawnResolve::cacheFromSeveralThreads()
{
  // More names than entries, so that threads store, hit and evict at once.
  constexpr int kNames = 8;
  for (int i = 0; i < kNames; ++i) {
    const std::string name = "host" + std::to_string(i) + ".test";
    g_lookup.SetAnswers(name, QStringLiteral("4:10.0.1.%1").arg(i));
  }
  SetHostNameCacheSettings(4, TIME_INFINITE);
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &wrong]() {
      for (int k = 0; k < 400; ++k) {
        const int i = (k * 3 + t) % kNames;
        const std::string name = "host" + std::to_string(i) + ".test";
        const IPAddress expected = IPAddress(0x0A000100u + static_cast<uint32_t>(i)).WithIPv4Mapping();
        if (GetHostByName(name.c_str(), false, true) != expected) {
          ++wrong;
        }
      }
    });
  }
  for (std::thread& th : threads) {
    th.join();
  }
  QCOMPARE(wrong.load(), 0);
}

void TestBrawnResolve::localHostName()
{
  utsname names;
  QCOMPARE(uname(&names), 0);
  const String name = GetLocalHostName();
  QVERIFY(name.Cstr() != nullptr);
  QCOMPARE(QString::fromLatin1(name.Cstr()), QString::fromLatin1(names.nodename));
}

void TestBrawnResolve::systemSourceOnNumericText()
{
  // The platform's source, asked only for numeric texts, which never leave the machine.
  SystemHostNameLookupSource system;
  addrinfo hints;
  std::memset(&hints, 0, sizeof(hints));
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICHOST;
  for (const char* text : {"127.0.0.1", "::1"}) {
    addrinfo* list = nullptr;
    QCOMPARE(system.GetAddressInfo(text, hints, &list), 0);
    QVERIFY(list != nullptr);
    QCOMPARE(list->ai_family, std::strchr(text, ':') ? AF_INET6 : AF_INET);
    system.FreeAddressInfo(list);
  }
  addrinfo* none = nullptr;
  QVERIFY(system.GetAddressInfo("not an address", hints, &none) != 0);
  system.FreeAddressInfo(nullptr);
}

void TestBrawnResolve::addressAndPortTexts_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("lookups");
  QTest::addColumn<QString>("address");
  QTest::addColumn<int>("port");
  QTest::addColumn<int>("systemCalls");

  QTest::newRow("bracketed name") << "[console.test]:8000" << true << Parsed("2001:db8::9") << 8000 << 1;
  QTest::newRow("name and port") << "console.test:2960" << true << Parsed("2001:db8::9") << 2960 << 1;
  QTest::newRow("name alone") << "console.test" << true << Parsed("2001:db8::9") << 1234 << 1;
  QTest::newRow("bracketed name, no port") << "[console.test]:x" << true << Parsed("2001:db8::9") << 1234 << 1;
  QTest::newRow("unknown name") << "nowhere.test:80" << true << TextBrawnResolve(InvalidIPAddress) << 80 << 1;
  QTest::newRow("address text") << "10.0.0.1:80" << true << Parsed("10.0.0.1") << 80 << 0;
  QTest::newRow("bracketed address text") << "[fe80::1@4]:8000" << true << Parsed("fe80::1@4") << 8000 << 0;
  QTest::newRow("name without lookups") << "console.test:2960" << false << TextBrawnResolve(InvalidIPAddress) << 2960 << 0;
  QTest::newRow("bracketed name without lookups") << "[console.test]" << false << TextBrawnResolve(InvalidIPAddress) << 1234
                                                  << 0;
}

void TestBrawnResolve::addressAndPortTexts()
{
  QFETCH(QString, text);
  QFETCH(bool, lookups);
  QFETCH(QString, address);
  QFETCH(int, port);
  QFETCH(int, systemCalls);

  g_lookup.SetAnswers("console.test", QStringLiteral("4:10.0.0.9 6:2001:db8::9"));
  auto* watcher = new ScriptedResolver("w", &_log, false);
  QVERIFY(PutHostNameResolver(Ref<IHostNameResolver>(watcher), 0).IsOK());

  IPAddressAndPort iap(IPv4BroadcastAddress, 1);
  iap.SetFromString(String(text.toLatin1().constData()), 1234, lookups);
  QCOMPARE(TextBrawnResolve(iap.GetIPAddress()), address);
  QCOMPARE(int(iap.GetPort()), port);
  QCOMPARE(g_lookup.TotalCalls(), systemCalls);
  // Looked up with IPv6 preferred and without expansion; never looked up without lookups.
  QCOMPARE(_log.size(), lookups ? 1 : 0);
  if (lookups) {
    QVERIFY(!watcher->askedExpand);
    QVERIFY(watcher->askedPreferIPv6);
  }
}

void TestBrawnResolve::udpTargetByName()
{
  if (!HaveIPv6Loopback()) {
    QSKIP("IPv6 is not available on loopback here: ::1 cannot be bound");
  }
  // The name has both loopbacks; only ::1 has a receiver, so the datagram arrives only when
  // the IPv6 answer was chosen.
  g_lookup.SetAnswers("console.test", QStringLiteral("4:127.0.0.1 6:::1"));
  const ConstSocketRef receiver = CreateUDPSocket();
  uint16_t port = 0;
  QVERIFY(BindUDPSocket(receiver, 0, &port, IPv6LoopbackAddress).IsOK());
  const ConstSocketRef sender = CreateUDPSocket();
  QVERIFY(BindUDPSocket(sender, 0, nullptr, IPv6LoopbackAddress).IsOK());

  auto* watcher = new ScriptedResolver("w", &_log, false);
  QVERIFY(PutHostNameResolver(Ref<IHostNameResolver>(watcher), 0).IsOK());
  QVERIFY(SetUDPSocketTarget(sender, "console.test", port).IsOK());
  QVERIFY(watcher->askedPreferIPv6);
  QVERIFY(!watcher->askedExpand);
  QCOMPARE(SendDataUDP(sender, "cue", 3, true), 3);
  QVERIFY(WaitReadable(GetFileDescriptorOf(receiver)));
  char buf[8] = {};
  QCOMPARE(ReceiveDataUDP(receiver, buf, sizeof(buf), true), 3);
  QCOMPARE(QByteArray(buf, 3), QByteArray("cue"));

  // Address text needs no look-up.
  QVERIFY(SetUDPSocketTarget(sender, "::1", port).IsOK());
  QCOMPARE(g_lookup.TotalCalls(), 1);

  // A name that does not resolve (the expansion flag reaches the chain), and no socket.
  QVERIFY(SetUDPSocketTarget(sender, "nowhere.test", port, true).IsError());
  QVERIFY(watcher->askedExpand);
  QVERIFY(SetUDPSocketTarget(ConstSocketRef(), "console.test", port).IsError());
  QVERIFY(SetUDPSocketTarget(sender, static_cast<const char*>(nullptr), port).IsError());
}

void TestBrawnResolve::connectByName_data()
{
  QTest::addColumn<quint64>("limit");

  QTest::newRow("no limit") << quint64(TIME_INFINITE);
  QTest::newRow("limit") << quint64(2000000);
}

void TestBrawnResolve::connectByName()
{
  QFETCH(quint64, limit);
  if (!HaveIPv6Loopback()) {
    QSKIP("IPv6 is not available on loopback here: ::1 cannot be bound");
  }
  g_lookup.SetAnswers("console.test", QStringLiteral("4:127.0.0.1 6:::1"));
  uint16_t port = 0;
  const ConstSocketRef listener = CreateAcceptingSocket(0, 5, &port, IPv6LoopbackAddress);
  QVERIFY(listener);

  auto* watcher = new ScriptedResolver("w", &_log, false);
  QVERIFY(PutHostNameResolver(Ref<IHostNameResolver>(watcher), 0).IsOK());
  const ConstSocketRef client = Connect("console.test", port, "title", true, limit);
  QVERIFY(client);
  QVERIFY(watcher->askedPreferIPv6);
  QVERIFY(!watcher->askedExpand);
  IPAddress local;
  const ConstSocketRef server = Accept(listener, &local);
  QVERIFY(server);
  QCOMPARE(TextBrawnResolve(local), Parsed("::1"));

  // Address text connects without a look-up.
  const ConstSocketRef viaText = Connect("::1", port, nullptr, true, limit);
  QVERIFY(viaText);
  QVERIFY(Accept(listener));
  QCOMPARE(g_lookup.TotalCalls(), 1);

  // A name that does not resolve; the expansion flag reaches the chain.
  QVERIFY(!Connect("nowhere.test", port, nullptr, true, limit, true));
  QVERIFY(watcher->askedExpand);
  QVERIFY(!Connect(static_cast<const char*>(nullptr), port, nullptr, true, limit));
}

QTEST_GUILESS_MAIN(TestBrawnResolve)
#include "tst_brawn_resolve.moc"
