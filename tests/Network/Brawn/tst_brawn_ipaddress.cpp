// Addresses: text parsed and refused, predicates, text printed with and without the IPv4
// preference, the 20- and 22-byte flattened forms against bytes written out by hand, the
// address-and-port texts and the connect string.
#include "Network/Brawn/util/HashCode.h"
#include "Network/Brawn/util/Hashtable.h"
#include "Network/Brawn/util/IPAddress.h"

#include <QTest>

#include <cstring>
#include <new>
#include <vector>

using namespace Brawn;

#ifndef KELD_TEST_METATYPE_STD_VECTOR_UINT8_T
#define KELD_TEST_METATYPE_STD_VECTOR_UINT8_T
// The guard keeps a second declaration in the same translation unit from defining the same
// metatype specialization twice.
Q_DECLARE_METATYPE(std::vector<uint8_t>)
#endif

namespace {

// Takes the high word first, as the text of an address reads, and swaps the two for the
// constructor, which takes the low word first. Addr(0xFE80000000000000, 1, 5) is therefore
// fe80::1@5.
IPAddress Addr(uint64_t high, uint64_t low, uint32_t index = 0)
{
  return IPAddress(low, high, index);
}

// Copies the characters, so the result may outlive a temporary String, and lets QCOMPARE show both
// texts when they differ.
QByteArray TextBrawnIpaddress(const String& s)
{
  return QByteArray(s.Cstr());
}

} // namespace

#ifndef KELD_TEST_METATYPE_BRAWN_IPADDRESS
#define KELD_TEST_METATYPE_BRAWN_IPADDRESS
// Needed by the addColumn and QFETCH calls that carry an IPAddress. It must stay at global scope
// and come before the first of them.
Q_DECLARE_METATYPE(Brawn::IPAddress)
#endif

class TestBrawnIPAddress : public QObject
{
  Q_OBJECT

private slots:
  void constants();
  // Qt Test pairs slots by name: the one ending in _data fills the table, then its partner runs
  // once for each row. Renaming one without the other breaks the pair.
  void parsedTexts_data();
  void parsedTexts();
  void refusedTexts_data();
  void refusedTexts();
  void addressTextOrHostName_data();
  void addressTextOrHostName();
  void predicates_data();
  void predicates();
  void printedTexts_data();
  void printedTexts();
  void zeroWordsWithAnIndexAreNotInvalid();
  void flattenedAddress();
  void hashAndChecksumUseTheFieldBytes();
  void addressesKeyHashTablesByTheirFields();
  void addressAndPortFromText_data();
  void addressAndPortFromText();
  void addressAndPortToText_data();
  void addressAndPortToText();
  void flattenedAddressAndPort();
  void connectString();
};

void TestBrawnIPAddress::constants()
{
  QCOMPARE(TextBrawnIpaddress(Inet_NtoA(InvalidIPAddress, false)), QByteArray("::"));
  QCOMPARE(TextBrawnIpaddress(Inet_NtoA(IPv4LoopbackAddress, true)), QByteArray("127.0.0.1"));
  QCOMPARE(TextBrawnIpaddress(Inet_NtoA(IPv6LoopbackAddress, true)), QByteArray("::1"));
  QCOMPARE(TextBrawnIpaddress(Inet_NtoA(IPv4BroadcastAddress, true)), QByteArray("255.255.255.255"));
  QCOMPARE(TextBrawnIpaddress(Inet_NtoA(IPv6AllNodesAddress, true)), QByteArray("ff02::1"));
  QCOMPARE(TextBrawnIpaddress(Inet_NtoA(LinkLocalLoopbackAddress, true)), QByteArray("fe80::1"));
  // Pins the defaults to the IPv6 constants; switching them to the IPv4 ones fails here.
  QCOMPARE(DefaultLoopbackAddress, IPv6LoopbackAddress);
  QCOMPARE(DefaultBroadcastAddress, IPv6AllNodesAddress);
  QCOMPARE(Inet_AtoN("ff02::1"), IPv6AllNodesAddress);
  QCOMPARE(Inet_AtoN("127.0.0.1"), IPv4LoopbackAddress);
}

