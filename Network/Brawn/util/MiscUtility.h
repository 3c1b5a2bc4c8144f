// Small stateless utilities of the support library.
// Textual key=value arguments read into messages or string queues, and written back: single
// arguments, command lines, quoted lines with comments and argument files whose begin/end
// lines nest sub-messages. Host, port and truth values are read out of parsed arguments.
// Text and byte helpers: terminal colour sequences removed, text made into DNS labels and
// paths, a letters-only byte encoding, byte searches, hex texts both ways, message batches.
// File helpers: existence, rename, copy (folders too) and delete, a program's display name,
// and the share of system memory in use.
// Daemon support: detaching into a daemon, a crash handler, and the standard arguments.
#pragma once

#include "Network/Brawn/util/BrawnDefs.h"
#include "Network/Brawn/util/Queue.h"
#include "Network/Brawn/util/RefCount.h"
#include "Network/Brawn/util/String.h"

#include <cstdint>
#include <cstdio>

namespace Brawn {

class ByteBuffer;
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

// ---- Text and bytes ----

// Removes every escape-bracket sequence ("\033[", an optional "=", digits and ";", then the
// command letter unless the text ends first).
void RemoveANSISequences(String& s);
// A DNS label from at most the first 63 characters: ASCII letters, digits and the extra
// allowed characters kept, quotes and brackets dropped, anything else one "-" between kept
// characters, no "-" at either end.
String CleanupDNSLabel(const String& label, const String& optAdditionalAllowedChars = String());
// Each "."-separated label cleaned as above; labels that come out empty are dropped.
String CleanupDNSPath(const String& path, const String& optAdditionalAllowedChars = String());

// Each byte as two letters "A" to "P": low four bits first, then high.
Status NybbleizeData(const uint8_t* bytes, uint32_t numBytes, String& retString);
Status NybbleizeData(const ByteBuffer& buffer, String& retString);
// Fails for an odd length or a letter outside "A" to "P".
Status DenybbleizeData(const String& nybbleizedText, ByteBuffer& retBuffer);
String NybbleizeString(const String& s);
// The decoded bytes up to the first zero byte; empty on failure.
String DenybbleizeString(const String& nybbleizedText);

// The first place where the pattern occurs; an empty pattern matches at the start.
const uint8_t* MemMem(const uint8_t* lookIn, uint32_t numLookInBytes, const uint8_t* lookFor,
                      uint32_t numLookForBytes);

// "01 ab ff": two lower-case digits per byte, single spaces between.
String HexBytesToString(const uint8_t* bytes, uint32_t numBytes);
String HexBytesToString(const ByteBuffer& buffer);
// "(null)" for a null reference.
String HexBytesToString(const ConstRef<ByteBuffer>& buffer);
String HexBytesToString(const Queue<uint8_t>& bytes);
// One byte per blank-separated token: hex digits ("ff", "0x10"), a C escape ("\n") or a
// literal character after "/" ("/A"). Null for null text or when no buffer can be had.
Ref<ByteBuffer> ParseHexBytes(const char* text);

// The what code of a batch and the field that holds its members.
constexpr uint32_t BATCH_MESSAGE_WHAT_CODE = 0x2150633D;  // '!Pc='
constexpr const char* BATCH_MESSAGE_FIELD_NAME = "!SnKy";
// Collects messages into one: the first becomes the batch itself; a second wraps both in a
// batch message; later ones are added to that batch. On failure the batch is unchanged.
Status AssembleBatchMessage(Ref<Message>& batchMsg, const Ref<Message>& newMsg);

// ---- Files ----

// True when the path opens for reading.
bool FileExists(const char* filePath);
Status RenameFile(const char* oldPath, const char* newPath);
// Copies a file; with allowFolders a folder is copied with everything in it into a new
// folder (an existing one, or one inside the source, is refused). A file's copy is written
// beside the target and takes its place only when complete, so a failed copy leaves any
// previous target as it was. Copying a file onto itself changes nothing and succeeds.
Status CopyFile(const char* oldPath, const char* newPath, bool allowFolders = false);
Status DeleteFile(const char* filePath);
// The program's name: argv[0] after its last "/", and before any ".app/" of a bundle.
String GetHumanReadableProgramNameFromArgv0(const char* argv0);
// The fraction (0.0 to 1.0) of the system's memory in use, from /proc/meminfo's total and
// available figures; -1.0 when they cannot be read.
float GetSystemMemoryUsagePercentage();
// The same fraction from a /proc/meminfo text.
float GetMemoryUsageFractionFromMemInfo(const String& memInfoText);

// ---- Daemon support ----

// Acts on the standard keywords of a program's own start-up arguments, in this order:
// "disablestderr" and "disablestdout" (the stream then leads to /dev/null), "daemon[=file]"
// (detach; the caller exits with 0, or with 10 when detaching failed; output to the file,
// else /dev/null), "localhost=address", "debugcrash"/"debugcrashes", "nice[=n]" and "mean[=n]", "catchsignals" and
// "printnetworkinterfaces". Other fields are ignored.
// It forks and exits, writes to a file it is named, closes streams and changes the
// scheduling priority, so the program never hands it its own command line, a project file or
// anything received from a peer. A process built around it calls it once, early, before any
// thread starts, with arguments only its operator gave.
void HandleStandardDaemonArgs(const Message& args);
// Forks twice so that the daemon has no controlling terminal. In the caller
// returningAsParent is set and STATUS_OK answered; the daemon goes on with
// returningAsParent false, in optNewDir when given, with standard input from /dev/null and,
// when optOutputTo is given, standard output and error appended to that file (created with
// mode 0644 when createIfNecessary). Files the daemon creates are not writable by others.
Status SpawnDaemonProcess(bool& returningAsParent, const char* optNewDir = nullptr, const char* optOutputTo = nullptr,
                          bool createIfNecessary = true);
// As above, but the caller exits at once with 0; answers only in the daemon (or on failure).
Status BecomeDaemonProcess(const char* optNewDir = nullptr, const char* optOutputTo = nullptr,
                           bool createIfNecessary = true);
// True only in the process a spawn left running as the daemon.
bool IsDaemonProcess();
// Installed for SIGSEGV, SIGBUS, SIGILL, SIGABRT and SIGFPE by "debugcrash": restores their
// default actions, prints two lines to standard output and aborts.
[[noreturn]] void CrashSignalHandler(int signalNumber);

} // namespace Brawn
