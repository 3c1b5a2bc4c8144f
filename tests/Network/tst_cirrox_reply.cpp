// The discovery's query, byte by byte, and the reading of reply datagrams:
// every acceptance test failing in turn, every record type, names skipped
// label by label or by pointer, TXT strings ending early, lengths running past
// the datagram, key case, the "kol" types, and the sender's address kept as
// the only contact address.
#include "Network/Brawn/util/SetupSystem.h"
#include "Network/QelCirroxReply.h"
#include "DnsWriter.h"

#include <QTest>

namespace {

QString FirstCirroxReply(const Brawn::Message &m, const char *key)
{
    Brawn::String value;
    if (m.FindString(key, 0, value).IsError())
        return QStringLiteral("<none>");
    return QString::fromUtf8(value.Cstr());
}

// Asks for index 0, 1, 2 and so on until a lookup fails; an absent key gives 0.
int Count(const Brawn::Message &m, const char *key)
{
    int n = 0;
    Brawn::String value;
    while (m.FindString(key, uint32_t(n), value).IsOK())
        ++n;
    return n;
}

const QList<QByteArray> DEVICE = {"upk=U1", "orbelname=Stage Left", "orbeltype=RQ-816", "portkey=65536"};

} // namespace

// The setup object is a member, so it exists before the first test runs and outlives the messages
// the tests create.
class TestCirroxReply : public QObject
{
    Q_OBJECT