void TestBrawnIPAddress::parsedTexts_data()
{
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<IPAddress>("expected");

  // Dotted text fills just the low 32 bits, one byte a group: 192, 168, 1, 10 become C0, A8, 01,
  // 0A. No ffff marker is added, so this equals the "compatible" row and differs from the "mapped"
  // one.
  QTest::newRow("dotted") << QByteArray("192.168.1.10") << Addr(0, 0xC0A8010A);
  QTest::newRow("dotted drops an index") << QByteArray("192.168.1.10@3") << Addr(0, 0xC0A8010A);
  // An octal reading would turn 010 into 8; the expected first byte is 0x0A, which is 10.
  QTest::newRow("leading zeros are decimal") << QByteArray("010.001.000.009") << Addr(0, 0x0A010009);
  // Parsing succeeds although the result equals InvalidIPAddress, so success has to be read from
  // the status and not from the value.
  QTest::newRow("zero address") << QByteArray("0.0.0.0") << InvalidIPAddress;
  QTest::newRow("mapped") << QByteArray("::ffff:192.168.1.10") << Addr(0, 0x0000FFFFC0A8010Aull);
  QTest::newRow("compatible") << QByteArray("::192.168.1.10") << Addr(0, 0xC0A8010A);
  QTest::newRow("link-local with index") << QByteArray("fe80::1@5") << Addr(0xFE80000000000000ull, 1, 5);
  QTest::newRow("group") << QByteArray("ff02::fb") << Addr(0xFF02000000000000ull, 0xFB);
  QTest::newRow("full text") << QByteArray("2001:db8:1:2:3:4:5:6")
                             << Addr(0x20010DB800010002ull, 0x0003000400050006ull);
  QTest::newRow("upper case hex") << QByteArray("FE80::ABCD") << Addr(0xFE80000000000000ull, 0xABCD);
  // Reading the index stops at the first character that is not a digit, so "12x" gives 12.
  QTest::newRow("index digits then text") << QByteArray("::1@12x") << Addr(0, 1, 12);
  QTest::newRow("index without digits") << QByteArray("::1@") << Addr(0, 1, 0);
  // 4294967297 is 2^32 + 1, which leaves 1 in a 32-bit index.
  QTest::newRow("index beyond 32 bits wraps") << QByteArray("::1@4294967297") << Addr(0, 1, 1);
  QTest::newRow("zero words with an index") << QByteArray("::@7") << Addr(0, 0, 7);
}

// Checks one text through all three entry points. A text that IsIPAddress turns down, such as
// "::@0", cannot be a row here even if it parses; it belongs in addressTextOrHostName_data.
void TestBrawnIPAddress::parsedTexts()
{
  QFETCH(QByteArray, text);
  QFETCH(IPAddress, expected);

  // Starts with all three fields non-zero, so a parse that forgets to write one of them, such as
  // the index of a text without "@", is caught.
  IPAddress address(0x1234, 0x5678, 9);
  QVERIFY(address.SetFromString(String(text.constData())).IsOK());
  QCOMPARE(address.GetHighBits(), expected.GetHighBits());
  QCOMPARE(address.GetLowBits(), expected.GetLowBits());
  QCOMPARE(address.GetInterfaceIndex(), expected.GetInterfaceIndex());
  QCOMPARE(Inet_AtoN(text.constData()), expected);
  QVERIFY(IsIPAddress(text.constData()));
}

void TestBrawnIPAddress::refusedTexts_data()
{
  QTest::addColumn<QByteArray>("text");

  // The index is introduced by "@" only; the percent notation for zones is refused, not ignored.
  QTest::newRow("percent zone") << QByteArray("fe80::1%en0");
  QTest::newRow("three groups") << QByteArray("1.2.3");
  QTest::newRow("trailing dot") << QByteArray("1.2.3.");
  QTest::newRow("leading dot") << QByteArray(".1.2.3");
  QTest::newRow("empty middle group") << QByteArray("1..2.3");
  QTest::newRow("group above 255") << QByteArray("1.2.3.256");
  QTest::newRow("five groups") << QByteArray("1.2.3.4.5");
  QTest::newRow("trailing blank") << QByteArray("1.2.3.4 ");
  QTest::newRow("four digits") << QByteArray("1234.1.1.1");
  QTest::newRow("sign") << QByteArray("+1.2.3.4");
  QTest::newRow("leading blank") << QByteArray(" 1.2.3.4");
  QTest::newRow("host name") << QByteArray("localhost");
  QTest::newRow("empty") << QByteArray("");
  // An index needs an address in front of it.
  QTest::newRow("empty with index") << QByteArray("@3");
  QTest::newRow("triple colon") << QByteArray(":::1");
}

