/*
 * Reads the program folder's entries once, hidden and system ones included, and gives their
 * lower-case names for case-blind lookups.
 */
#include "platform/base/FolderNames.h"

#include "platform/base/Files.h"

#include <QDir>

namespace platform {

QSet<QString> programFolderNames() {
    QSet<QString> names;
    const QStringList entries = QDir(programFolder())
                                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                               QDir::NoSort);
    // Lower case lets a caller test any spelling with one lookup.
    for (const QString& e : entries) names.insert(e.toLower());
    return names;
}

}  // namespace platform
