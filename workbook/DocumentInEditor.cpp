/*
 * Puts a loaded document into the editor. Only showDocument tells the store what an Ok load could
 * not show.
 */
#include "workbook/DocumentInEditor.h"

#include "platform/widgets/RichTextBox.h"

namespace workbook {

namespace {

ShownDocument show(platform::RichTextBox& editor, const DocumentStore::LoadResult& loaded) {
    ShownDocument shown{loaded.status, loaded.refused};
    if (loaded.status == platform::ReadStatus::Ok) {
        editor.setRtfBytes(loaded.bytes);
        // Read after setRtfBytes, so these values describe these bytes.
        shown.undecodableCodePage = editor.lastRead().undecodableCodePage;
        shown.notKept = editor.lastRead().notKept;
    } else if (!editor.text().isEmpty()) {
        editor.setText(QString());  // the document's place is empty
    }
    return shown;
}

}  // namespace

ShownDocument showDocument(DocumentStore& store, platform::RichTextBox& editor, const QString& name) {
    const ShownDocument shown = show(editor, store.load(name));
    if (shown.status == platform::ReadStatus::Ok) store.noteShown(name, editor.lastRead());
    return shown;
}

ShownDocument showShippedDocument(platform::RichTextBox& editor, const QString& name) {
    return show(editor, DocumentStore::loadShipped(name));
}

}  // namespace workbook