void TestBrawnIPAddress::refusedTexts()
{
  QFETCH(QByteArray, text);

  const IPAddress before(0x1234, 0x5678, 9);
  // A refused text must leave the target as it was, so the copy starts with distinct non-zero
  // fields and is compared whole afterwards.
  IPAddress address = before;
  QVERIFY(address.SetFromString(String(text.constData())).IsError());
  QCOMPARE(address, before);
  QCOMPARE(Inet_AtoN(text.constData()), InvalidIPAddress);
  QVERIFY(!IsIPAddress(text.constData()));
}

void TestBrawnIPAddress::addressTextOrHostName_data()
{
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<bool>("isAddress");

  // The zero address counts as address text when written bare, in either notation; with an
  // index part it counts only when the result is not the invalid address.
  QTest::newRow("0.0.0.0") << QByteArray("0.0.0.0") << true;
  QTest::newRow("::") << QByteArray("::") << true;
  // Dotted text drops its index, so this becomes the invalid address, and it is not the bare
  // spelling that is let through.
  QTest::newRow("0.0.0.0@5") << QByteArray("0.0.0.0@5") << false;
  // Colon text keeps the index. Zero words with index 5 differ from InvalidIPAddress, so this
  // counts, while "::@0" and "::@" end up equal to it and do not.
  QTest::newRow("::@5") << QByteArray("::@5") << true;
  QTest::newRow("::@0") << QByteArray("::@0") << false;
  QTest::newRow("::@") << QByteArray("::@") << false;
  QTest::newRow("1.2.3.4@5") << QByteArray("1.2.3.4@5") << true;
  QTest::newRow("fe80::1@5") << QByteArray("fe80::1@5") << true;
  // The ffff marker makes the low word 0x0000FFFF00000000, so the result is not the invalid
  // address.
  QTest::newRow("::ffff:0.0.0.0") << QByteArray("::ffff:0.0.0.0") << true;
  QTest::newRow("host name") << QByteArray("keld-host") << false;
  QTest::newRow("host name with index") << QByteArray("keld-host@5") << false;
}

void TestBrawnIPAddress::addressTextOrHostName()
{
  QFETCH(QByteArray, text);
  QFETCH(bool, isAddress);

  QCOMPARE(IsIPAddress(text.constData()), isAddress);
}

void TestBrawnIPAddress::predicates_data()
{
  QTest::addColumn<IPAddress>("address");
  QTest::addColumn<bool>("valid");
  QTest::addColumn<bool>("ipv4");
  QTest::addColumn<bool>("multicast");
  QTest::addColumn<bool>("loopback");
  QTest::addColumn<bool>("selfAssigned");

  QTest::newRow("invalid") << InvalidIPAddress << false << false << false << false << false;
  QTest::newRow("::1") << Inet_AtoN("::1") << true << false << false << true << false;
  QTest::newRow("::1 with index 2") << Addr(0, 1, 2) << true << true << false << true << false;
  QTest::newRow("127.0.0.1") << Inet_AtoN("127.0.0.1") << true << true << false << true << false;
  // The link-local loopback is recognised with index 5 set, and it is also self-assigned because
  // it lies in fe80.
  QTest::newRow("fe80::1@5") << Inet_AtoN("fe80::1@5") << true << false << false << true << true;
  QTest::newRow("fe80::2") << Inet_AtoN("fe80::2") << true << false << false << false << true;
  QTest::newRow("mapped") << Inet_AtoN("::ffff:192.168.1.10") << true << true << false << false << false;
  QTest::newRow("mapped loopback is not standard") << Inet_AtoN("::ffff:127.0.0.1") << true << true << false
                                                   << false << false;
  QTest::newRow("ff02::fb") << Inet_AtoN("ff02::fb") << true << false << true << false << false;
  QTest::newRow("224.0.0.1") << Inet_AtoN("224.0.0.1") << true << true << true << false << false;
  QTest::newRow("239.255.255.255") << Inet_AtoN("239.255.255.255") << true << true << true << false << false;
  QTest::newRow("mapped 224.0.0.251") << Inet_AtoN("::ffff:224.0.0.251") << true << true << true << false << false;
  QTest::newRow("223.255.255.255") << Inet_AtoN("223.255.255.255") << true << true << false << false << false;
  QTest::newRow("240.0.0.0") << Inet_AtoN("240.0.0.0") << true << true << false << false << false;
  QTest::newRow("2001:db8::e000:1") << Inet_AtoN("2001:db8::e000:1") << true << false << false << false << false;
  QTest::newRow("169.254.3.4") << Inet_AtoN("169.254.3.4") << true << true << false << false << true;
  QTest::newRow("169.253.3.4") << Inet_AtoN("169.253.3.4") << true << true << false << false << false;
  QTest::newRow("mapped 169.254.0.1") << Inet_AtoN("::ffff:169.254.0.1") << true << true << false << false << true;
  QTest::newRow("other upper half") << Addr(0, 0x0001FFFF0A000001ull) << true << false << false << false << false;
  // Validity ignores the index, so this is not valid, yet IsIPv4 is true here and false for the
  // plain invalid address.
  QTest::newRow("zero words, index 7") << Addr(0, 0, 7) << false << true << false << false << false;
}

