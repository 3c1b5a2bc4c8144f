#include "Network/Brawn/util/MiscUtility.h"

#include "Network/Brawn/util/Message.h"
#include "Network/Brawn/util/TypeCodes.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace Brawn {

namespace {

// A backslash-quote pair in a parsed key or value stands for one plain quote.
String Unescaped(const String& s)
{
  return s.WithReplacements(String("\\\""), String("\""));
}

// Clears a field of the name when it holds another type, so the new value starts it afresh.
void RemoveFieldOfOtherType(Message& msg, const String& name, uint32_t wantedType)
{
  uint32_t type = 0;
  if (msg.GetInfo(name, &type).IsOK() && type != wantedType) {
    msg.RemoveName(name);
  }
}

class ArgTarget
{
public:
  virtual ~ArgTarget() = default;
  virtual Status Parse(const String& arg, bool caseSensitive) = 0;
};

template <class T>
class TargetOf : public ArgTarget
{
public:
  explicit TargetOf(T& t) : _t(t) {}
  Status Parse(const String& arg, bool caseSensitive) override { return ParseArg(arg, _t, caseSensitive); }

private:
  T& _t;
};

Status ParseLine(const String& line, ArgTarget& target, bool caseSensitive)
{
  const String trimmed = line.Trim();
  std::string copy;
  copy.reserve(trimmed.Length() + 1);
  bool inQuotes = false;
  bool lastWasBackslash = false;
  for (uint32_t i = 0; i < trimmed.Length(); ++i) {
    const char c = trimmed[i];
    if (c == '"' && !lastWasBackslash) {
      inQuotes = !inQuotes;
    } else if (c == '#' && !inQuotes) {
      break;
    } else {
      copy += (inQuotes && c == ' ') ? '\x01' : c;
    }
    lastWasBackslash = (c == '\\');
  }

  std::vector<std::string> tokens;
  const char* seps = " \t\r\n";
  size_t pos = 0;
  while (true) {
    const size_t start = copy.find_first_not_of(seps, pos);
    if (start == std::string::npos) {
      break;
    }
    size_t end = copy.find_first_of(seps, start);
    if (end == std::string::npos) {
      end = copy.size();
    }
    std::string tok = copy.substr(start, end - start);
    for (char& ch : tok) {
      if (ch == '\x01') {
        ch = ' ';
      }
    }
    tokens.push_back(std::move(tok));
    pos = end;
  }

  size_t i = 0;
  while (i < tokens.size()) {
    const std::string& cur = tokens[i];
    const bool hasNext = i + 1 < tokens.size();
    std::string arg = cur;
    size_t step = 1;
    if (hasNext && tokens[i + 1] == "=") {
      if (i + 2 < tokens.size()) {
        arg = cur + "=" + tokens[i + 2];
        step = 3;
      } else {
        step = 2;
      }
    } else if (hasNext && tokens[i + 1].size() > 1 && tokens[i + 1][0] == '=') {
      arg = cur + tokens[i + 1];
      step = 2;
    } else if (!cur.empty() && cur.back() == '=' && hasNext) {
      arg = cur + tokens[i + 1];
      step = 2;
    }
    const Status ret = target.Parse(String(arg.c_str()), caseSensitive);
    if (ret.IsError()) {
      return ret;
    }
    i += step;
  }
  return STATUS_OK;
}

// Quotes a text for the command-line form; whitespace is the set that splits tokens.
String EscapeArg(const String& s, const char* quoteTriggers)
{
  String ret = s.WithReplacements(String("\""), String("\\\""));
  if (ret.HasChars() && std::strpbrk(ret.Cstr(), quoteTriggers) != nullptr) {
    ret = String("\"") + ret + "\"";
  }
  return ret;
}

class LineSource
{
public:
  virtual ~LineSource() = default;
  // False when no lines are left.
  virtual bool Next(String& line) = 0;
};

class FileLines : public LineSource
{
public:
  explicit FileLines(FILE* f) : _f(f), _buf(2048) {}
  bool Next(String& line) override
  {
    if (_f == nullptr || std::fgets(_buf.data(), static_cast<int>(_buf.size()), _f) == nullptr) {
      return false;
    }
    line.SetCstr(_buf.data());
    return true;
  }

private:
  FILE* _f;
  std::vector<char> _buf;
};

class TextLines : public LineSource
{
public:
  explicit TextLines(const String& text) : _text(text.Cstr(), text.Length()) {}
  bool Next(String& line) override
  {
    const size_t start = _text.find_first_not_of("\r\n", _pos);
    if (start == std::string::npos) {
      return false;
    }
    size_t end = _text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      end = _text.size();
    }
    line.SetCstr(_text.c_str() + start, static_cast<uint32_t>(end - start));
    _pos = end;
    return true;
  }

private:
  std::string _text;
  size_t _pos = 0;
};

bool IsWordLine(const String& test, const char* word)
{
  const size_t n = std::strlen(word);
  return test == word || (std::strncmp(test.Cstr(), word, n) == 0 && test[static_cast<uint32_t>(n)] == ' ');
}

