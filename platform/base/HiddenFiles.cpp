// The hidden or normal state of the content documents.
#include "platform/base/Files.h"

#include "platform/base/FileFaults.h"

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
// ---- Hidden/normal state of content documents ------------------------------------------------

namespace {

// The list holds a name per line for the content documents and whatever a file manager put
// there; far less than this.
constexpr qint64 MaxHiddenListBytes = 1024 * 1024;

QStringList readHiddenList(const QString& listPath, bool* readable = nullptr) {
    QStringList names;
    const ReadResult read = readWholeFile(listPath, MaxHiddenListBytes);
    if (readable) *readable = read.status != ReadStatus::Unreadable;
    if (!read.ok()) return names;
    for (QByteArray line : read.bytes.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        names.append(QString::fromUtf8(line));
    }
    while (!names.isEmpty() && names.last().isEmpty()) names.removeLast();
    return names;
}

}  // namespace

int setFilesHidden(const QStringList& names, bool hidden) {
    // Grouped by folder so that each folder's list is read and rewritten once.
    QStringList folders;
    QList<QStringList> spellings;
    int done = 0;
    for (const QString& name : names) {
        const QString path = resolvePath(name);
        if (path.isEmpty()) continue;
        const QFileInfo info(path);
        if (!info.exists() || info.isDir()) continue;
        const QString folder = info.absolutePath();
        qsizetype at = folders.indexOf(folder);
        if (at < 0) {
            folders.append(folder);
            spellings.append(QStringList());
            at = folders.size() - 1;
        }
        spellings[at].append(info.fileName());
    }
    for (qsizetype f = 0; f < folders.size(); ++f) {
        const QString listPath = folders.at(f) + QStringLiteral("/.hidden");
        const QStringList& mine = spellings.at(f);
        auto isMine = [&mine](const QString& entry) {
            for (const QString& spelling : mine) {
                if (entry.compare(spelling, Qt::CaseInsensitive) == 0) return true;
            }
            return false;
        };
        bool readable = true;
        const QStringList before = readHiddenList(listPath, &readable);
        if (!readable) continue;  // a list that cannot be read (too large, not a file) is left as it is
        QStringList after;
        for (const QString& entry : before) {
            if (!isMine(entry)) after.append(entry);
            else if (hidden && mine.contains(entry) && !after.contains(entry))
                after.append(entry);  // already listed: keeps its place
            // Other spellings of the same names are dropped: they no longer name a file.
        }
        if (hidden) {
            for (const QString& spelling : mine) {
                if (!after.contains(spelling)) after.append(spelling);
            }
        }
        if (after != before) {
            QByteArray bytes;
            for (const QString& entry : after) bytes += entry.toUtf8() + '\n';
            if (!writeWholeFile(listPath, bytes)) continue;
        }
        done += int(mine.size());
    }
    return done;
}

bool setFileHidden(const QString& name, bool hidden) { return setFilesHidden(QStringList{name}, hidden) == 1; }

bool isFileHidden(const QString& name) {
    const QString path = resolvePath(name);
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    if (!info.exists()) return false;
    const QStringList list = readHiddenList(info.absolutePath() + QStringLiteral("/.hidden"));
    for (const QString& entry : list) {
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

}  // namespace platform
