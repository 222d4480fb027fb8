// The most each kind of the program's files can hold: one limit per kind, here only. Every
// reader of a file and the backup and restore of the user's files take the same limit, so a
// file the program reads is never one the backup refuses; a larger file is not read at all, and
// the refusal names the file and its limit.
#pragma once

#include <QtGlobal>

namespace platform {

// A rich-text document (the user's documents and the shipped ones). No document of the
// program comes near it.
inline constexpr qint64 MaxDocumentBytes = 10 * 1024 * 1024;
// A file of fixed records: the status store, the display settings, the background colour, the
// worksheet titles, a backup disk's DiskInfo.bk1. The largest, DiskInfo.bk1, holds 176 records
// of 30 bytes; files written by other programs may hold a few more records, never read.
inline constexpr qint64 MaxRecordFileBytes = 8192;
// The to-do list (500 rows of QuotedLine values) and the list of to-do item names.
inline constexpr qint64 MaxToDoListBytes = 2 * 1024 * 1024;
inline constexpr qint64 MaxToDoNameBytes = 256 * 1024;

}  // namespace platform