Status ParseLinesInto(LineSource& src, Message* msg, Queue<String>* queue, bool caseSensitive)
{
  String line;
  while (src.Next(line)) {
    String test;
    if (msg != nullptr) {
      test = line.Trim();
      if (!caseSensitive) {
        test = test.ToLowerCase();
      }
    }
    if (msg != nullptr && IsWordLine(test, "begin")) {
      String name = String(test, 5).Trim();
      const char* hash = std::strchr(name.Cstr(), '#');
      if (hash != nullptr) {
        name = String(name, 0, static_cast<uint32_t>(hash - name.Cstr())).Trim();
      }
      RemoveFieldOfOtherType(*msg, name, TYPE_CODE_MESSAGE);
      Ref<Message> sub = GetMessageFromPool(0);
      if (sub() == nullptr || msg->AddMessage(name, sub).IsError()) {
        return STATUS_FAILED;
      }
      const Status ret = ParseLinesInto(src, sub(), nullptr, caseSensitive);
      if (ret.IsError()) {
        return ret;
      }
    } else if (msg != nullptr && IsWordLine(test, "end")) {
      return STATUS_OK;
    } else {
      const Status ret = (msg != nullptr) ? ParseArgs(line, *msg, caseSensitive) : ParseArgs(line, *queue, caseSensitive);
      if (ret.IsError()) {
        return ret;
      }
    }
  }
  return STATUS_OK;
}

bool HasOnlyLineBreaks(const String& text)
{
  return std::strspn(text.Cstr(), "\r\n") == text.Length();
}

Status UnparseFileAux(const Message& msg, FILE* file, String* out, uint32_t indent)
{
  if (file == nullptr && out == nullptr) {
    return STATUS_FAILED;
  }
  const String prefix = String().Pad(indent);
  auto emit = [&](const String& text) {
    if (file != nullptr) {
      std::fprintf(file, "%s%s%s", prefix.Cstr(), text.Cstr(), "\n");
    } else {
      *out += prefix;
      *out += text;
      *out += "\n";
    }
  };
  for (MessageFieldNameIterator it = msg.GetFieldNameIterator(); it.HasData(); it.Advance()) {
    const String& name = it.GetFieldName();
    uint32_t type = 0;
    uint32_t count = 0;
    if (msg.GetInfo(name, &type, &count).IsError()) {
      return STATUS_FAILED;
    }
    if (type == TYPE_CODE_STRING) {
      for (uint32_t i = 0; i < count; ++i) {
        String value;
        msg.FindString(name, i, value);
        Message one;
        one.AddString(name, value);
        emit(UnparseArgs(one));
      }
    } else if (type == TYPE_CODE_MESSAGE) {
      for (uint32_t i = 0; i < count; ++i) {
        Ref<Message> sub;
        if (msg.FindMessage(name, i, sub).IsError() || sub() == nullptr) {
          return STATUS_FAILED;
        }
        emit(String("begin %1").Arg(name));
        const Status ret = UnparseFileAux(*sub(), file, out, indent + 3);
        if (ret.IsError()) {
          return ret;
        }
        emit(String("end"));
      }
    }
  }
  return STATUS_OK;
}

} // namespace

Status ParseArg(const String& arg, Message& addTo, bool caseSensitive)
{
  const String trimmed = arg.Trim();
  const char* eq = std::strchr(trimmed.Cstr(), '=');
  String key;
  String value;
  if (eq != nullptr) {
    const uint32_t at = static_cast<uint32_t>(eq - trimmed.Cstr());
    key = String(trimmed, 0, at).Trim();
    value = String(trimmed, at + 1).Trim();
    if (!caseSensitive) {
      key = key.ToLowerCase();
    }
  } else {
    key = trimmed;
  }
  if (key.IsEmpty()) {
    return STATUS_OK;
  }
  key = Unescaped(key);
  value = Unescaped(value);
  RemoveFieldOfOtherType(addTo, key, TYPE_CODE_STRING);
  return addTo.AddString(key, value);
}

Status ParseArg(const String& arg, Queue<String>& addTo, bool /*caseSensitive*/)
{
  return addTo.AddTail(arg.Trim()) != nullptr ? STATUS_OK : STATUS_FAILED;
}

Status ParseArgs(const String& line, Message& addTo, bool caseSensitive)
{
  TargetOf<Message> t(addTo);
  return ParseLine(line, t, caseSensitive);
}

Status ParseArgs(const String& line, Queue<String>& addTo, bool caseSensitive)
{
  TargetOf<Queue<String>> t(addTo);
  return ParseLine(line, t, caseSensitive);
}

template <class T>
static Status ParseArgv(int argc, char** argv, T& addTo, bool caseSensitive)
{
  for (int i = 0; i < argc; ++i) {
    const Status ret = ParseArg(String(argv[i] != nullptr ? argv[i] : ""), addTo, caseSensitive);
    if (ret.IsError()) {
      return ret;
    }
  }
  return STATUS_OK;
}

Status ParseArgs(int argc, char** argv, Message& addTo, bool caseSensitive)
{
  return ParseArgv(argc, argv, addTo, caseSensitive);
}

