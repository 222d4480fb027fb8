// The user's documents: their file names, their store (whole files of rich text, and the
// names of documents the user could not see whole), and what a document holds.
#include "workbook/model/Documents.h"

#include "catalogue/Catalogue.h"
#include "platform/documents/RtfReader.h"

#include <QTextDocument>

using namespace platform;

namespace workbook {

namespace {

constexpr int LastSpecFileNumber = catalogue::SpecCount - 1;
constexpr int LastWorksheetNo = catalogue::WorksheetCount - 1;

}  // namespace

QString kindWord(int textKind) {
    switch (textKind) {
    case KindAction: return QStringLiteral("Action");
    case KindComment: return QStringLiteral("Comment");
    case KindPolicy: return QStringLiteral("Policy");
    default: return {};
    }
}

QString specDocumentFile(int textKind, int specFileNumber) {
    const QString word = kindWord(textKind);
    if (word.isEmpty() || specFileNumber < 0 || specFileNumber > LastSpecFileNumber) return {};
    return word + QString::number(specFileNumber) + QStringLiteral(".Fil");
}

QString sampleDocumentFile(int textKind) {
    switch (textKind) {
    case KindAction: return QStringLiteral("SampleAct.Dat");
    case KindComment: return QStringLiteral("SampleCom.Dat");
    case KindPolicy: return QStringLiteral("SamplePol.Dat");
    default: return {};
    }
}

QString worksheetDocumentFile(int worksheetNo) {
    if (worksheetNo < 0 || worksheetNo > LastWorksheetNo) return {};
    return QStringLiteral("Wksht") + QString::number(worksheetNo) + QStringLiteral(".Fil");
}

namespace {

bool sameFile(const QString& a, const QString& b) { return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

bool DocumentStore::wasUnreadable(const QString& name) const { return sameFile(unreadable_, name); }

// A document that reads (or is written) again is no longer one the user could not see.
void DocumentStore::clearUnreadableMark(const QString& name) {
    if (wasUnreadable(name)) unreadable_.clear();
}

DocumentStore::LoadResult DocumentStore::loadShipped(const QString& name) {
    LoadResult result;
    ReadResult read = readWholeFile(name, MaxDocumentBytes);
    result.status = read.status;
    if (read.tooLarge) {
        result.refused = Refusal::TooLarge;
    } else if (read.ok() && !read.bytes.isEmpty() && !read.bytes.startsWith("{\\rtf")) {
        // Shown as text, a file of another kind is garbage, and a save would replace it.
        result.status = ReadStatus::Unreadable;
        result.refused = Refusal::NotRichText;
    }
    if (result.status == ReadStatus::Ok) result.bytes = std::move(read.bytes);
    return result;
}

DocumentStore::LoadResult DocumentStore::load(const QString& name) {
    LoadResult result = loadShipped(name);
    if (result.status == ReadStatus::Unreadable) unreadable_ = name;
    else
        clearUnreadableMark(name);
    if (sameFile(notKeptName_, name)) {
        notKeptName_.clear();
        notKept_ = 0;
    }
    return result;
}

void DocumentStore::noteShown(const QString& name, const RtfReadReport& shown) {
    if (shown.undecodableCodePage) unreadable_ = name;
    if (shown.notKept) {
        notKeptName_ = name;
        notKept_ = shown.notKept;
    }
}

unsigned DocumentStore::notKept(const QString& name) const { return sameFile(notKeptName_, name) ? notKept_ : 0; }

WriteResult DocumentStore::save(const QString& name, const QByteArray& rtf) {
    WriteResult result;
    writeWholeFile(name, rtf, &result.reason, &result.outcome);
    if (!result.inPlace()) return result;
    // The file holds the new text from here on, whether or not the disk made it durable.
    clearUnreadableMark(name);
    if (sameFile(notKeptName_, name)) {
        notKeptName_.clear();
        notKept_ = 0;
    }
    return result;
}

DocumentContent probeDocument(const QString& name) {
    DocumentContent c;
    // The same limits as opening it: a worksheet page never reads a stray huge file.
    const DocumentStore::LoadResult r = DocumentStore::loadShipped(name);
    c.status = r.status;
    if (!r.bytes.isEmpty()) {
        QTextDocument doc;
        readRtfDocument(r.bytes, doc);
        c.holdsText = !doc.toPlainText().trimmed().isEmpty();
    }
    return c;
}

}  // namespace workbook
