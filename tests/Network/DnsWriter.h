// Test helper: writes multicast DNS replies byte by byte, as a processor might
// send them: the header with its counts, the repeated question, then answer
// records (A, AAAA, PTR, TXT or any type) with owner names written as labels,
// as a compression pointer, or as raw bytes. Nothing is checked: tests also
// write replies that are wrong on purpose.
#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

class DnsWriter
{
public:
    // The header: identifier 0, flags, one question unless told, answers as
    // given (counted from the records written when negative).
    DnsWriter &Header(quint16 flags = 0x8400, quint16 questions = 1, int answers = -1)
    {
        headerFlags = flags;
        questionCount = questions;
        answerCount = answers;
        return *this;
    }
    DnsWriter &Question(const QByteArray &service = "_qrzt", quint16 type = 12, quint16 klass = 0x8001)
    {
        question = Name({service, "_tcp", "local"}) + Be16(type) + Be16(klass);
        return *this;
    }
    DnsWriter &RawQuestion(const QByteArray &bytes)
    {
        question = bytes;
        return *this;
    }
    // One answer record; the owner name in its own form.
    DnsWriter &Record(const QByteArray &owner, quint16 type, const QByteArray &data, int dataLength = -1)
    {
        records += owner + Be16(type) + Be16(0x8001) + QByteArray("\x00\x00\x00\x78", 4)
                   + Be16(quint16(dataLength < 0 ? data.size() : dataLength)) + data;
        ++written;
        return *this;
    }
    DnsWriter &Txt(const QList<QByteArray> &strings, const QByteArray &owner = Pointer(12))
    {
        QByteArray data;
        for (const QByteArray &s : strings)
            data += char(s.size()) + s;
        return Record(owner, 16, data);
    }
    DnsWriter &A(const QByteArray &four, const QByteArray &owner = Pointer(12)) { return Record(owner, 1, four); }
    DnsWriter &Aaaa(const QByteArray &sixteen, const QByteArray &owner = Pointer(12)) { return Record(owner, 28, sixteen); }
    DnsWriter &Ptr(const QByteArray &label, const QByteArray &owner = Pointer(12))
    {
        return Record(owner, 12, char(label.size()) + label + Name({"_qrzt", "_tcp", "local"}));
    }
    DnsWriter &Tail(const QByteArray &bytes)
    {
        tail += bytes;
        return *this;
    }

    QByteArray Bytes() const
    {
        const quint16 answers = quint16(answerCount < 0 ? written : answerCount);
        return QByteArray(2, '\0') + Be16(headerFlags) + Be16(questionCount) + Be16(answers) + QByteArray(4, '\0')
               + question + records + tail;
    }

    static QByteArray Name(const QList<QByteArray> &labels)
    {
        QByteArray out;
        for (const QByteArray &l : labels)
            out += char(l.size()) + l;
        return out + '\0';
    }
    // A compression pointer to the question name at offset 12.
    static QByteArray Pointer(quint16 offset = 12) { return Be16(quint16(0xC000 | offset)); }
    static QByteArray Be16(quint16 v)
    {
        QByteArray out;
        out += char(v >> 8);
        out += char(v & 0xFF);
        return out;
    }

private:
    quint16 headerFlags = 0x8400;
    quint16 questionCount = 1;
    int answerCount = -1;
    int written = 0;
    QByteArray question = Name({"_qrzt", "_tcp", "local"}) + Be16(12) + Be16(0x8001);
    QByteArray records;
    QByteArray tail;
};

// A processor's usual answer: a PTR record and a TXT record with the given strings.
inline QByteArray ProcessorReply(const QList<QByteArray> &txt)
{
    return DnsWriter().Ptr("Stage Left").Txt(txt).Bytes();
}
