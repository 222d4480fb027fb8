// The user's own documents: their file names, and the store that loads and saves them.
//
// Every document is one whole RTF file in the program folder, nothing else in it:
//   Action<n>.Fil, Comment<n>.Fil, Policy<n>.Fil   n = SpecFileNumber 0..46
//   Wksht<n>.Fil                                    n = WorksheetNo 0..20
//   DRPln1.Fil                                      the disaster recovery plan
// n is written as plain decimal digits (Action0.Fil, Policy46.Fil), with the letters exactly
// as shown; other programs and older backups find the files by these names.
#pragma once

#include "platform/base/FileLimits.h"
#include "platform/base/Files.h"

#include <QByteArray>
#include <QString>

namespace platform {
struct RtfReadReport;
}

namespace workbook {

// TextKind: which document the editor holds.
enum TextKinds : int {
    KindReferenceView = 0,  // a read-only reference text, or no document
    KindAction = 3,         // "Action Taken"
    KindComment = 4,        // "Comments/Notes"
    KindPolicy = 5,         // "Policies && Procedures/Plan"
};

inline const QString RecoveryPlanFile = QStringLiteral("DRPln1.Fil");

// "Action", "Comment" or "Policy" for TextKind 3, 4, 5; empty for any other kind.
QString kindWord(int textKind);
// The document of a kind for SpecFileNumber 0..46 ("Action0.Fil"); empty when either is out
// of range.
QString specDocumentFile(int textKind, int specFileNumber);
// The shipped read-only sample of a kind: "SampleAct.Dat", "SampleCom.Dat", "SamplePol.Dat".
QString sampleDocumentFile(int textKind);
// "Wksht0.Fil" .. "Wksht20.Fil"; empty outside 0..20.
QString worksheetDocumentFile(int worksheetNo);

// What a document holds, read without any editor: whether it exists and could be read, and
// whether its text holds more than blanks. An existing empty file reads Ok without text; one
// that DocumentStore refuses (not RTF, too large) reads Unreadable without text.
struct DocumentContent {
    platform::ReadStatus status = platform::ReadStatus::Missing;
    bool holdsText = false;
};
DocumentContent probeDocument(const QString& name);

// The store of the user's documents: reads a whole document's bytes and writes a whole
// document's rich text, reporting what happened and why; it shows no message and knows no
// editor (the window puts the bytes in its editor and hands the editor's rich text back). It
// keeps the name of a document that exists but could not be read or shown when it was opened,
// so that the window can ask before a save replaces what the user never saw.
class DocumentStore {
public:
    // No document of this program comes near this size; a larger file is not read at all, so
    // that a stray big file never holds the program up or fills its memory.
    static constexpr qint64 MaxDocumentBytes = platform::MaxDocumentBytes;

    // Why a file that exists was not read as a document.
    enum class Refusal {
        None,
        NotRichText,  // it does not begin with "{\rtf": not a rich-text document
        TooLarge,     // larger than MaxDocumentBytes
    };
    struct LoadResult {
        // Ok: bytes holds the document (an empty file reads as an empty document). Missing: no
        // such file. Unreadable: the file exists but was not read, or was refused.
        platform::ReadStatus status = platform::ReadStatus::Missing;
        Refusal refused = Refusal::None;
        QByteArray bytes;  // empty unless Ok
    };
    // A user's document. One that exists but could not be read, or was refused, is remembered
    // until it is read or saved. Missing needs no care: the first save creates the file.
    LoadResult load(const QString& name);
    // A shipped document (a template), with the same checks; nothing is remembered, since the
    // program never writes it.
    static LoadResult loadShipped(const QString& name);
    // What an editor made of the document load(name) gave it. A code page it cannot decode
    // shows characters that are not what the file holds: the document is remembered like an
    // unreadable one. What it left out (platform::RtfNotKept flags) is remembered until the
    // document is read again or saved.
    void noteShown(const QString& name, const platform::RtfReadReport& shown);

    // Writes a whole document's rich text atomically (a crash or a full disk leaves the old
    // file as it was). Failed: nothing was replaced; NotDurable: the file holds the new text,
    // but it may not survive a power loss.
    platform::WriteResult save(const QString& name, const QByteArray& rtf);

    // Whether name (any letter case) could not be read when it was last opened.
    bool wasUnreadable(const QString& name) const;
    const QString& unreadable() const { return unreadable_; }
    // What name (any letter case) held when it was last opened that the editor left out, until
    // it is read again without it or saved (platform::RtfNotKept flags; 0: nothing).
    unsigned notKept(const QString& name) const;

private:
    void clearUnreadableMark(const QString& name);
    QString unreadable_;
    QString notKeptName_;
    unsigned notKept_ = 0;
};

}  // namespace workbook
