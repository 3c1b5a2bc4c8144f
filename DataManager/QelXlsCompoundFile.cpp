/*
 * Packs a workbook stream into a compound file of 512-byte sectors and takes it out again. Build
 * lays the sectors out in a fixed order (stream, directory, sector table, table of that table's
 * sectors), so every position follows from the counts. ExtractWorkbook assumes no such order: it
 * goes from the header to the sector table, through the directory to the stream's entry, and then
 * along the stream's chain. Neither handles a mini stream: Build pads short streams up to the
 * cut-off, and ExtractWorkbook refuses smaller ones.
 */
#include "DataManager/QelXlsCompoundFile.h"

#include <QVector>
#include <QtEndian>

#include <cstring>

namespace {

// Marks used in place of a sector number. They lie at the very top of the 32-bit range, so a
// reader that compares numbers with the sector count refuses them as sectors.
constexpr quint32 kCfbFreeSector = 0xFFFFFFFFu;
constexpr quint32 kCfbEndOfChain = 0xFFFFFFFEu;
constexpr quint32 kCfbFatSector = 0xFFFFFFFDu;
constexpr quint32 kCfbDifatSector = 0xFFFFFFFCu;
// Same value as the free-sector mark, but used in directory entries, where the numbers name other
// entries.
constexpr quint32 kCfbNoStream = 0xFFFFFFFFu;
constexpr int kCfbEntriesPerSector = QelXlsCompoundFile::kSectorSize / 4;
// The header's list starts at byte 76, and 109 numbers of 4 bytes fill it up to byte 512.
constexpr int kCfbHeaderDifatEntries = 109;
constexpr int kCfbDirEntrySize = 128;
const unsigned char kCfbSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// Overwrites bytes in place and does not grow the array, so at + 2 must lie within it; CfbPut32
// likewise needs four bytes.
void CfbPut16(QByteArray &bytes, int at, quint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void CfbPut32(QByteArray &bytes, int at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

quint16 CfbGet16(const QByteArray &bytes, qint64 at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 CfbGet32(const QByteArray &bytes, qint64 at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// One directory entry: name (UTF-16, with its terminator counted in bytes),
// kind (5 root, 2 stream), black, no siblings.
void CfbDirEntry(QByteArray &sector, int at, const QString &name, quint8 kind, quint32 child, quint32 start,
                 quint32 size)
{
    // The terminator and the fields not set here stay as they are, so the caller must pass a
    // zeroed sector. The name field is 64 bytes, room for 31 characters and the terminator;
    // "Workbook" is recorded as 18 bytes.
    for (int i = 0; i < name.size(); ++i)
        CfbPut16(sector, at + 2 * i, name.at(i).unicode());
    CfbPut16(sector, at + 64, quint16((name.size() + 1) * 2));
    sector[at + 66] = char(kind);
    sector[at + 67] = 1; // black
    CfbPut32(sector, at + 68, kCfbNoStream);
    CfbPut32(sector, at + 72, kCfbNoStream);
    CfbPut32(sector, at + 76, child);
    CfbPut32(sector, at + 116, start);
    CfbPut32(sector, at + 120, size);
}

} // namespace

// Returns the complete file, a whole number of sectors long with the header as the first.
QByteArray QelXlsCompoundFile::Build(const QByteArray &workbookStream)
{
    QByteArray stream = workbookStream;
    // A stream below the cut-off would belong in the mini stream, so zeros bring it up to size.
    // The padded size is the one recorded, and ExtractWorkbook hands the zeros back too; the
    // workbook reader finds sheets by offset and stops at their EOF records, so it does not reach
    // them.
    if (stream.size() < kMiniStreamCutoff)
        stream.append(QByteArray(kMiniStreamCutoff - stream.size(), '\0'));
    const int dataSectors = (stream.size() + kSectorSize - 1) / kSectorSize;
    // FAT and DIFAT sectors need FAT entries of their own: grow both until
    // they cover everything.
    int fatSectors = 1;
    int difatSectors = 0;
    // Repeats until the counts no longer change. With 126 data sectors the total is 128 and one
    // FAT sector covers it; with 127 it is 129, which calls for a second FAT sector, and the new
    // total of 130 still fits two.
    for (;;) {
        const int total = dataSectors + 1 + fatSectors + difatSectors;
        const int needFat = (total + kCfbEntriesPerSector - 1) / kCfbEntriesPerSector;
        // The header lists 109 FAT sectors and each DIFAT sector 127 more, rounded up: 110 to 236
        // FAT sectors need one DIFAT sector, 237 need two.
        const int needDifat = needFat > kCfbHeaderDifatEntries
                                  ? (needFat - kCfbHeaderDifatEntries + kCfbEntriesPerSector - 2)
                                        / (kCfbEntriesPerSector - 1)
                                  : 0;
        if (needFat == fatSectors && needDifat == difatSectors)
            break;
        fatSectors = needFat;
        difatSectors = needDifat;
    }
    // The stream takes the sectors from 0 on, then come one directory sector, the FAT sectors and
    // the DIFAT sectors, each group without gaps.
    const quint32 dirSector = quint32(dataSectors);
    const quint32 firstFat = dirSector + 1;
    const quint32 firstDifat = firstFat + quint32(fatSectors);
    const int totalSectors = dataSectors + 1 + fatSectors + difatSectors;

    QByteArray file(kSectorSize * (1 + totalSectors), '\0');
    // Header.
    std::memcpy(file.data(), kCfbSignature, 8);
    // Minor and major version, byte-order mark, and the sector sizes as powers of two: 9 for 512
    // bytes, 6 for 64-byte mini sectors. ExtractWorkbook insists on the same values, the minor
    // version aside.
    CfbPut16(file, 24, 0x003E);
    CfbPut16(file, 26, 0x0003);
    CfbPut16(file, 28, 0xFFFE);
    CfbPut16(file, 30, 9);
    CfbPut16(file, 32, 6);
    CfbPut32(file, 44, quint32(fatSectors));
    CfbPut32(file, 48, dirSector);
    CfbPut32(file, 56, quint32(kMiniStreamCutoff));
    // No mini sector table: its chain is empty and its count 0.
    CfbPut32(file, 60, kCfbEndOfChain);
    CfbPut32(file, 64, 0);
    CfbPut32(file, 68, difatSectors ? firstDifat : kCfbEndOfChain);
    CfbPut32(file, 72, quint32(difatSectors));
    for (int i = 0; i < kCfbHeaderDifatEntries; ++i)
        CfbPut32(file, 76 + 4 * i, i < fatSectors ? firstFat + quint32(i) : kCfbFreeSector);

    // Sector 0 comes after the header, so sector n starts at byte 512 * (n + 1).
    auto sectorOffset = [](quint32 sector) { return kSectorSize * (1 + int(sector)); };
    // The stream.
    std::memcpy(file.data() + sectorOffset(0), stream.constData(), size_t(stream.size()));
    // The directory: root, the stream, two empty entries.
    QByteArray dir(kSectorSize, '\0');
    // The root's child is entry 1, the stream written next. Its own start is an empty chain,
    // because there is no mini stream.
    CfbDirEntry(dir, 0, QStringLiteral("Root Entry"), 5, 1, kCfbEndOfChain, 0);
    CfbDirEntry(dir, kCfbDirEntrySize, QStringLiteral("Workbook"), 2, kCfbNoStream, 0, quint32(stream.size()));
    // Unused entries need the no-stream mark in their links, as a zero there would name entry 0,
    // the root.
    for (int e = 2; e < 4; ++e) {
        CfbPut32(dir, e * kCfbDirEntrySize + 68, kCfbNoStream);
        CfbPut32(dir, e * kCfbDirEntrySize + 72, kCfbNoStream);
        CfbPut32(dir, e * kCfbDirEntrySize + 76, kCfbNoStream);
    }
    std::memcpy(file.data() + sectorOffset(dirSector), dir.constData(), kSectorSize);
    // The FAT: the stream's chain, the directory's end, FAT and DIFAT
    // sectors marked as such, the rest free.
    QVector<quint32> fat(fatSectors * kCfbEntriesPerSector, kCfbFreeSector);
    // Each sector points to the next and the last ends the chain: 8 sectors give 1, 2, 3, 4, 5, 6,
    // 7 and the end mark.
    for (int s = 0; s < dataSectors; ++s)
        fat[s] = s + 1 < dataSectors ? quint32(s + 1) : kCfbEndOfChain;
    fat[int(dirSector)] = kCfbEndOfChain;
    for (int f = 0; f < fatSectors; ++f)
        fat[int(firstFat) + f] = kCfbFatSector;
    for (int d = 0; d < difatSectors; ++d)
        fat[int(firstDifat) + d] = kCfbDifatSector;
    // The FAT sectors lie side by side, so the table is written in one run from the first of them.
    for (int i = 0; i < fat.size(); ++i)
        CfbPut32(file, sectorOffset(firstFat) + 4 * i, fat[i]);
    // DIFAT sectors: the FAT sectors past the header's 109, 127 a sector,
    // each sector ending in the next one's number.
    for (int d = 0; d < difatSectors; ++d) {
        const int base = sectorOffset(firstDifat + quint32(d));
        for (int k = 0; k < kCfbEntriesPerSector - 1; ++k) {
            // Position in the list of all FAT sectors: the first DIFAT sector starts with number
            // 109, the second with 236. Slots past the last FAT sector are marked free.
            const int fatIndex = kCfbHeaderDifatEntries + d * (kCfbEntriesPerSector - 1) + k;
            CfbPut32(file, base + 4 * k, fatIndex < fatSectors ? firstFat + quint32(fatIndex) : kCfbFreeSector);
        }
        CfbPut32(file, base + 4 * (kCfbEntriesPerSector - 1),
                 d + 1 < difatSectors ? firstDifat + quint32(d + 1) : kCfbEndOfChain);
    }
    return file;
}

// Sets stream only on success; fault may be null. Numbers read from the file are compared with its
// size before they serve as positions.
bool QelXlsCompoundFile::ExtractWorkbook(const QByteArray &file, QByteArray *stream, QString *fault)
{
    auto fail = [fault](const QString &text) {
        if (fault)
            *fault = text;
        return false;
    };
    // The size is tested first, so the signature and all header fields read below are there.
    if (file.size() < kSectorSize || std::memcmp(file.constData(), kCfbSignature, 8) != 0)
        return fail(QStringLiteral("not a compound file (no signature)"));
    // With whole sectors only, a sector number below the count is enough to know that all 512
    // bytes of it are present.
    if (file.size() % kSectorSize != 0)
        return fail(QStringLiteral("the file is cut short (%1 bytes is no whole number of sectors)").arg(file.size()));
    if (CfbGet16(file, 26) != 3 || CfbGet16(file, 28) != 0xFFFE || CfbGet16(file, 30) != 9 || CfbGet16(file, 32) != 6)
        return fail(QStringLiteral("a compound-file version or sector size this reader does not take"));
    if (CfbGet32(file, 56) != quint32(kMiniStreamCutoff))
        return fail(QStringLiteral("a mini-stream cut-off other than 4096"));
    const qint64 sectorCount = file.size() / kSectorSize - 1;
    const quint32 fatCount = CfbGet32(file, 44);
    const quint32 difatCount = CfbGet32(file, 72);
    // Bounds both counts before they size a list or a loop. A file of just a header has no sectors
    // and fails here as well.
    if (fatCount == 0 || qint64(fatCount) > sectorCount || qint64(difatCount) > sectorCount)
        return fail(QStringLiteral("a sector-table size the file cannot hold"));
    auto sectorAt = [](quint32 sector) { return qint64(kSectorSize) * (1 + qint64(sector)); };

    // The FAT sectors' numbers: the header's 109, then the DIFAT chain.
    QVector<quint32> fatSectorList;
    for (int i = 0; i < kCfbHeaderDifatEntries && quint32(fatSectorList.size()) < fatCount; ++i)
        fatSectorList.append(CfbGet32(file, 76 + 4 * i));
    quint32 difat = CfbGet32(file, 68);
    // Runs for the number of sectors the header gives and not until an end mark, so a chain
    // leading back to itself still ends.
    for (quint32 d = 0; d < difatCount; ++d) {
        if (qint64(difat) >= sectorCount)
            return fail(QStringLiteral("a DIFAT sector number outside the file"));
        const qint64 base = sectorAt(difat);
        for (int k = 0; k < kCfbEntriesPerSector - 1 && quint32(fatSectorList.size()) < fatCount; ++k)
            fatSectorList.append(CfbGet32(file, base + 4 * k));
        difat = CfbGet32(file, base + 4 * (kCfbEntriesPerSector - 1));
    }
    if (quint32(fatSectorList.size()) != fatCount)
        return fail(QStringLiteral("fewer sector-table sectors than the header counts"));
    // The joined table: entry n holds the number of the sector that follows n in its chain, or a
    // mark.
    QVector<quint32> fat;
    fat.reserve(int(fatCount) * kCfbEntriesPerSector);
    for (quint32 sector : fatSectorList) {
        if (qint64(sector) >= sectorCount)
            return fail(QStringLiteral("a sector-table sector number outside the file"));
        const qint64 base = sectorAt(sector);
        for (int k = 0; k < kCfbEntriesPerSector; ++k)
            fat.append(CfbGet32(file, base + 4 * k));
    }
    // The table must list its own sectors under the FAT mark. The size is compared first, since
    // the table may have fewer entries than the file has sectors.
    for (quint32 sector : fatSectorList)
        if (qint64(sector) >= fat.size() || fat[int(sector)] != kCfbFatSector)
            return fail(QStringLiteral("a sector-table sector not marked as one"));

    // A chain from start: every sector inside the file, no sector twice.
    auto chain = [&](quint32 start, QVector<quint32> *out) {
        // One flag per sector stops a chain that returns to itself. A free mark or any other mark
        // but the end is above the sector count and also breaks the chain.
        QVector<bool> seen(int(sectorCount), false);
        quint32 s = start;
        while (s != kCfbEndOfChain) {
            if (qint64(s) >= sectorCount || s >= quint32(fat.size()) || seen[int(s)])
                return false;
            seen[int(s)] = true;
            out->append(s);
            s = fat[int(s)];
        }
        return true;
    };
    QVector<quint32> dirChain;
    if (!chain(CfbGet32(file, 48), &dirChain) || dirChain.isEmpty())
        return fail(QStringLiteral("a broken directory chain"));
    // The stream entry, looked for among all entries.
    qint64 streamStart = -1;
    qint64 streamSize = -1;
    const QString wanted = QStringLiteral("Workbook");
    // Goes through the entries in the order they are stored, four to a sector, without using their
    // links, so the shape of the directory tree does not matter.
    for (quint32 sector : dirChain) {
        const qint64 base = sectorAt(sector);
        for (int e = 0; e < kSectorSize / kCfbDirEntrySize; ++e) {
            const qint64 at = base + e * kCfbDirEntrySize;
            const quint8 kind = quint8(file.at(int(at + 66)));
            const int nameBytes = CfbGet16(file, at + 64);
            // The kind and the name's byte count, 18 here, are compared before the name itself, so
            // only a name of the right length is put together.
            if (kind != 2 || nameBytes != (wanted.size() + 1) * 2)
                continue;
            QString name;
            for (int i = 0; i < wanted.size(); ++i)
                name.append(QChar(CfbGet16(file, at + 2 * i)));
            if (name != wanted)
                continue;
            streamStart = CfbGet32(file, at + 116);
            streamSize = CfbGet32(file, at + 120);
        }
    }
    // Start and size are held in 64 bits, so -1 cannot be mistaken for a 32-bit value from the
    // file.
    if (streamStart < 0)
        return fail(QStringLiteral("no \"Workbook\" stream"));
    if (streamSize < kMiniStreamCutoff)
        return fail(QStringLiteral("a workbook stream kept in the mini stream, which this reader does not take"));
    QVector<quint32> streamChain;
    if (!chain(quint32(streamStart), &streamChain))
        return fail(QStringLiteral("a broken workbook-stream chain"));
    // A chain longer than the size needs is accepted; the loop below leaves the surplus out.
    if (qint64(streamChain.size()) * kSectorSize < streamSize)
        return fail(QStringLiteral("a workbook stream shorter than its recorded size"));
    QByteArray out;
    out.reserve(int(streamSize));
    for (quint32 s : streamChain) {
        // The last sector is cut to the recorded size: 5000 bytes take nine full sectors, 4608
        // bytes, and 392 bytes of the tenth.
        const qint64 want = qMin<qint64>(kSectorSize, streamSize - out.size());
        if (want <= 0)
            break;
        out.append(file.constData() + sectorAt(s), int(want));
    }
    *stream = out;
    return true;
}