Status ParseArgs(int argc, char** argv, Queue<String>& addTo, bool caseSensitive)
{
  return ParseArgv(argc, argv, addTo, caseSensitive);
}

String UnparseArgs(const Message& args)
{
  String ret;
  for (MessageFieldNameIterator it = args.GetFieldNameIterator(TYPE_CODE_STRING); it.HasData(); it.Advance()) {
    const String& name = it.GetFieldName();
    const String escName = EscapeArg(name, " \t\r\n");
    String value;
    for (uint32_t i = 0; args.FindString(name, i, value).IsOK(); ++i) {
      const String one = value.HasChars() ? escName + "=" + EscapeArg(value, " \t\r\n") : escName;
      if (one.HasChars()) {
        if (ret.HasChars()) {
          ret += ' ';
        }
        ret += one;
      }
    }
  }
  return ret;
}

String UnparseArgs(const Queue<String>& args, uint32_t startIndex, uint32_t afterEndIndex)
{
  String ret;
  const uint32_t end = afterEndIndex < args.GetNumItems() ? afterEndIndex : args.GetNumItems();
  for (uint32_t i = startIndex; i < end; ++i) {
    if (ret.HasChars()) {
      ret += ' ';
    }
    ret += EscapeArg(args[i], " ");
  }
  return ret;
}

Status ParseFile(FILE* file, Message& addTo, bool caseSensitive)
{
  FileLines src(file);
  return ParseLinesInto(src, &addTo, nullptr, caseSensitive);
}

Status ParseFile(FILE* file, Queue<String>& addTo, bool caseSensitive)
{
  FileLines src(file);
  return ParseLinesInto(src, nullptr, &addTo, caseSensitive);
}

Status ParseFile(const String& text, Message& addTo, bool caseSensitive)
{
  if (HasOnlyLineBreaks(text)) {
    return STATUS_FAILED;
  }
  TextLines src(text);
  return ParseLinesInto(src, &addTo, nullptr, caseSensitive);
}

Status ParseFile(const String& text, Queue<String>& addTo, bool caseSensitive)
{
  if (HasOnlyLineBreaks(text)) {
    return STATUS_FAILED;
  }
  TextLines src(text);
  return ParseLinesInto(src, nullptr, &addTo, caseSensitive);
}

Status UnparseFile(const Message& readFrom, FILE* file)
{
  return UnparseFileAux(readFrom, file, nullptr, 0);
}

String UnparseFile(const Message& readFrom)
{
  String ret;
  return UnparseFileAux(readFrom, nullptr, &ret, 0).IsOK() ? ret : String();
}

Status ParseConnectArg(const Message& args, const String& fieldName, String& retHost, uint16_t& retPort,
                       bool portRequired, uint32_t fieldIndex)
{
  String value;
  if (args.FindString(fieldName, fieldIndex, value).IsError()) {
    return STATUS_FAILED;
  }
  return ParseConnectArg(value, retHost, retPort, portRequired);
}

Status ParseConnectArg(const String& arg, String& retHost, uint16_t& retPort, bool portRequired)
{
  const Status noPort = portRequired ? STATUS_FAILED : STATUS_OK;
  const char* s = arg.Cstr();
  const char* close = (s[0] == '[') ? std::strchr(s, ']') : nullptr;
  const char* portSearchFrom = nullptr;
  if (close != nullptr) {
    retHost.SetCstr(s + 1, static_cast<uint32_t>(close - s - 1));
    if (close[1] == '\0') {
      return noPort;
    }
    portSearchFrom = close + 1;
  } else {
    if (arg.GetNumInstancesOf(':') != 1) {
      retHost = arg;
      return noPort;
    }
    const char* colon = std::strchr(s, ':');
    retHost.SetCstr(s, static_cast<uint32_t>(colon - s));
    portSearchFrom = colon;
  }
  const char* colon = std::strchr(portSearchFrom, ':');
  if (colon != nullptr && colon[1] >= '0' && colon[1] <= '9') {
    const uint16_t port = static_cast<uint16_t>(std::atoi(colon + 1));
    if (port != 0) {
      retPort = port;
    }
    return STATUS_OK;
  }
  return noPort;
}

Status ParsePortArg(const Message& args, const String& fieldName, uint16_t& retPort, uint32_t fieldIndex)
{
  String value;
  if (args.FindString(fieldName, fieldIndex, value).IsError()) {
    return STATUS_FAILED;
  }
  const uint16_t port = static_cast<uint16_t>(std::atoi(value.Cstr()));
  if (port == 0) {
    return STATUS_FAILED;
  }
  retPort = port;
  return STATUS_OK;
}

bool ParseBool(const String& word, bool defaultValue)
{
  static const char* const trueWords[] = {"on", "enable", "enabled", "true", "t", "y", "yes", "1"};
  static const char* const falseWords[] = {"off", "disable", "disabled", "false", "f", "n", "no", "0"};
  const String w = word.Trim().ToLowerCase();
  for (const char* t : trueWords) {
    if (w == t) {
      return true;
    }
  }
  for (const char* f : falseWords) {
    if (w == f) {
      return false;
    }
  }
  return defaultValue;
}

} // namespace Brawn
