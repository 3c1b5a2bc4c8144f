// Argument texts: single arguments, quoted lines with comments, command lines, argument files
// with nested sub-messages written and read back, and host, port and truth values.
#include "Network/Brawn/util/Message.h"
#include "Network/Brawn/util/MiscUtility.h"
#include "Network/Brawn/util/TypeCodes.h"

#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace Brawn;

namespace {

// Every string field of the message as "name=v1|v2;" in field order, sub-messages as
// "name{...};", so one text compares the whole parse result.
QString DescribeBrawnArgs(const Message& msg)
{
  QString out;
  for (MessageFieldNameIterator it = msg.GetFieldNameIterator(); it.HasData(); it.Advance()) {
    const String& name = it.GetFieldName();
    uint32_t type = 0;
    uint32_t count = 0;
    msg.GetInfo(name, &type, &count);
    out += QString::fromUtf8(name.Cstr());
    if (type == TYPE_CODE_STRING) {
      QStringList values;
      for (uint32_t i = 0; i < count; ++i) {
        String v;
        msg.FindString(name, i, v);
        values << QString::fromUtf8(v.Cstr());
      }
      out += "=" + values.join('|');
    } else if (type == TYPE_CODE_MESSAGE) {
      for (uint32_t i = 0; i < count; ++i) {
        Ref<Message> sub;
        msg.FindMessage(name, i, sub);
        out += "{" + DescribeBrawnArgs(*sub()) + "}";
      }
    } else {
      out += "?";
    }
    out += ";";
  }
  return out;
}

QString Join(const Queue<String>& q)
{
  QStringList items;
  for (uint32_t i = 0; i < q.GetNumItems(); ++i) {
    items << QString::fromUtf8(q[i].Cstr());
  }
  return items.join('|');
}

} // namespace

class TestBrawnArgs : public QObject
{
  Q_OBJECT

private slots:
  void parseArg_data()
  {
    QTest::addColumn<QString>("arg");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QString>("expected");
    QTest::newRow("trimmed, key lower-cased") << "  Name = Value  " << false << "name=Value;";
    QTest::newRow("case kept when sensitive") << "Name=Value" << true << "Name=Value;";
    QTest::newRow("bare word keeps case") << "Name" << false << "Name=;";
    QTest::newRow("leading equals adds nothing") << "=x" << false << "";
    QTest::newRow("empty adds nothing") << "" << false << "";
    QTest::newRow("blank adds nothing") << "   " << false << "";
    QTest::newRow("first equals splits") << "a=b=c" << false << "a=b=c;";
    QTest::newRow("escaped quotes become plain") << "k=say \\\"hi\\\"" << false << "k=say \"hi\";";
    QTest::newRow("escaped quote in key") << "a\\\"b=1" << false << "a\"b=1;";
    QTest::newRow("empty value after equals") << "k=" << false << "k=;";
  }
  void parseArg()
  {
    QFETCH(QString, arg);
    QFETCH(bool, caseSensitive);
    QFETCH(QString, expected);
    Message msg;
    QVERIFY(ParseArg(String(arg.toUtf8().constData()), msg, caseSensitive).IsOK());
    QCOMPARE(DescribeBrawnArgs(msg), expected);
  }

  void parseArgAccumulatesAndReplacesOtherTypes()
  {
    Message msg;
    QVERIFY(msg.AddInt32("a", 7).IsOK());
    QVERIFY(ParseArg(String("a=1"), msg).IsOK());
    QVERIFY(ParseArg(String("A = 1"), msg).IsOK());
    QCOMPARE(DescribeBrawnArgs(msg), QString("a=1|1;"));

    Queue<String> q;
    QVERIFY(ParseArg(String("  Mixed = Case  "), q, false).IsOK());
    QVERIFY(ParseArg(String(""), q, false).IsOK());
    QCOMPARE(q.GetNumItems(), 2u);
    QCOMPARE(Join(q), QString("Mixed = Case|"));
  }

