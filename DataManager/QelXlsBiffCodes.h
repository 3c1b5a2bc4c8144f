// Record numbers and limits of the BIFF8 workbook stream, shared by the
// workbook's writer and reader (QelXlsBiffWriter.cpp, QelXlsBiffReader.cpp).
#pragma once

#include <QtGlobal>

namespace QelXlsBiff {

constexpr quint16 kBof = 0x0809;
constexpr quint16 kEof = 0x000A;
constexpr quint16 kCodePage = 0x0042;
constexpr quint16 kWindow1 = 0x003D;
constexpr quint16 kFont = 0x0031;
constexpr quint16 kXf = 0x00E0;
constexpr quint16 kStyle = 0x0293;
constexpr quint16 kBoundSheet = 0x0085;
constexpr quint16 kSst = 0x00FC;
constexpr quint16 kContinue = 0x003C;
constexpr quint16 kDimensions = 0x0200;
constexpr quint16 kWindow2 = 0x023E;
constexpr quint16 kLabelSst = 0x00FD;
constexpr quint16 kNumber = 0x0203;
constexpr quint16 kRk = 0x027E;
constexpr quint16 kBlank = 0x0201;
constexpr quint16 kMergedCells = 0x00E5;

constexpr quint16 kVersion = 0x0600;
constexpr quint16 kGlobalsKind = 0x0005;
constexpr quint16 kSheetKind = 0x0010;
constexpr quint16 kUtf16CodePage = 1200;

// The largest record body the format allows.
constexpr int kMaxRecordBody = 8224;
// Merged ranges per MERGEDCELLS record, so that one fits a record body.
constexpr int kMergesPerRecord = 1027;
// Whole numbers kept as such: the compact number's 30-bit range.
constexpr int kRkIntMin = -(1 << 29);
constexpr int kRkIntMax = (1 << 29) - 1;
// The type-and-protection field of a style format (locked, style, no
// parent) and of a cell format (locked, parent 0).
constexpr quint16 kStyleXfType = 0xFFF5;
constexpr quint16 kCellXfType = 0x0001;
constexpr quint16 kXfStyleBit = 0x0004;

} // namespace QelXlsBiff
