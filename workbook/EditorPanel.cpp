#include "workbook/EditorPanel.h"

#include "catalogue/Catalogue.h"
#include "frame/HINFO1.h"
#include "platform/widgets/CaptionFit.h"
#include "platform/widgets/Dialogs.h"
#include "workbook/PageLook.h"

#include <algorithm>

using namespace platform;
using namespace workbook;

namespace {

// The room a push button keeps around its caption: its frame and the style's padding.
constexpr int ToolButtonMargins = 300;

// The Text Location options stand "Left", "Center", "Right"; the editor's codes are 0 left,
// 1 right, 2 centre.
constexpr int AlignmentOfOption[3] = {0, 2, 1};

const QString ThesaurusTitle = QStringLiteral("Thesaurus");

// Where the editor stands on a page: 1 the worksheets, 2 the recovery plan, 0 every other.
int editorPlace(int page) {
    return page == catalogue::PageWorksheets ? 1 : page == catalogue::PageRecoveryPlan ? 2 : 0;
}

}  // namespace

EditorPanel::EditorPanel(Form& form)
    : SSPanel1(form, form, QStringLiteral("SSPanel1")),
      Label5(form, SSPanel1, QStringLiteral("Label5")),
      Label6(form, SSPanel1, QStringLiteral("Label6")),
      Label7(form, SSPanel1, QStringLiteral("Label7")),
      Label9(form, SSPanel1, QStringLiteral("Label9")),
      Combo1(form, SSPanel1, QStringLiteral("Combo1")),
      Rtext3(form, SSPanel1, QStringLiteral("Rtext3")),
      SSFrame3(form, SSPanel1, QStringLiteral("SSFrame3")),
      SSOption3(form, SSFrame3, QStringLiteral("SSOption3")),
      SSOption4(form, SSFrame3, QStringLiteral("SSOption4")),
      SSOption5(form, SSFrame3, QStringLiteral("SSOption5")),
      SSFrame2(form, SSPanel1, QStringLiteral("SSFrame2")),
      SSOption6(form, SSFrame2, QStringLiteral("SSOption6")),
      SSOption2(form, SSFrame2, QStringLiteral("SSOption2")),
      SSOption7(form, SSFrame2, QStringLiteral("SSOption7")),
      SSFrame4(form, SSPanel1, QStringLiteral("SSFrame4")),
      SSCommand2(form, SSPanel1, QStringLiteral("SSCommand2")),
      SSCommand5(form, SSPanel1, QStringLiteral("SSCommand5")),
      SSCommand6(form, SSPanel1, QStringLiteral("SSCommand6")),
      SSCommand7(form, SSPanel1, QStringLiteral("SSCommand7")),
      SSCommand8(form, SSPanel1, QStringLiteral("SSCommand8")),
      SSCommand9(form, SSPanel1, QStringLiteral("SSCommand9")),
      SSCommand10(form, SSPanel1, QStringLiteral("SSCommand10")),
      SSCommand22(form, SSPanel1, QStringLiteral("SSCommand22")),
      form_(form) {
    SSPanel1.setBackColor(PageFace);
    SSPanel1.setVisible(false);
    for (Label* l : {&Label5, &Label6, &Label7}) {
        l->setBackColor(PageFace);
        l->setFont(ProgramFont(FontFace::Classic, 9, true));
        l->setForeColor(TitleColor);
        l->setWordWrap(false);
    }
    Label9.setCaption(QStringLiteral("   Current Status:"));
    Label9.setBackColor(PageFace);
    Label9.setFont(ProgramFont(FontFace::Classic, 10, true));
    Combo1.setFont(ProgramFont(FontFace::Classic, 10));
    Combo1.setAccessibleName(QStringLiteral("Current status"));
    // The label beside the box names it, also once the box shows a status.
    Combo1.setAccessibleLabel(Label9);
    // The status is only ever chosen from the list, never typed.
    Combo1.setLocked(true);
    Rtext3.onGotFocus = [this] { Rtext3_GotFocus(); };
    Rtext3.onLostFocus = [this] { Rtext3_LostFocus(); };
    Rtext3.onKeyDown = [this](int& keyCode, int shift) { Rtext3_KeyDown(keyCode, shift); };
    Rtext3.onClick = [this] { Rtext3_Click(); };
    Rtext3.setAccessibleName(QStringLiteral("Document text"));
    Rtext3.setMaxLength(3000);
    Rtext3.setBackColor(rgb(255, 255, 255));
    Rtext3.setLocked(true);
    SSFrame3.setCaption(QStringLiteral("Actions"));
    SSOption3.setCaption(QStringLiteral("Action Taken"));
    SSOption4.setCaption(QStringLiteral("Comments/Notes"));
    SSOption5.setCaption(QStringLiteral("Policies && Procedures/Plan"));
    SSFrame2.setCaption(QStringLiteral("References"));
    SSOption6.setCaption(QStringLiteral("Implementation specification"));
    SSOption2.setCaption(QStringLiteral("References in Rule"));
    SSOption7.setCaption(QStringLiteral("Additional Information"));
    SSFrame4.setCaption(QStringLiteral("Text Location"));
    const char* const alignCaptions[3] = {"Left", "Center", "Right"};
    for (int i = 0; i < 3; ++i) SSOption8.add(form, SSFrame4, i).setCaption(QString::fromLatin1(alignCaptions[i]));
    SSOption8.setOnClick([this](int i) { SSOption8_Click(i); });
    SSCommand2.setCaption(QStringLiteral("&Insert Template"));
    SSCommand5.setCaption(QStringLiteral("&Print"));
    SSCommand6.setCaption(QStringLiteral("&Save"));
    SSCommand7.setCaption(QStringLiteral("E&xit"));
    SSCommand8.setCaption(QStringLiteral("&Font Select"));
    SSCommand9.setCaption(QStringLiteral("&Thesaurus"));
    SSCommand10.setCaption(QStringLiteral("Spell &Check"));
    SSCommand22.setCaption(QStringLiteral("Compliance Status"));
    SSCommand22.setVisible(false);
    SSCommand8.onClick = [this] { SSCommand8_Click(); };
    SSCommand9.onClick = [this] { SSCommand9_Click(); };
}