  void parseArgsLine_data()
  {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    QTest::newRow("spaces around equals") << "a = b c= d e =f g" << "a=b;c=d;e=f;g=;";
    QTest::newRow("quoted value keeps spaces") << "k=\"x  y\"" << "k=x  y;";
    QTest::newRow("quoted after spaced equals") << "x= \"hello world\"" << "x=hello world;";
    QTest::newRow("comment cuts the line") << "k=x#y" << "k=x;";
    QTest::newRow("comment after space") << "color=red # note" << "color=red;";
    QTest::newRow("hash inside quotes kept") << "k=\"a#b\" z" << "k=a#b;z=;";
    QTest::newRow("escaped quote does not toggle") << "k=\\\"a b" << "k=\"a;b=;";
    QTest::newRow("lone equals at end") << "a =" << "a=;";
    QTest::newRow("trailing equals at end") << "a=" << "a=;";
    QTest::newRow("tabs and returns split") << "a=1\tb=2\r\nc" << "a=1;b=2;c=;";
    QTest::newRow("only a comment") << "# all comment" << "";
    QTest::newRow("repeated keys") << "k=1 k=2 K=3" << "k=1|2|3;";
  }
  void parseArgsLine()
  {
    QFETCH(QString, line);
    QFETCH(QString, expected);
    Message msg;
    QVERIFY(ParseArgs(String(line.toUtf8().constData()), msg).IsOK());
    QCOMPARE(DescribeBrawnArgs(msg), expected);
  }

  void parseArgsLineIntoQueueKeepsTokens()
  {
    Queue<String> q;
    QVERIFY(ParseArgs(String("A = b \"c d\" e=F # gone"), q).IsOK());
    QCOMPARE(Join(q), QString("A=b|c d|e=F"));
  }

  void parseArgsArgv()
  {
    char prog[] = "prog";
    char a1[] = "a=1";
    char b[] = "b";
    char* argv[] = {prog, a1, nullptr, b};
    Message msg;
    QVERIFY(ParseArgs(4, argv, msg).IsOK());
    QCOMPARE(DescribeBrawnArgs(msg), QString("prog=;a=1;b=;"));
    Message none;
    QVERIFY(ParseArgs(0, argv, none).IsOK());
    QVERIFY(ParseArgs(-1, argv, none).IsOK());
    QCOMPARE(none.GetNumNames(), 0u);

    Queue<String> q;
    QVERIFY(ParseArgs(3, argv, q).IsOK());
    QCOMPARE(Join(q), QString("prog|a=1|"));
  }

  void unparseArgsMessage()
  {
    Message msg;
    msg.AddString("a", "x y");
    msg.AddString("b", "");
    msg.AddString("q", "say \"hi\"");
    msg.AddString("tab", "1\t2");
    msg.AddInt32("skipped", 5);
    msg.AddString("", "");
    const String text = UnparseArgs(msg);
    QCOMPARE(QString(text.Cstr()), QString("a=\"x y\" b q=\"say \\\"hi\\\"\" tab=\"1\t2\""));

    // Written arguments read back to the same strings, except that quotes protect spaces only:
    // a tab still splits the quoted value.
    Message back;
    QVERIFY(ParseArgs(text, back, true).IsOK());
    QCOMPARE(DescribeBrawnArgs(back), QString("a=x y;b=;q=say \"hi\";tab=1;2=;"));
  }

  void unparseArgsQueue_data()
  {
    QTest::addColumn<uint32_t>("start");
    QTest::addColumn<uint32_t>("afterEnd");
    QTest::addColumn<QString>("expected");
    // Items: "a", "b c", "", "d\"e", "t\tu"
    QTest::newRow("all") << 0u << UNLIMITED << "a \"b c\"  d\\\"e t\tu";
    QTest::newRow("middle, empty item last") << 1u << 3u << "\"b c\" ";
    QTest::newRow("start past end") << 5u << UNLIMITED << "";
    QTest::newRow("empty range") << 2u << 2u << "";
  }
  void unparseArgsQueue()
  {
    QFETCH(uint32_t, start);
    QFETCH(uint32_t, afterEnd);
    QFETCH(QString, expected);
    Queue<String> q;
    for (const char* s : {"a", "b c", "", "d\"e", "t\tu"}) {
      q.AddTail(String(s));
    }
    QCOMPARE(QString(UnparseArgs(q, start, afterEnd).Cstr()), expected);
  }