void TestBrawnIPAddress::predicates()
{
  QFETCH(IPAddress, address);
  QFETCH(bool, valid);
  QFETCH(bool, ipv4);
  QFETCH(bool, multicast);
  QFETCH(bool, loopback);
  QFETCH(bool, selfAssigned);

  QCOMPARE(address.IsValid(), valid);
  QCOMPARE(address.IsIPv4(), ipv4);
  QCOMPARE(address.IsMulticast(), multicast);
  QCOMPARE(address.IsStandardLoopbackDeviceAddress(), loopback);
  QCOMPARE(address.IsSelfAssigned(), selfAssigned);
}

void TestBrawnIPAddress::printedTexts_data()
{
  QTest::addColumn<IPAddress>("address");
  QTest::addColumn<QByteArray>("withIPv4");
  QTest::addColumn<QByteArray>("withoutIPv4");

  QTest::newRow("dotted") << Inet_AtoN("192.168.1.10") << QByteArray("192.168.1.10") << QByteArray("::192.168.1.10");
  QTest::newRow("mapped") << Inet_AtoN("::ffff:192.168.1.10") << QByteArray("192.168.1.10")
                          << QByteArray("::ffff:192.168.1.10");
  // The dotted form leaves the index out, in line with parsing, which drops an index after dotted
  // text. The "::" form keeps it.
  QTest::newRow("dotted with index keeps it off in dotted form")
    << Addr(0, 0xC0A8010A, 3) << QByteArray("192.168.1.10") << QByteArray("::192.168.1.10@3");
  QTest::newRow("group with index") << Inet_AtoN("ff02::fb").WithInterfaceIndex(4) << QByteArray("ff02::fb@4")
                                    << QByteArray("ff02::fb@4");
  QTest::newRow("link-local") << Inet_AtoN("fe80::1@5") << QByteArray("fe80::1@5") << QByteArray("fe80::1@5");
  QTest::newRow("invalid") << InvalidIPAddress << QByteArray("::") << QByteArray("::");
  QTest::newRow("::1") << IPv6LoopbackAddress << QByteArray("::1") << QByteArray("::1");
  QTest::newRow("::1 with index 2") << Addr(0, 1, 2) << QByteArray("0.0.0.1") << QByteArray("::1@2");
  // The longest text in the table: 39 characters of groups and colons, "@" and ten digits make 50,
  // so INET_NTOA_BUFFER_SIZE must be at least 51 with the terminator.
  QTest::newRow("largest index") << Addr(0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFu)
                                 << QByteArray("ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff@4294967295")
                                 << QByteArray("ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff@4294967295");
  QTest::newRow("broadcast") << IPv4BroadcastAddress << QByteArray("255.255.255.255")
                             << QByteArray("::255.255.255.255");
}

void TestBrawnIPAddress::printedTexts()
{
  QFETCH(IPAddress, address);
  QFETCH(QByteArray, withIPv4);
  QFETCH(QByteArray, withoutIPv4);

  QCOMPARE(TextBrawnIpaddress(address.ToString(true)), withIPv4);
  QCOMPARE(TextBrawnIpaddress(address.ToString(false)), withoutIPv4);
  char buf[INET_NTOA_BUFFER_SIZE];
  Inet_NtoA(address, buf, false);
  QCOMPARE(QByteArray(buf), withoutIPv4);
  // What is printed without the preference reads back as the same address.
  QCOMPARE(Inet_AtoN(buf), address);
}