// ---- places ------------------------------------------------------------------------------------

bool EditorPanel::PlaceFor(int page) {
    const bool moves = editorPlace(page) != editorPlace(page_);
    page_ = page;
    return moves;
}

void EditorPanel::Arrange(int ex, int ey, int ew, int eh) {
    SSPanel1.move(ex, ey, ew, eh);
    // The tool column is at least as wide as two of its buttons need for their captions on
    // one line ("Insert Template" and "New Worksheet" share a button).
    int toolCaption = std::max(captionWidth(SSCommand2, QStringLiteral("&Insert Template")),
                               captionWidth(SSCommand2, QStringLiteral("New Worksheet")));
    for (SSCommand* b : {&SSCommand22, &SSCommand5, &SSCommand6, &SSCommand8, &SSCommand9, &SSCommand10, &SSCommand7})
        toolCaption = std::max(toolCaption, captionWidth(*b, b->caption()));
    const int toolW = std::max(std::clamp(ew * 28 / 100, 2750, 3600), 2 * (toolCaption + ToolButtonMargins) + 60);
    const int toolX = ew - toolW - 60;
    const int top = eh * 19 / 100;
    const int labelH = std::max(240, (top - 120) / 3);
    Label5.move(90, 60, ew - 180, labelH);
    Label6.move(90, 60 + labelH, ew - 180, labelH);
    Label7.move(90, 60 + 2 * labelH, ew - 180, labelH);
    const bool fullEditor = editorPlace(page_) != 0;
    const int edTop = fullEditor ? eh * 2 / 100 : eh * 195 / 1000;
    const int edH = fullEditor ? eh * 97 / 100 : eh * 795 / 1000;
    Rtext3.move(90, edTop, toolX - 150, std::min(edH, eh - edTop - 60));
    // The tool column: on the worksheet and recovery-plan pages, where the status (worksheets
    // only) and the Actions and References frames are not shown, the tools stand at its top.
    int y = fullEditor ? edTop : top;
    if (page_ != catalogue::PageRecoveryPlan) {
        Label9.move(toolX, y, toolW, 300);
        y = fullEditor ? y + 300 : std::max(eh * 232 / 1000, y + 300);
        Combo1.move(toolX, y, toolW, 345);
        y += 450;
    }
    SSOption3.move(60, 240, toolW - 90, 270);
    SSOption4.move(60, 525, toolW - 90, 270);
    SSOption5.move(60, 810, toolW - 90, 270);
    SSOption6.move(60, 240, toolW - 90, 270);
    SSOption2.move(60, 525, toolW - 90, 270);
    SSOption7.move(60, 810, toolW - 90, 270);
    if (!fullEditor) {
        SSFrame3.move(toolX, y, toolW, 1140);
        y += 1200;
        SSFrame2.move(toolX, y, toolW, 1140);
        y += 1200;
    }
    SSFrame4.move(toolX, y, toolW, 600);
    // "Left", "Center", "Right": each option as wide as its caption needs of the frame.
    const int share[3] = {30, 37, 33};
    for (int i = 0, x = 45; i < 3; x += (toolW - 60) * share[i] / 100, ++i)
        SSOption8[i].move(x, 240, (toolW - 60) * share[i] / 100 - 15, 270);
    y += 690;
    const int bw = (toolW - 60) / 2;
    SSCommand* const tools[8] = {&SSCommand2, &SSCommand22, &SSCommand5,  &SSCommand6,
                                 &SSCommand8, &SSCommand9,  &SSCommand10, &SSCommand7};
    const int toolH = std::clamp((eh - y - 90) / 4, 330, 480);
    for (int i = 0; i < 8; ++i) tools[i]->move(toolX + (i % 2) * (bw + 60), y + (i / 2) * toolH, bw, toolH - 45);
}

