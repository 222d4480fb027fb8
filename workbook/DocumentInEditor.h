// A document from the store in an editor: the window's half of opening a document. The store
// reads the bytes; the editor shows them and says what it could not show as the file has it.
#pragma once

#include "workbook/model/Documents.h"

namespace platform {
class RichTextBox;
}

namespace workbook {

// What the editor holds of a document.
struct ShownDocument {
    // As the store read it (DocumentStore::LoadResult).
    platform::ReadStatus status = platform::ReadStatus::Missing;
    DocumentStore::Refusal refused = DocumentStore::Refusal::None;
    // The editor holds the document, but its text is in this code page, which cannot be
    // decoded: what it shows is not what the file holds (0: every character was read).
    int undecodableCodePage = 0;
    // What the document holds that the editor left out (platform::RtfNotKept flags): a save
    // from the editor loses it.
    unsigned notKept = 0;
    // Whether the editor must stay read-only: nothing typed there may pass for the file.
    bool keepsEditorLocked() const { return refused != DocumentStore::Refusal::None || undecodableCodePage != 0; }
};

// A user's document into the editor; every way but Ok leaves the editor empty. The store
// learns what the editor could not show (DocumentStore::noteShown).
ShownDocument showDocument(DocumentStore& store, platform::RichTextBox& editor, const QString& name);
// A shipped document (a template) into the editor, with the same checks; nothing is remembered.
ShownDocument showShippedDocument(platform::RichTextBox& editor, const QString& name);

}  // namespace workbook