// Validity looks at the two words, while equality looks at the index too. An address can therefore
// be not valid and still differ from InvalidIPAddress, so the two tests are not interchangeable.
void TestBrawnIPAddress::zeroWordsWithAnIndexAreNotInvalid()
{
  const IPAddress zeroWithIndex = Addr(0, 0, 7);
  QVERIFY(!zeroWithIndex.IsValid());
  QVERIFY(zeroWithIndex != InvalidIPAddress);
  QCOMPARE(zeroWithIndex.WithInterfaceIndex(0), InvalidIPAddress);

  IPAddress a = Inet_AtoN("fe80::9");
  // Changing the index must leave both address words alone.
  a.SetInterfaceIndex(11);
  QCOMPARE(a.GetLowBits(), 9ull);
  QCOMPARE(a.GetHighBits(), 0xFE80000000000000ull);
  QCOMPARE(a.GetInterfaceIndex(), 11u);
}

void TestBrawnIPAddress::flattenedAddress()
{
  // Every byte is different, so a swapped word or a wrong byte order cannot go unnoticed.
  const IPAddress a = Addr(0x0102030405060708ull, 0x1112131415161718ull, 0x21222324u);
  // The low word comes first and each field is little-endian: 0x1112131415161718 is written as 18,
  // 17, and so on to 11.
  const std::vector<uint8_t> expected = {0x18, 0x17, 0x16, 0x15, 0x14, 0x13, 0x12, 0x11, // low word
                                         0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, // high word
                                         0x24, 0x23, 0x22, 0x21};                        // index
  // One byte more than needed, filled with 0xEE, shows whether Flatten writes past its 20 bytes.
  // It is cut off again before the comparison.
  std::vector<uint8_t> bytes(IPAddress::FLATTENED_SIZE + 1, 0xEE);
  a.Flatten(bytes.data());
  QCOMPARE(bytes[20], uint8_t(0xEE));
  bytes.resize(20);
  QCOMPARE(bytes, expected);

  IPAddress back;
  QVERIFY(back.Unflatten(bytes.data(), 20).IsOK());
  QCOMPARE(back, a);

  IPAddress untouched = IPv4LoopbackAddress;
  // One byte short is an error, and the target keeps its former value instead of taking the fields
  // that would have fit.
  QVERIFY(untouched.Unflatten(bytes.data(), 19).IsError());
  QCOMPARE(untouched, IPv4LoopbackAddress);
}

void TestBrawnIPAddress::hashAndChecksumUseTheFieldBytes()
{
  const IPAddress a = Addr(0x0102030405060708ull, 0x1112131415161718ull, 0x21222324u);
  const uint8_t low[8] = {0x18, 0x17, 0x16, 0x15, 0x14, 0x13, 0x12, 0x11};
  const uint8_t high[8] = {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01};
  const uint8_t index[4] = {0x24, 0x23, 0x22, 0x21};
  // Each word is hashed on its own over its little-endian bytes and the results are added,
  // wrapping at 32 bits. Hashing all 20 bytes in one run would be a different value.
  const uint32_t wordHashes = CalculateHashCode(low, 8) + CalculateHashCode(high, 8);
  QCOMPARE(a.HashCode(), wordHashes + CalculateHashCode(index, 4));
  // The checksum adds the index as a plain number, where the hash code adds the hash of its four
  // bytes.
  QCOMPARE(a.CalculateChecksum(), wordHashes + 0x21222324u);
  // The index takes part in both.
  QVERIFY(a.HashCode() != a.WithInterfaceIndex(0).HashCode());
  // With index 0 nothing is added, so the difference is the index itself, even if one of the sums
  // wrapped.
  QCOMPARE(a.CalculateChecksum() - a.WithInterfaceIndex(0).CalculateChecksum(), 0x21222324u);
}

