// The program folder: where it is, names resolved in it whatever their letter case, and the
// symbolic-link rule that keeps every open, rename and removal inside it.
#include "platform/base/Files.h"

#include "platform/base/FileFaults.h"
#include "platform/base/FileInternals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <ftw.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace platform {
// ---- The program folder -------------------------------------------------------------------

namespace {

QString& folderOverride() {
    static QString folder;
    return folder;
}

bool isUnder(const QString& path, const QString& folder) {
    if (folder.isEmpty()) return false;
    if (folder == QLatin1String("/")) return path.startsWith(QLatin1Char('/'));
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

}  // namespace

QString canonicalProgramFolder() {
    const QString folder = QDir::cleanPath(QDir(programFolder()).absolutePath());
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? folder : canonical;
}

namespace {

QString canonicalOf(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    char* resolved = ::realpath(encoded.constData(), nullptr);
    if (!resolved) return {};
    QString result = QFile::decodeName(resolved);
    std::free(resolved);
    return result;
}

// The entry of `dir` whose name equals `name` apart from letter case; the exact spelling
// wins, then the first in name order so the choice never depends on the directory's order.
QString matchEntry(const QString& dir, const QString& name) {
    struct stat st;
    if (::lstat(QFile::encodeName(dir + QLatin1Char('/') + name).constData(), &st) == 0) return name;
    const QStringList entries = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                        QDir::NoDotAndDotDot,
                                                    QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
    }
    return {};
}

}  // namespace

// Where a file may be opened, after the symbolic-link rule: a name inside the program folder
// must stay inside it once every link is followed, and a link anywhere must point into the
// program folder. `path` is the resolved name; *target receives the path to open.
Target safeTarget(const QString& path, QString* target, bool* regular, QString* why) {
    auto refuse = [why](const QString& reason) {
        if (why) *why = reason;
        return Target::Refused;
    };
    const QString outside = QStringLiteral("The file is a link that leads out of the program folder");
    const QString cleaned = QDir::cleanPath(path);
    const QString folder = canonicalProgramFolder();
    const bool insideByName = isUnder(cleaned, QDir::cleanPath(QDir(programFolder()).absolutePath())) ||
                              isUnder(cleaned, folder);
    struct stat st;
    const QByteArray encoded = QFile::encodeName(cleaned);
    if (::lstat(encoded.constData(), &st) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) return refuse(QString::fromLocal8Bit(std::strerror(errno)));
        if (insideByName) {
            const QString parent = canonicalOf(QFileInfo(cleaned).absolutePath());
            if (!parent.isEmpty() && !isUnder(parent, folder)) return refuse(outside);
        }
        *target = cleaned;
        return Target::Missing;
    }
    QString open = cleaned;
    if (S_ISLNK(st.st_mode) || insideByName) {
        open = canonicalOf(cleaned);
        if (open.isEmpty() || !isUnder(open, folder)) return refuse(outside);
        if (::stat(QFile::encodeName(open).constData(), &st) != 0)
            return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (regular) *regular = S_ISREG(st.st_mode);
    *target = open;
    return Target::Existing;
}

// A path inside the program folder by its name is acted on only while the folder it lies in is
// inside the program folder too once every link is followed: a folder of the program's replaced
// by a link never takes a file, a rename or a removal elsewhere. Paths outside (a backup medium)
// are the user's choice and pass.
bool parentStaysInside(const QString& path) {
    const QString cleaned = QDir::cleanPath(path);
    const QString folder = canonicalProgramFolder();
    const bool insideByName = isUnder(cleaned, QDir::cleanPath(QDir(programFolder()).absolutePath())) ||
                              isUnder(cleaned, folder);
    if (!insideByName) return true;
    const QString parent = canonicalOf(QFileInfo(cleaned).absolutePath());
    return !parent.isEmpty() && isUnder(parent, folder);
}

void setProgramFolder(const QString& path) {
    folderOverride() = path.isEmpty() ? QString() : QDir::cleanPath(QDir(path).absolutePath());
}

QString programFolder() {
    if (!folderOverride().isEmpty()) return folderOverride();
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

bool makeProgramFolderCurrent() { return QDir::setCurrent(programFolder()); }

QString resolvePath(const QString& name) {
    if (name.isEmpty()) return {};
    const QString full = QDir::cleanPath(QDir::isAbsolutePath(name) ? name : programFolder() + QLatin1Char('/') + name);
    const QStringList parts = full.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current;
    bool searching = true;
    for (const QString& part : parts) {
        const QString dir = current.isEmpty() ? QStringLiteral("/") : current;
        QString entry = part;
        if (searching) {
            const QString found = matchEntry(dir, part);
            if (found.isEmpty()) searching = false;  // nothing below a missing folder can exist
            else
                entry = found;
        }
        current += QLatin1Char('/') + entry;
    }
    return current.isEmpty() ? QStringLiteral("/") : current;
}

bool fileExists(const QString& name) {
    const QString path = resolvePath(name);
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool removeFile(const QString& name) {
    const QString path = resolvePath(name);
    if (path.isEmpty()) return false;
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return errno == ENOENT;
    if (S_ISDIR(st.st_mode) || !parentStaysInside(path)) return false;
    if (faultBefore(FileStep::Remove, path) != 0) return false;
    return ::unlink(QFile::encodeName(path).constData()) == 0;
}

}  // namespace platform