  void argumentFileText_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sub then top") << "begin sub\nx=1\nend\ny=2\n" << true << "sub{x=1;};y=2;";
    QTest::newRow("nested, no end") << "BEGIN Outer\r\n begin inner # c\r\nk=v\r\nend\r\nz=1" << true
                                    << "outer{inner{k=v;};z=1;};";
    QTest::newRow("plain begin") << "begin\na=1\nend" << true << "{a=1;};";
    QTest::newRow("top-level end stops") << "a=1\nend\nb=2\n" << true << "a=1;";
    QTest::newRow("begin replaces string field") << "s=1\nbegin s\nt=2\nend\n" << true << "s{t=2;};";
    QTest::newRow("beginning word only") << "beginner=1\nending=2\n" << true << "beginner=1;ending=2;";
    QTest::newRow("comments and blanks") << "\n\n# nothing\na=1 # tail\n\n" << true << "a=1;";
    QTest::newRow("empty text") << "" << false << "";
    QTest::newRow("only line breaks") << "\r\n\n" << false << "";
  }
  void argumentFileText()
  {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, expected);
    Message msg;
    QCOMPARE(ParseFile(String(text.toUtf8().constData()), msg).IsOK(), ok);
    QCOMPARE(DescribeBrawnArgs(msg), expected);
  }

  void argumentFileQueueHasNoSpecialLines()
  {
    Queue<String> q;
    QVERIFY(ParseFile(String("begin sub\nx = 1\nend\n"), q).IsOK());
    QCOMPARE(Join(q), QString("begin|sub|x=1|end"));
  }

  void argumentFileWrittenAndReadBack()
  {
    Message msg;
    QVERIFY(ParseFile(String("begin sub\nx=1\nbegin deeper\nw=\"two words\"\nend\nend\ny=2\n"), msg).IsOK());
    const String text = UnparseFile(msg);
    QCOMPARE(QString(text.Cstr()),
             QString("begin sub\n   x=1\n   begin deeper\n      w=\"two words\"\n   end\nend\ny=2\n"));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray path = dir.filePath("args.txt").toUtf8();
    FILE* out = std::fopen(path.constData(), "w");
    QVERIFY(out != nullptr);
    QVERIFY(UnparseFile(msg, out).IsOK());
    std::fclose(out);

    FILE* in = std::fopen(path.constData(), "r");
    QVERIFY(in != nullptr);
    Message back;
    const Status st = ParseFile(in, back);
    std::fclose(in);
    QVERIFY(st.IsOK());
    QCOMPARE(DescribeBrawnArgs(back), DescribeBrawnArgs(msg));
    QCOMPARE(DescribeBrawnArgs(back), QString("sub{x=1;deeper{w=two words;};};y=2;"));

    QVERIFY(UnparseFile(msg, nullptr).IsError());
  }

  void longFileLineSplitsAtBufferSize()
  {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray path = dir.filePath("long.txt").toUtf8();
    FILE* f = std::fopen(path.constData(), "w");
    QVERIFY(f != nullptr);
    // 2047 bytes fill one read; the rest of the line comes as a line of its own.
    std::fprintf(f, "k=%s", QByteArray(2045, 'a').constData());
    std::fprintf(f, "bc=1\n");
    std::fclose(f);
    f = std::fopen(path.constData(), "r");
    Message msg;
    QVERIFY(ParseFile(f, msg).IsOK());
    std::fclose(f);
    String k;
    QVERIFY(msg.FindString("k", 0, k).IsOK());
    QCOMPARE(k.Length(), 2045u);
    QVERIFY(msg.FindString("bc", 0, k).IsOK());
    QCOMPARE(QString(k.Cstr()), QString("1"));
  }

  void connectArg_data()
  {
    QTest::addColumn<QString>("arg");
    QTest::addColumn<bool>("portRequired");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    // The port starts at 1234 in every row.
    QTest::newRow("host and port") << "host:5000" << true << true << "host" << 5000;
    QTest::newRow("bracketed v6") << "[fe80::1]:80" << true << true << "fe80::1" << 80;
    QTest::newRow("bare v6 optional") << "fe80::1" << false << true << "fe80::1" << 1234;
    QTest::newRow("bare v6 required") << "fe80::1" << true << false << "fe80::1" << 1234;
    QTest::newRow("bracket, no port, required") << "[::1]" << true << false << "::1" << 1234;
    QTest::newRow("bracket, no port, optional") << "[::1]" << false << true << "::1" << 1234;
    QTest::newRow("zero port") << "host:0" << true << true << "host" << 1234;
    QTest::newRow("port wraps") << "host:70000" << true << true << "host" << 4464;
    QTest::newRow("not a number, required") << "host:http" << true << false << "host" << 1234;
    QTest::newRow("not a number, optional") << "host:http" << false << true << "host" << 1234;
    QTest::newRow("host only") << "host" << true << false << "host" << 1234;
  }
  void connectArg()
  {
    QFETCH(QString, arg);
    QFETCH(bool, portRequired);
    QFETCH(bool, ok);
    QFETCH(QString, host);
    QFETCH(int, port);
    String retHost;
    uint16_t retPort = 1234;
    QCOMPARE(ParseConnectArg(String(arg.toUtf8().constData()), retHost, retPort, portRequired).IsOK(), ok);
    QCOMPARE(QString(retHost.Cstr()), host);
    QCOMPARE(int(retPort), port);

    // The message form reads the same text from a field.
    Message msg;
    msg.AddString("other", "x");
    msg.AddString("other", arg.toUtf8().constData());
    String mHost;
    uint16_t mPort = 1234;
    QCOMPARE(ParseConnectArg(msg, "other", mHost, mPort, portRequired, 1).IsOK(), ok);
    QCOMPARE(int(mPort), port);
    QVERIFY(ParseConnectArg(msg, "missing", mHost, mPort, false, 0).IsError());
  }

  void portArg_data()
  {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("port");
    QTest::newRow("plain") << "8080" << true << 8080;
    QTest::newRow("wraps") << "70000" << true << 4464;
    QTest::newRow("zero") << "0" << false << 99;
    QTest::newRow("65536 is zero") << "65536" << false << 99;
    QTest::newRow("word") << "http" << false << 99;
  }
  void portArg()
  {
    QFETCH(QString, value);
    QFETCH(bool, ok);
    QFETCH(int, port);
    Message msg;
    msg.AddString("port", value.toUtf8().constData());
    uint16_t p = 99;
    QCOMPARE(ParsePortArg(msg, "port", p).IsOK(), ok);
    QCOMPARE(int(p), port);
    QVERIFY(ParsePortArg(msg, "port", p, 1).IsError());
  }

  void parseBool_data()
  {
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("def");
    QTest::addColumn<bool>("expected");
    for (const char* w : {" YES ", "on", "enable", "Enabled", "true", "t", "y", "1"}) {
      QTest::newRow(w) << w << false << true;
    }
    for (const char* w : {"off", "disable", "disabled", "FALSE", "f", "n", "no", "0"}) {
      QTest::newRow(w) << w << true << false;
    }
    QTest::newRow("maybe, default true") << "maybe" << true << true;
    QTest::newRow("maybe, default false") << "maybe" << false << false;
    QTest::newRow("empty") << "" << true << true;
  }
  void parseBool()
  {
    QFETCH(QString, word);
    QFETCH(bool, def);
    QFETCH(bool, expected);
    QCOMPARE(ParseBool(String(word.toUtf8().constData()), def), expected);
  }
};

QTEST_GUILESS_MAIN(TestBrawnArgs)
#include "tst_brawn_args.moc"