void TestBrawnIPAddress::addressesKeyHashTablesByTheirFields()
{
  // Two equal addresses whose padding bytes differ must find the same entry.
  alignas(IPAddress) unsigned char dirty[sizeof(IPAddress)];
  alignas(IPAddress) unsigned char clean[sizeof(IPAddress)];
  // Filling the storage before construction decides what the padding holds, since the constructor
  // need not write there. Hashing or comparing the raw object bytes would then see two different
  // keys.
  std::memset(dirty, 0xA5, sizeof(dirty));
  std::memset(clean, 0x00, sizeof(clean));
  // Placement new builds the object in the stack buffer, which owns the memory, so there is
  // nothing to delete. The arguments are low word, high word, index.
  const IPAddress* a = new (dirty) IPAddress(0xC0A8010A, 0, 3);
  const IPAddress* b = new (clean) IPAddress(0xC0A8010A, 0, 3);

  Hashtable<IPAddress, int> table;
  QVERIFY(table.Put(*a, 42) != nullptr);
  const int* found = table.Find(*b);
  QVERIFY(found != nullptr);
  QCOMPARE(*found, 42);
  // The index is part of the key, so the same words with index 4 must not find the entry stored
  // under index 3.
  QVERIFY(table.Find(b->WithInterfaceIndex(4)) == nullptr);

  Hashtable<IPAddressAndPort, int> pairs;
  QVERIFY(pairs.Put(IPAddressAndPort(*a, 80), 1) != nullptr);
  QVERIFY(pairs.Find(IPAddressAndPort(*b, 80)) != nullptr);
  QVERIFY(pairs.Find(IPAddressAndPort(*b, 81)) == nullptr);
}

void TestBrawnIPAddress::addressAndPortFromText_data()
{
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<IPAddress>("address");
  QTest::addColumn<int>("port");

  // The default port is 1234 in every row.
  QTest::newRow("bracketed with index") << QByteArray("[fe80::1@4]:8000") << Inet_AtoN("fe80::1@4") << 8000;
  QTest::newRow("bracketed without port") << QByteArray("[::1]") << IPv6LoopbackAddress << 1234;
  // A port that is not digits falls back to the default, and the bracketed address is still taken.
  QTest::newRow("bracketed, port not digits") << QByteArray("[::1]:x") << IPv6LoopbackAddress << 1234;
  // Text between the bracket and the colon is skipped.
  QTest::newRow("bracketed, text before colon") << QByteArray("[::1]abc:99") << IPv6LoopbackAddress << 99;
  QTest::newRow("bracketed dotted") << QByteArray("[10.0.0.1]:5") << Inet_AtoN("10.0.0.1") << 5;
  QTest::newRow("dotted with port") << QByteArray("10.0.0.1:2960") << Inet_AtoN("10.0.0.1") << 2960;
  // Without brackets the last colon of an IPv6 text does not start a port, so ":1" stays part of
  // the address.
  QTest::newRow("bare IPv6") << QByteArray("fe80::1") << Inet_AtoN("fe80::1") << 1234;
  // Unlike the bracketed case, the address is lost as well: the text is not split at the colon,
  // and as a whole it is no address.
  QTest::newRow("port not digits") << QByteArray("10.0.0.1:x") << InvalidIPAddress << 1234;
  // 70000 - 65536 = 4464; a port that is too large is cut to 16 bits, not refused.
  QTest::newRow("port wraps at 16 bits") << QByteArray("10.0.0.1:70000") << Inet_AtoN("10.0.0.1") << 4464;
  QTest::newRow("dotted alone") << QByteArray("10.0.0.1") << Inet_AtoN("10.0.0.1") << 1234;
  // The port is taken even though the name gives no address, so a caller can see port 80 next to
  // the invalid address.
  QTest::newRow("host name without lookups") << QByteArray("somehost:80") << InvalidIPAddress << 80;
  QTest::newRow("unclosed bracket") << QByteArray("[::1") << InvalidIPAddress << 1234;
  QTest::newRow("empty") << QByteArray("") << InvalidIPAddress << 1234;
}

void TestBrawnIPAddress::addressAndPortFromText()
{
  QFETCH(QByteArray, text);
  QFETCH(IPAddress, address);
  QFETCH(int, port);

  // The old address and port appear in none of the rows, so either one left in place is noticed.
  // Unlike IPAddress::SetFromString, a text that gives no address overwrites the old one with the
  // invalid address.
  IPAddressAndPort iap(Inet_AtoN("1.2.3.4"), 9);
  iap.SetFromString(String(text.constData()), 1234);
  QCOMPARE(iap.GetIPAddress(), address);
  QCOMPARE(int(iap.GetPort()), port);
}