    Brawn::CompleteSetupSystem setup{false};

private slots:
    void theQuery()
    {
        // A 12-byte DNS header with one question, then labels prefixed by their lengths 5, 4 and
        // 5, a closing zero, type 12 (PTR) and class 0x8001, which is IN with the multicast DNS
        // bit asking for a unicast answer: 12 + 18 + 4 = 34 bytes.
        const uint8_t expected[34] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                      0x05, '_',  'q',  'r',  'z',  't',  0x04, '_',  't',  'c',  'p',  0x05,
                                      'l',  'o',  'c',  'a',  'l',  0x00, 0x00, 0x0C, 0x80, 0x01};
        // A failed QCOMPARE leaves the function, so the 34-byte read below happens only when the
        // query has that size.
        QCOMPARE(QelCirroxReply::QUERY_SIZE, 34u);
        // The lengths are passed explicitly because the query starts with a zero byte, where a C
        // string would end.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(QelCirroxReply::Query()), 34),
                 QByteArray(reinterpret_cast<const char *>(expected), 34));
    }

    // QtTest calls replies() once per row, and the column names must match its QFETCH names.
    // Refused rows have no fields, as replies() returns before reading them.
    void replies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<bool>("accepted");
        // "key=first value" pairs the message must hold.
        QTest::addColumn<QStringList>("fields");
        // "@4" stands for interface index 4; replies() splits it off, and the expected contactip
        // carries it in the same form.
        const QString v6 = "fe80::1@4";
        using L = QStringList;
        const QByteArray plain = ProcessorReply(DEVICE);
        QTest::newRow("a processor") << plain << v6 << true
                                     << L{"upk=U1", "orbelname=Stage Left", "orbeltype=RQ-816", "portkey=65536",
                                          "__hinfo_rdata_hostname=Stage Left.local.", "contactip=fe80::1@4"};
        QTest::newRow("IPv4 sender") << plain << "192.168.1.20" << true << L{"contactip=192.168.1.20"};
        QTest::newRow("unscoped IPv6 sender") << plain << "::1" << true << L{"contactip=::1"};
        // Acceptance tests, one failing at a time.
        QTest::newRow("33 bytes") << plain.left(33) << v6 << false << L{};
        QTest::newRow("34 bytes, no records") << plain.left(34) << v6 << false << L{};
        // 0x8000 is the DNS response bit; 0x0400 leaves it out and keeps only the authoritative
        // bit.
        QTest::newRow("no response flag") << DnsWriter().Header(0x0400).Txt(DEVICE).Bytes() << v6 << false << L{};
        QTest::newRow("no question") << DnsWriter().Header(0x8400, 0).Txt(DEVICE).Bytes() << v6 << false << L{};
        QTest::newRow("two questions") << DnsWriter().Header(0x8400, 2).Txt(DEVICE).Bytes() << v6 << false << L{};
        QTest::newRow("no answer") << DnsWriter().Header(0x8400, 1, 0).Txt(DEVICE).Bytes() << v6 << false << L{};
        QTest::newRow("another service") << DnsWriter().Question("_http").Txt(DEVICE).Bytes() << v6 << false << L{};
        QTest::newRow("the service in capitals") << DnsWriter().Question("_QRZT").Txt(DEVICE).Bytes() << v6 << false
                                                 << L{};
        QTest::newRow("question type and class not looked at")
            << DnsWriter().Question("_qrzt", 255, 3).Txt(DEVICE).Bytes() << v6 << true << L{"upk=U1"};
        // The header promises three answers and two follow. The complete TXT record does not save
        // the reply: one unreadable answer refuses it all.
        QTest::newRow("more answers counted than written")
            << DnsWriter().Header(0x8400, 1, 3).Ptr("x").Txt(DEVICE).Bytes() << v6 << false << L{};
        // The second record declares 50 data bytes but carries 6.
        QTest::newRow("record data past the end")
            << DnsWriter().Txt(DEVICE).Record(DnsWriter::Pointer(), 16, "\x05upk=X", 50).Bytes() << v6 << false << L{};
        QTest::newRow("record header cut")
            << DnsWriter().Header(0x8400, 1, 2).Txt(DEVICE).Tail(DnsWriter::Pointer() + "\x00\x10").Bytes() << v6
            << false << L{};
        // 0x3c announces a label of 60 bytes, still below the 64 limit for labels, and only 20
        // follow.
        QTest::newRow("owner label past the end")
            << DnsWriter().Header(0x8400, 1, 2).Txt(DEVICE).Tail("\x3c" + QByteArray(20, 'a')).Bytes() << v6 << false
            << L{};
        // The 8-byte label is skipped cleanly, then 0xc0 opens a two-byte pointer whose second
        // byte is missing.
        QTest::newRow("pointer cut in half")
            << DnsWriter().Header(0x8400, 1, 2).Txt(DEVICE).Tail("\x08" + QByteArray(8, 'a') + "\xc0").Bytes() << v6 << false
            << L{};
        // Reading stops after the counted answers, so three stray bytes behind them do no harm.
        QTest::newRow("authority and additional sections not read")
            << DnsWriter().Txt(DEVICE).Tail(QByteArray("\xff\xff\xff", 3)).Bytes() << v6 << true << L{"upk=U1"};
        // Record types.
        QTest::newRow("A") << DnsWriter().A(QByteArray("\x0a\x00\x00\x05", 4)).Txt(DEVICE).Bytes() << v6 << true
                           << L{"__a_rdata_ipv4_address=10.0.0.5"};
        QTest::newRow("A too short") << DnsWriter().A(QByteArray("\x0a\x00\x00", 3)).Txt(DEVICE).Bytes() << v6 << false
                                     << L{};
        QTest::newRow("AAAA")
            << DnsWriter().Aaaa(QByteArray::fromHex("fe800000000000000000000000000001")).Txt(DEVICE).Bytes() << v6
            << true << L{"__aaaa_rdata_ipv6_address=fe80::1"};
        QTest::newRow("AAAA too short") << DnsWriter().Aaaa(QByteArray(15, '\x01')).Txt(DEVICE).Bytes() << v6 << false
                                        << L{};
        // Both " TESK" endings go before ".local." is added; the next row shows that a name
        // already ending that way does not get it twice.
        QTest::newRow("PTR loses every trailing TESK")
            << DnsWriter().Ptr("Stage Left TESK TESK").Txt(DEVICE).Bytes() << v6 << true
            << L{"__hinfo_rdata_hostname=Stage Left.local."};
        QTest::newRow("PTR ending in .local.") << DnsWriter().Ptr("rack.local.").Txt(DEVICE).Bytes() << v6 << true
                                               << L{"__hinfo_rdata_hostname=rack.local."};
        // The label claims 32 bytes and the record holds 3: the name is cut to the data instead of
        // refusing the reply. The literal is split because "\x20abc" would be read as one long hex
        // escape.
        QTest::newRow("PTR label longer than its data")
            << DnsWriter().Record(DnsWriter::Pointer(), 12, "\x20" "abc").Txt(DEVICE).Bytes() << v6 << true
            << L{"__hinfo_rdata_hostname=abc.local."};
        // The label has five bytes, a, b, zero, c, d, and the name ends at the zero. The explicit
        // size of 6 keeps the bytes after it in the test data.
        QTest::newRow("PTR label with a zero byte")
            << DnsWriter().Record(DnsWriter::Pointer(), 12, QByteArray("\x05" "ab\0cd", 6)).Txt(DEVICE).Bytes() << v6
            << true << L{"__hinfo_rdata_hostname=ab.local."};
        QTest::newRow("PTR without data") << DnsWriter().Record(DnsWriter::Pointer(), 12, "").Txt(DEVICE).Bytes() << v6
                                          << false << L{};
        QTest::newRow("other types ignored") << DnsWriter().Record(DnsWriter::Pointer(), 33, "srv!").Txt(DEVICE).Bytes()
                                             << v6 << true << L{"upk=U1"};
        // The record itself is readable, but nothing supplies a upk, without which a reply is
        // refused.
        QTest::newRow("nothing but other types")
            << DnsWriter().Record(DnsWriter::Pointer(), 33, "srv!").Bytes() << v6 << false << L{};
        // TXT strings.
        QTest::newRow("key case and blanks") << ProcessorReply({"upk=U1", " SystemName = Stage Left "}) << v6 << true
                                             << L{"systemname=Stage Left"};
        QTest::newRow("a string without =") << ProcessorReply({"upk=U1", "flag"}) << v6 << true << L{"flag="};
        // The second string claims 40 bytes (0x28) and has 3. Unlike a record running past the
        // datagram, this leaves the reply accepted and the earlier upk in place.
        QTest::newRow("a string running past the record")
            << DnsWriter()
                   .Record(DnsWriter::Pointer(), 16, QByteArray("\x06upk=U1\x28" "abc", 11))
                   .Bytes()
            << v6 << true << L{"upk=U1"};
        QTest::newRow("an empty string ends the record")
            << DnsWriter().Record(DnsWriter::Pointer(), 16, QByteArray("\x06upk=U1\x00\x06upk=U2", 15)).Bytes()
            << v6 << true << L{"upk=U1"};
        // Label lengths count bytes, not characters: the first label has 7 characters in 10 bytes,
        // and the skip must land exactly on the next label to find the record.
        QTest::newRow("UTF-8 owner name skipped label by label")
            << DnsWriter().Txt(DEVICE, DnsWriter::Name({"B\xc3\xbchne\xc3\xbc\xc3\xbc", "local"})).Bytes() << v6 << true
            << L{"upk=U1"};
        QTest::newRow("UTF-8 text") << ProcessorReply({"upk=U1", "orbelname=B\xc3\xbchne"}) << v6 << true
                                    << L{QString::fromUtf8("orbelname=B\xc3\xbchne")};
        QTest::newRow("no upk") << ProcessorReply({"orbelname=Stage Left"}) << v6 << false << L{};
        QTest::newRow("a KOL type") << ProcessorReply({"upk=U1", "orbeltype=KOL 32"}) << v6 << false << L{};
        QTest::newRow("kol in any case") << ProcessorReply({"upk=U1", "orbeltype=xKoLx"}) << v6 << false << L{};
        // Blanks and capitals must not hide an advertised address: both keys come down to
        // contactip, and the count at the end of replies() would expose either one.
        QTest::newRow("the advertised address is not kept")
            << ProcessorReply({"upk=U1", "contactip=10.0.0.5", " ContactIP = 10.0.0.6"}) << v6 << true
            << L{"contactip=fe80::1@4"};
        QTest::newRow("an advertised address without =")
            << ProcessorReply({"upk=U1", QByteArray("contactip\0\0\0B10.0.0.5", 18), " contactip "}) << v6 << true
            << L{"contactip=fe80::1@4"};
        QTest::newRow("ContactIP without = is another key") << ProcessorReply({"upk=U1", "ContactIP"}) << v6 << true
                                                            << L{"contactip=fe80::1@4", "ContactIP="};
        QTest::newRow("the upk of a later record") << DnsWriter().Txt({"upk=U1"}).Txt({"upk=U2"}).Bytes() << v6 << true
                                                   << L{"upk=U1"};
    }
    void replies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, sender);
        QFETCH(bool, accepted);
        QFETCH(QStringList, fields);
        const QString address = sender.section('@', 0, 0);
        Brawn::IPAddress from = Brawn::Inet_AtoN(address.toLatin1().constData());
        if (sender.contains('@'))
            from = from.WithInterfaceIndex(sender.section('@', 1).toUInt());
        // A marker value, to show that a refused reply leaves the caller's string unwritten.
        Brawn::String upk("untouched");
        const Brawn::Ref<Brawn::Message> message = QelCirroxReply::Parse(
            reinterpret_cast<const uint8_t *>(reply.constData()), uint32_t(reply.size()), from, &upk);
        // Leaves the function on a mismatch, so the message is dereferenced below only when there
        // is one.
        QCOMPARE(bool(message()), accepted);
        if (!accepted) {
            QCOMPARE(QString(upk.Cstr()), QString("untouched"));
            return;
        }
        QCOMPARE(QString(upk.Cstr()), FirstCirroxReply(*message(), "upk"));
        // The split is at the first =, so a value may itself contain that sign.
        for (const QString &field : fields) {
            const QByteArray key = field.section('=', 0, 0).toLatin1();
            QCOMPARE(FirstCirroxReply(*message(), key.constData()), field.section('=', 1));
        }
        // Checked for every accepted row: the sender's address is there once, with no advertised
        // one beside it.
        QCOMPARE(Count(*message(), "contactip"), 1);
    }

    // The bytes a datagram holds are all that is read (the checks run under
    // the sanitizers too): every cut of a good reply is read or refused.
    void everyCutOfAReply()
    {
        const QByteArray reply =
            DnsWriter().A(QByteArray("\x0a\x00\x00\x05", 4)).Ptr("Stage Left TESK").Txt(DEVICE).Bytes();
        const Brawn::IPAddress from = Brawn::Inet_AtoN("fe80::1");
        int accepted = 0;
        // Runs from an empty datagram up to and including the whole reply.
        for (int size = 0; size <= reply.size(); ++size) {
            const QByteArray cut = reply.left(size);
            // A copy of its own, so that a read past the cut is a read past the block.
            std::vector<uint8_t> bytes(cut.begin(), cut.end());
            // Passing nullptr also covers a caller that does not want the upk returned separately.
            if (QelCirroxReply::Parse(bytes.data(), uint32_t(bytes.size()), from, nullptr)())
                ++accepted;
        }
        // The one accepted size is the full one, since any shorter cut leaves the last counted
        // answer incomplete.
        QCOMPARE(accepted, 1);
    }
};

QTEST_GUILESS_MAIN(TestCirroxReply)
#include "tst_cirrox_reply.moc"
