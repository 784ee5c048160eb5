#pragma once
// The compound file format's numbers, shared by its reader (CompoundFile.cpp) and its writer
// (CompoundFileWriter.cpp): little-endian throughout; sectors of 512 bytes (version 3) or 4096
// (version 4) after a header, chained by a sector table (FAT) whose own sectors the header and
// DIFAT sectors list; small streams in 64-byte sectors of the root's mini stream.
#include <QtEndian>

#include <array>

namespace neumora::compound {

constexpr std::array<unsigned char, 8> kSignature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// Sector numbers with a meaning of their own, and the directory's "no entry".
constexpr quint32 kMaxRegularSector = 0xFFFFFFFA;
constexpr quint32 kDifatSector = 0xFFFFFFFC;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFreeSector = 0xFFFFFFFF;
constexpr quint32 kNoEntry = 0xFFFFFFFF;

constexpr int kHeaderFatSlots = 109;   // FAT sector numbers held by the header itself
constexpr int kEntrySize = 128;
constexpr int kMiniSectorSize = 64;
constexpr quint32 kMiniStreamCutoff = 4096;   // smaller streams live in the mini stream

enum EntryType : quint8 { kEmpty = 0, kStorage = 1, kStream = 2, kRoot = 5 };

inline quint16 U16(const char* p) { return qFromLittleEndian<quint16>(p); }
inline quint32 U32(const char* p) { return qFromLittleEndian<quint32>(p); }
inline quint64 U64(const char* p) { return qFromLittleEndian<quint64>(p); }

} // namespace neumora::compound
