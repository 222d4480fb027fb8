// The editor's change tracking (which changes of the editor's text count as the user's unsaved
// work) and the tools that have Options menu entries too. The tools themselves are the editor
// panel's (workbook/EditorPanel.cpp).
#include "catalogue/Catalogue.h"
#include "frame/HINFO1.h"
#include "platform/widgets/Dialogs.h"
#include "workbook/WorkArea1.h"

using namespace platform;

void WorkArea1::Rtext3_Change() {
    // The program's own assignment of a text is not the user's change.
    if (TextLoading == ProgramSetsText) {
        TextLoading = 0;
        return;
    }
    // A user document counts; a read-only reference view's changes come from the builders.
    UnsavedChanges = TextKind >= 1 ? 1 : 0;
    // Worksheets and the recovery plan are always the user's own text.
    if (AreaMode == catalogue::PageWorksheets || AreaMode == catalogue::PageRecoveryPlan) UnsavedChanges = 1;
}

void WorkArea1::mOFont_Click() { Editor.SSCommand8_Click(); }

// "&Print", "&Save", "&Font Select", "&Thesaurus" and "Spell &Check" with their Options
// entries, and the Text Location options.
void WorkArea1::EnableEditorTools(bool on) {
    const std::pair<SSCommand*, Menu*> tools[] = {{&SSCommand5, &mOPrint},
                                                  {&SSCommand6, &mOSave},
                                                  {&SSCommand8, &mOFont},
                                                  {&SSCommand9, &mOThes},
                                                  {&SSCommand10, &mOSpell}};
    for (const auto& [button, menu] : tools) {
        button->setEnabled(on);
        menu->setEnabled(on);
    }
    SSFrame4.setEnabled(on);
}
