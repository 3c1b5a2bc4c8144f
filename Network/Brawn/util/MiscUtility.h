// Textual key=value arguments read into messages or string queues, and written back: single
// arguments, command lines, quoted lines with comments and argument files whose begin/end
// lines nest sub-messages. Host, port and truth values are read out of parsed arguments.
#pragma once

#include "Network/Brawn/util/BrawnDefs.h"
#include "Network/Brawn/util/Queue.h"
#include "Network/Brawn/util/String.h"

#include <cstdint>
#include <cstdio>

namespace Brawn {

class Message;

// Keys are lower-cased unless caseSensitive; a bare word (no "=") keeps its case and gets an
// empty value. An empty key adds nothing and succeeds.
Status ParseArg(const String& arg, Message& addTo, bool caseSensitive = false);
Status ParseArg(const String& arg, Queue<String>& addTo, bool caseSensitive = false);
Status ParseArgs(const String& line, Message& addTo, bool caseSensitive = false);
Status ParseArgs(const String& line, Queue<String>& addTo, bool caseSensitive = false);
Status ParseArgs(int argc, char** argv, Message& addTo, bool caseSensitive = false);
Status ParseArgs(int argc, char** argv, Queue<String>& addTo, bool caseSensitive = false);
String UnparseArgs(const Message& args);
String UnparseArgs(const Queue<String>& args, uint32_t startIndex = 0, uint32_t afterEndIndex = UNLIMITED);

Status ParseFile(FILE* file, Message& addTo, bool caseSensitive = false);
Status ParseFile(FILE* file, Queue<String>& addTo, bool caseSensitive = false);
Status ParseFile(const String& text, Message& addTo, bool caseSensitive = false);
Status ParseFile(const String& text, Queue<String>& addTo, bool caseSensitive = false);
Status UnparseFile(const Message& readFrom, FILE* file);
String UnparseFile(const Message& readFrom);

// "host", "host:port" or "[v6-host]:port"; a port whose low 16 bits are 0 leaves retPort alone.
Status ParseConnectArg(const Message& args, const String& fieldName, String& retHost, uint16_t& retPort,
                       bool portRequired = false, uint32_t fieldIndex = 0);
Status ParseConnectArg(const String& arg, String& retHost, uint16_t& retPort, bool portRequired = false);
Status ParsePortArg(const Message& args, const String& fieldName, uint16_t& retPort, uint32_t fieldIndex = 0);
bool ParseBool(const String& word, bool defaultValue = false);

} // namespace Brawn
