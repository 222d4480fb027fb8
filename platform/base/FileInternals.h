// What the file layer's own files share: the steps of a read or a write and the program
// folder's link rule. Nothing outside platform/base/ includes it.
#pragma once

#include "platform/base/FileFaults.h"

#include <QString>

#include <sys/types.h>

namespace platform {

// Asks the test hook, if any, before a step; the error number the step is to fail with, or 0.
int faultBefore(FileStep step, const QString& file, qint64* bytes = nullptr);
QString errorText(int error);
// Makes the file's bytes (or a folder's entries) durable; 0 or the error number.
int syncFd(int fd, bool folder);
int syncFolder(const QString& folder, const QString& file);
// Writes all of `size` bytes at the current position (pos < 0) or at `pos`; 0 or the error.
int writeAll(int fd, const char* data, qint64 size, off_t pos, const QString& file);

// The program folder with every link followed.
QString canonicalProgramFolder();
// Where a file may be opened, after the symbolic-link rule (ProgramFolder.cpp).
enum class Target { Existing, Missing, Refused };
Target safeTarget(const QString& path, QString* target, bool* regular = nullptr, QString* why = nullptr);
// Whether the folder a path inside the program folder lies in stays inside it.
bool parentStaysInside(const QString& path);

// Sets *why (when given) and returns false.
bool failWith(QString* why, const QString& reason);
// The reason given when a folder is a link that leads out of the program folder.
const QString& outsideReason();

}  // namespace platform