void EditorPanel::ShowEntryParts(bool on) {
    for (Control* c :
         std::initializer_list<Control*>{&Label5, &Label6, &Label7, &Label9, &Combo1, &SSFrame2, &SSFrame3})
        if (!on || !c->visible()) c->setVisible(on);
}

// ---- Text Location -------------------------------------------------------------------------

void EditorPanel::SSOption8_Click(int index) {
    if (index < 0 || index > 2) return;
    Rtext3.setSelAlignment(AlignmentOfOption[index]);
    Rtext3.setFocus();
}

void EditorPanel::Rtext3_Click() {
    const std::optional<int> a = Rtext3.selAlignment();
    if (!a) return;
    for (int i = 0; i < 3; ++i) {
        if (AlignmentOfOption[i] == *a) {
            // Selecting the option runs its click, which applies the same alignment again.
            if (SSOption8[i].value()) SSOption8_Click(i);
            else
                SSOption8[i].setValue(true);
            return;
        }
    }
}

// ---- Font Select ---------------------------------------------------------------------------

void EditorPanel::SSCommand8_Click() {
    Rtext3.setHideSelection(false);
    LoopIndex = Rtext3.selStart();
    fontSelectLength_ = Rtext3.selLength();
    // With a selection the dialog starts from its font, without one from the editor's own;
    // the colour is the selection's in both cases.
    FontChoice choice = Rtext3.selFontChoice();
    if (fontSelectLength_ == 0) choice.font = Rtext3.font();
    if (dialogs().fontDialog(choice)) Rtext3.applySelFontChoice(choice);
    Rtext3.setSelStart(LoopIndex);
    if (fontSelectLength_ > 0) Rtext3.setSelLength(fontSelectLength_);
    Rtext3.setFocus();
}

// ---- focus and the Tab key -----------------------------------------------------------------

void EditorPanel::Rtext3_GotFocus() {
    // A read-only text types no tab: Tab leaves it as it leaves any control.
    if (Rtext3.locked()) return;
    for (Control* c : form_.controls()) {
        if (c == &Rtext3 || !c->tabStop()) continue;
        c->setTabStop(false);
        tabStopsLent_.push_back(c);
    }
}

void EditorPanel::Rtext3_LostFocus() {
    for (Control* c : tabStopsLent_) c->setTabStop(true);
    tabStopsLent_.clear();
}

void EditorPanel::Rtext3_KeyDown(int& keyCode, int) {
    if (keyCode != Key::Tab) return;
    if (Rtext3.locked()) {
        // Made read-only while it had the focus: the other controls take Tab again.
        Rtext3_LostFocus();
        return;
    }
    Rtext3.setFocus();
}

// ---- Thesaurus -----------------------------------------------------------------------------

void EditorPanel::SSCommand9_Click() {
    if (Rtext3.selLength() == 0) {
        msgBox(QStringLiteral("Please highlight word you desire to look up!"), Msg::Question | Msg::OKOnly,
               ThesaurusTitle);
        return;
    }
    // The word alone: blanks and punctuation after it are neither looked up nor replaced.
    const QString selected = Rtext3.selText();
    int length = int(selected.size());
    while (length >= 1 && QStringLiteral(" ,.:;").contains(selected.at(length - 1))) --length;
    Rtext3.setSelLength(length);
    if (!VSThesaurus1.available()) {
        msgBox(QStringLiteral("The Thesaurus is not available: the English (US) thesaurus could not be found.") + CR +
                   VSThesaurus1.problem(),
               Msg::Critical | Msg::OKOnly, ThesaurusTitle);
        return;
    }
    const QString replacement = VSThesaurus1.lookUp(selected.left(length));
    if (replacement.isEmpty()) return;
    // The document keeps its limit: a replacement that would take it past is not made.
    if (Rtext3.maxLength() > 0 &&
        Rtext3.textLength() - Rtext3.selLength() + int(replacement.size()) > Rtext3.maxLength()) {
        msgBox(QStringLiteral("The replacement would make the document longer than the %1 characters it can hold,")
                       .arg(Rtext3.maxLength()) +
                   CR + QStringLiteral("so it was not made."),
               Msg::Exclamation | Msg::OKOnly, ThesaurusTitle);
        return;
    }
    Rtext3.setSelText(replacement);
}
