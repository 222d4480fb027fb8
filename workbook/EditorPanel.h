// The editor panel SSPanel1 of the Action Area's entry, worksheet and plan pages: the entry's
// labels Label5-Label7, the status box Combo1 under its label Label9, the editor Rtext3, the
// option frames "Actions" (SSFrame3), "References" (SSFrame2) and "Text Location" (SSFrame4
// with SSOption8), and the tool buttons. The part builds and places its controls and handles
// the editor's own tools: the Text Location options, Font Select, the Thesaurus and the Tab
// key. What reaches the user's documents, the statuses or the other pages (the option frames,
// the status box, Insert Template, Print, Save, Spell Check, Exit and the change tracking) is
// the hub's: it wires those handlers and keeps reference members with the controls' names.
#pragma once

#include "platform/widgets/Controls.h"
#include "platform/widgets/RichTextBox.h"
#include "platform/widgets/Spelling.h"

#include <vector>

class EditorPanel {
public:
    // Creates the panel and its controls in the window, hidden.
    explicit EditorPanel(platform::Form& form);

    // The editor stands in one of three places: on the worksheet page and on the recovery-plan
    // page it takes the panel's height, on every other page it stands under the entry's
    // labels. Makes page's place the one in force; true when the editor moves to another place
    // (the window is then arranged anew).
    bool PlaceFor(int page);
    // Places the panel at (left, top), width by height twips, and its controls in the place
    // in force: the labels along its top, the editor, and the tool column of the status box,
    // the option frames and the tool buttons.
    void Arrange(int left, int top, int width, int height);
    // The entry's labels, the status box and the Actions and References frames, which the
    // worksheet and recovery-plan pages do without.
    void ShowEntryParts(bool on);

    // ---- the editor's own tools ----------------------------------------------------------------
    // "Left", "Center", "Right": the alignment of the selected paragraphs.
    void SSOption8_Click(int index);
    // A click in the editor shows the alignment of the paragraph it lands in.
    void Rtext3_Click();
    // "&Font Select": the font of the selection, or of the editor when nothing is selected.
    void SSCommand8_Click();
    // "&Thesaurus": a meaning for the selected word.
    void SSCommand9_Click();
    // While the editor has the focus no other control takes Tab, so Tab types a tab character
    // in the document instead of moving on; the controls get their Tab stops back when it
    // leaves.
    void Rtext3_GotFocus();
    void Rtext3_LostFocus();
    void Rtext3_KeyDown(int& keyCode, int shift);

    // =========================================================================================
    // Controls, by their names in the window
    // =========================================================================================
    platform::SSPanel SSPanel1;
    // The entry's standard, section and specification; the status box's label.
    platform::Label Label5, Label6, Label7, Label9;
    platform::ComboBox Combo1;
    platform::RichTextBox Rtext3;
    platform::SSFrame SSFrame3;  // "Actions"
    platform::SSOption SSOption3, SSOption4, SSOption5;
    platform::SSFrame SSFrame2;  // "References"
    platform::SSOption SSOption6, SSOption2, SSOption7;
    platform::SSFrame SSFrame4;  // "Text Location"
    platform::ControlArray<platform::SSOption> SSOption8{QStringLiteral("SSOption8")};
    // Insert Template / New Worksheet, Print, Save, Exit, Font Select, Thesaurus, Spell Check,
    // Compliance Status.
    platform::SSCommand SSCommand2, SSCommand5, SSCommand6, SSCommand7, SSCommand8, SSCommand9, SSCommand10,
        SSCommand22;

    platform::Thesaurus VSThesaurus1;

private:
    platform::Form& form_;
    // The page whose place of the editor is in force.
    int page_ = 0;
    // The selection length kept while Font Select shows its dialog (the start is in LoopIndex).
    int fontSelectLength_ = 0;
    // The controls whose Tab stop the editor holds while it has the focus.
    std::vector<platform::Control*> tabStopsLent_;
};