void TestBrawnIPAddress::addressAndPortToText_data()
{
  QTest::addColumn<IPAddress>("address");
  QTest::addColumn<int>("port");
  QTest::addColumn<bool>("includePort");
  QTest::addColumn<bool>("preferIPv4");
  QTest::addColumn<QByteArray>("expected");

  const IPAddress ten = Inet_AtoN("10.0.0.1");
  QTest::newRow("dotted") << ten << 80 << true << true << QByteArray("10.0.0.1:80");
  QTest::newRow("dotted, IPv6 style") << ten << 80 << true << false << QByteArray("[::10.0.0.1]:80");
  QTest::newRow("::1") << IPv6LoopbackAddress << 80 << true << true << QByteArray("[::1]:80");
  // Port 0 is left out even when the port is asked for.
  QTest::newRow("port 0") << ten << 0 << true << true << QByteArray("10.0.0.1");
  QTest::newRow("port left out") << ten << 80 << false << true << QByteArray("10.0.0.1");
  QTest::newRow("index") << Inet_AtoN("fe80::1@4") << 8000 << true << true << QByteArray("[fe80::1@4]:8000");
}

void TestBrawnIPAddress::addressAndPortToText()
{
  QFETCH(IPAddress, address);
  QFETCH(int, port);
  QFETCH(bool, includePort);
  QFETCH(bool, preferIPv4);
  QFETCH(QByteArray, expected);

  const IPAddressAndPort iap(address, static_cast<uint16_t>(port));
  QCOMPARE(TextBrawnIpaddress(iap.ToString(includePort, preferIPv4)), expected);
  // Whatever carries a port reads back to the same pair.
  if (includePort && port != 0) {
    IPAddressAndPort back;
    // The default of 1 is no row's port, so a port missing from the text would show up as 1. Port
    // 0 is excluded above because its text has no port and would read back as 1.
    back.SetFromString(iap.ToString(includePort, preferIPv4), 1);
    QCOMPARE(back, iap);
  }
}

void TestBrawnIPAddress::flattenedAddressAndPort()
{
  // The port is 0x1F40, which is 8000. It follows the 20 address bytes with its low byte first, as
  // 40, 1F.
  const IPAddressAndPort iap(Addr(0xFE80000000000000ull, 0x0000000000000001ull, 4), 0x1F40);
  const std::vector<uint8_t> expected = {0x01, 0, 0, 0, 0, 0, 0, 0,       // low word
                                         0, 0, 0, 0, 0, 0, 0x80, 0xFE,    // high word
                                         0x04, 0, 0, 0,                   // index
                                         0x40, 0x1F};                     // port 8000
  std::vector<uint8_t> bytes(IPAddressAndPort::FLATTENED_SIZE);
  iap.Flatten(bytes.data());
  QCOMPARE(bytes, expected);

  IPAddressAndPort back;
  QVERIFY(back.Unflatten(bytes.data(), 22).IsOK());
  QCOMPARE(back, iap);

  IPAddressAndPort untouched(IPv4LoopbackAddress, 7);
  // At 21 bytes the address is complete and the port is not; the call must fail without changing
  // the address either.
  QVERIFY(untouched.Unflatten(bytes.data(), 21).IsError());
  QCOMPARE(untouched, IPAddressAndPort(IPv4LoopbackAddress, 7));
}

// The host text goes between brackets whatever its kind, dotted and host names included, and the
// port is written even when it is 0, which ToString would leave out.
void TestBrawnIPAddress::connectString()
{
  QCOMPARE(TextBrawnIpaddress(GetConnectString(String("10.0.0.1"), 80)), QByteArray("[10.0.0.1]:80"));
  QCOMPARE(TextBrawnIpaddress(GetConnectString(String("fe80::1@4"), 65535)), QByteArray("[fe80::1@4]:65535"));
  QCOMPARE(TextBrawnIpaddress(GetConnectString(String("some.host"), 0)), QByteArray("[some.host]:0"));
}

// Supplies a main that creates no application object. The moc include after it is needed because
// the Q_OBJECT class is defined in a .cpp file and not in a header.
QTEST_APPLESS_MAIN(TestBrawnIPAddress)
#include "tst_brawn_ipaddress.moc"
