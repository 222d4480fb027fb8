// The print-preview panel as the three windows embed it: its controls, the panel commands,
// Enlarge/Normal, the guide-line option and its record, and the three renderers.
#include "frame/HINFO1.h"
#include "frame/model/Settings.h"
#include "platform/widgets/RichTextBox.h"
#include "printing/PrintPanel.h"
#include "tests/support/TestSupport.h"

#include <QTextCursor>
#include <QTextDocument>

using namespace platform;

namespace {

// Tests the print-preview panel that each window hosts. A Host form builds one panel beside a rich
// text box, arranges it, and counts the rebuilds the panel asks for through its two callbacks. The
// fixture makes a fresh host for each test, saves the preview's normal size, optionally opens the
// panel, and drops the host in TearDown before the base fixture's own teardown. Tests click
// controls or call handlers directly, then read results from the doubles the base fixture
// supplies, from program globals such as margins, font settings and LoopIndex, and from the
// preview document's pages.
const QString CopyTitle = QStringLiteral("Copy Option");

// A window carrying one panel and a document box, counting the rebuilds it is asked for.
class Host : public Form {
public:
    // The host moves to a 12000 by 9000 frame before Arrange, so the panel is laid out against
    // that scale size. The font callback only counts.
    explicit Host(PrintPanelKind kind)
        : Form(QStringLiteral("PanelHost")), Box(*this, *this, QStringLiteral("Box")), Panel(*this, *this, kind) {
        move(0, 0, 12000, 9000);
        Panel.Arrange(scaleWidth(), scaleHeight());
        // The page-setup callback also re-renders the box text, which is how the margins chosen in
        // Page Setup reach the preview document that the Page Setup test inspects.
        Panel.RebuildAfterPageSetup = [this] {
            ++pageSetupRebuilds;
            RenderEditorText(Panel, Box);
        };
        Panel.RebuildAfterPrinterFont = [this] { ++fontRebuilds; };
    }
    // Declared before Panel, so the box is constructed first, matching the order of the
    // initializer list.
    RichTextBox Box;
    PrintPanel Panel;
    int pageSetupRebuilds = 0;
    int fontRebuilds = 0;
};

class PrintPanelTest : public testsupport::ProgramTest {
protected:
    // The host shown with its panel open, as an opener leaves it.
    Host& host(PrintPanelKind kind = PrintPanelKind::SecurityRule, bool panelOpen = true) {
        // Assigning replaces and destroys any host built earlier in the same test.
        host_ = std::make_unique<Host>(kind);
        host_->show();
        // SaveNormalSize runs after show and before ShowPanel, so the Enlarge test can compare the
        // saved width and left with the preview's arranged geometry. With panelOpen false the
        // panel stays hidden for the control checks.
        host_->Panel.SaveNormalSize();
        if (panelOpen) host_->Panel.ShowPanel();
        return *host_;
    }
    void TearDown() override {
        // The host is reset first, so the panel and box are gone before the base fixture tears
        // down.
        host_.reset();
        ProgramTest::TearDown();
    }
    std::unique_ptr<Host> host_;
};

// ---- the controls of each window's panel -----------------------------------------------------

struct KindCase {
    // Also used as the suffix of each generated test name.
    const char* name;
    PrintPanelKind kind;
    bool fontCommand;  // element 0 exists
    bool fontShown;    // ... and is shown
    // Expected caption of the print-range option, which differs on the Miscellaneous window.
    const char* rangeOption;
    // Whether the Panel3D80 display panels exist and the font labels and sample text are set.
    bool fontPanels;
    // Whether the window has four SSCheck80 and two SSCheck81 boxes, or none of either.
    bool checkBoxes;
};

class PanelKindTest : public PrintPanelTest, public ::testing::WithParamInterface<KindCase> {};

// The host is built with the panel closed, so SSPanel80 must start hidden. Element 0, the font
// command, is checked only where the case says it exists.
TEST_P(PanelKindTest, CarriesTheControlsOfItsWindow) {
    const KindCase& c = GetParam();
    PrintPanel& p = host(c.kind, false).Panel;
    EXPECT_FALSE(p.SSPanel80.visible());
    EXPECT_EQ(p.SSCommand1.caption(), QStringLiteral("Enlarge"));
    EXPECT_EQ(p.SSCommand80.exists(0), c.fontCommand);
    if (c.fontCommand) {
        EXPECT_EQ(p.SSCommand80[0].caption(), QStringLiteral("Printer &Font"));
        EXPECT_EQ(p.SSCommand80[0].visible(), c.fontShown);
    }
    // The empty entry at index 0 keeps each caption at the same index as its command.
    const char* captions[] = {"", "&Page Setup", "&Cancel", "C&opy Current Page", "&Print"};
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(p.SSCommand80[i].caption(), QString::fromLatin1(captions[i]));
    EXPECT_EQ(p.SSFrame80[0].caption(), QStringLiteral("Print Range"));
    EXPECT_EQ(p.SSOption81.caption(), QString::fromLatin1(c.rangeOption));
    EXPECT_TRUE(p.SSOption81.value());
    EXPECT_EQ(p.SSFrame80[1].caption(), QStringLiteral("Display Options"));
    EXPECT_EQ(p.SSOption82[0].caption(), QStringLiteral("Do Not Display Guide Lines"));
    EXPECT_EQ(p.SSOption82[1].caption(), QStringLiteral("Display Guide Lines"));
    EXPECT_EQ(p.Label80[2].caption(), QStringLiteral("Orientation:"));
    EXPECT_EQ(p.Panel3D80.exists(0), c.fontPanels);
    if (c.fontPanels) {
        EXPECT_EQ(p.Label80[1].caption(), QStringLiteral("Printer Font:"));
        EXPECT_EQ(p.Label80[0].caption(), QStringLiteral("Font Size:"));
        EXPECT_EQ(p.Panel3D82.caption(), QStringLiteral("AaBbYyZz"));
    }
    EXPECT_EQ(p.SSCheck80.count(), c.checkBoxes ? 4 : 0);
    EXPECT_EQ(p.SSCheck81.count(), c.checkBoxes ? 2 : 0);
    if (c.checkBoxes) {
        EXPECT_EQ(p.SSCheck81[0].caption(), QStringLiteral("Print 'As of' date on each page"));
        EXPECT_EQ(p.SSCheck81[1].caption(), QStringLiteral("Print Grid Lines"));
    }
}

// SecurityRule has the font command but hidden, and no font panels or check boxes. ActionArea
// shows all of them. Miscellaneous has no font command, a different range option, and font panels
// but no check boxes.
INSTANTIATE_TEST_SUITE_P(Windows, PanelKindTest,
                         ::testing::Values(KindCase{"SecurityRule", PrintPanelKind::SecurityRule, true, false,
                                                    "All Data Will Be Displayed", false, false},
                                           KindCase{"ActionArea", PrintPanelKind::ActionArea, true, true,
                                                    "All Data Will Be Displayed", true, true},
                                           KindCase{"Miscellaneous", PrintPanelKind::Miscellaneous, false, false,
                                                    "Print Sample Incident Report Form", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintPanelTest, PrinterFontDoesNothingOnTheSecurityRuleWindow) {
    Host& h = host(PrintPanelKind::SecurityRule);
    // The handler is called directly because the button is hidden. No dialog and no rebuild show
    // that the click is ignored on this window.
    h.Panel.SSCommand80_Click(0);
    EXPECT_TRUE(dialogs->shown().empty());
    EXPECT_EQ(h.fontRebuilds, 0);
}

TEST_F(PrintPanelTest, PrinterFontTakesTheChoiceShowsItAndRebuilds) {
    Host& h = host(PrintPanelKind::ActionArea);
    FontChoice f;
    f.font.name = QStringLiteral("Courier New");
    f.font.size = 12;
    f.font.bold = true;
    f.color = rgb(0, 0, 128);
    dialogs->answerFont(f);
    // The chosen font goes into the PrintFont globals. The panels show the name and size with a
    // leading blank, the sample takes the font and colour, and exactly one rebuild is requested.
    h.Panel.SSCommand80[0].click();
    EXPECT_EQ(PrintFontName, QStringLiteral("Courier New"));
    EXPECT_EQ(PrintFontSize, 12);
    EXPECT_TRUE(PrintFontBold);
    EXPECT_EQ(PrintFontColor, rgb(0, 0, 128));
    EXPECT_EQ(h.Panel.Panel3D80[0].caption(), QStringLiteral(" Courier New"));
    EXPECT_EQ(h.Panel.Panel3D80[1].caption(), QStringLiteral(" 12"));
    EXPECT_EQ(h.Panel.Panel3D82.font().name, QStringLiteral("Courier New"));
    EXPECT_EQ(h.Panel.Panel3D82.foreColor(), rgb(0, 0, 128));
    EXPECT_EQ(h.fontRebuilds, 1);

    // A cancelled font dialog leaves the globals as they were and requests no rebuild, so the
    // count stays at 1.
    dialogs->answerFont(std::nullopt);
    h.Panel.SSCommand80[0].click();
    EXPECT_EQ(PrintFontName, QStringLiteral("Courier New"));
    EXPECT_EQ(h.fontRebuilds, 1);
}

// ---- Page Setup ------------------------------------------------------------------------------

TEST_F(PrintPanelTest, PageSetupShowsTheOrientationTakesTheMarginsAndRebuildsWithThem) {
    Host& h = host();
    h.Box.setText(QStringLiteral("Some text"));
    h.Panel.ShowPanel();
    PageSetup setup;
    setup.landscape = true;
    setup.marginLeft = 700;
    setup.marginRight = 800;
    setup.marginTop = 900;
    setup.marginBottom = 1000;
    dialogs->answerPageSetup(setup);
    // The panel stores the chosen margins in the globals and then asks the host to rebuild. The
    // re-rendered text's first op therefore starts at left 700 and top 900, within one unit.
    h.Panel.SSCommand80[1].click();
    EXPECT_EQ(h.Panel.Panel3D80[2].caption(), QStringLiteral(" Landscape"));
    EXPECT_EQ(PrintMarginLeft, 700);
    EXPECT_EQ(PrintMarginRight, 800);
    EXPECT_EQ(PrintMarginTop, 900);
    EXPECT_EQ(PrintMarginBottom, 1000);
    EXPECT_EQ(h.pageSetupRebuilds, 1);
    const PrintDocument& doc = h.Panel.VSP1.document();
    ASSERT_EQ(doc.pageCount(), 1);
    ASSERT_FALSE(doc.page(1).ops.empty());
    EXPECT_NEAR(doc.page(1).ops[0].box.left(), 700, 1);
    EXPECT_NEAR(doc.page(1).ops[0].box.top(), 900, 1);

    // A later render keeps them until an opener sets its own.
    RenderEditorText(h.Panel, h.Box);
    EXPECT_EQ(h.Panel.VSP1.document().marginLeft(), 700);

    // A cancelled set-up still reads back and rebuilds.
    setup.landscape = false;
    // With no answer the set-up is cancelled. The panel still reads the orientation back from the
    // document, which stays landscape, and still rebuilds, taking the count to 2.
    dialogs->answerPageSetup(std::nullopt);
    h.Panel.SSCommand80[1].click();
    EXPECT_EQ(h.Panel.Panel3D80[2].caption(), QStringLiteral(" Landscape"));
    EXPECT_EQ(PrintMarginLeft, 700);
    EXPECT_EQ(h.pageSetupRebuilds, 2);
}

TEST_F(PrintPanelTest, PortraitAfterPageSetupReadsWithALeadingBlank) {
    Host& h = host();
    // The orientation is set on the document before the dialog, so the caption read back after
    // Page Setup is " Portrait", with the same leading blank as the other captions.
    h.Panel.VSP1.document().setOrientation(1);
    dialogs->answerPageSetup(PageSetup{});
    h.Panel.SSCommand80[1].click();
    EXPECT_EQ(h.Panel.Panel3D80[2].caption(), QStringLiteral(" Portrait"));
}

// ---- Cancel, Copy, Print ---------------------------------------------------------------------

TEST_F(PrintPanelTest, CancelHidesThePanelAndEndsTheHourglass) {
    Host& h = host();
    h.Panel.ShowPanel();
    // The hourglass is turned on first to show that Cancel turns it off as well as hiding the
    // panel.
    HourglassOn();
    h.Panel.SSCommand80[2].click();
    EXPECT_FALSE(h.Panel.SSPanel80.visible());
    EXPECT_FALSE(pointer->hourglass());
}

class CopyPageTest : public PrintPanelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CopyPageTest, TheMessageSaysWhetherThePageReachedTheClipboard) {
    // Set before the host exists. The image is handed to the clipboard in both cases; only the
    // message text and its icon flag depend on this result.
    clipboard->result = GetParam();
    Host& h = host();
    h.Box.setText(QStringLiteral("Page text"));
    h.Panel.ShowPanel();
    RenderEditorText(h.Panel, h.Box);
    // Queues an OK for the message with this title, so the modal box returns at once.
    dialogs->answer(CopyTitle, Answer::OK);
    h.Panel.SSCommand80[3].click();
    ASSERT_EQ(clipboard->images.size(), 1u);
    EXPECT_FALSE(clipboard->images[0].isNull());
    auto shown = dialogs->shownWithTitle(CopyTitle);
    ASSERT_EQ(shown.size(), 1u);
    if (GetParam()) {
        EXPECT_EQ(shown[0].text, QStringLiteral("Current Page has been copied to the Windows Clipboard."));
        EXPECT_EQ(shown[0].flags, Msg::Information | Msg::OKOnly);
    } else {
        EXPECT_EQ(shown[0].text, QStringLiteral("Current Page could not be copied to the Windows Clipboard."));
        EXPECT_EQ(shown[0].flags, Msg::Exclamation | Msg::OKOnly);
    }
}

INSTANTIATE_TEST_SUITE_P(Clipboard, CopyPageTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Accepted" : "Refused"; });

// Nothing was rendered, so no image reaches the clipboard and the failure text is shown.
TEST_F(PrintPanelTest, CopyWithoutAPageSaysItFailed) {
    Host& h = host();
    h.Panel.ShowPanel();
    dialogs->answer(CopyTitle, Answer::OK);
    h.Panel.SSCommand80[3].click();
    EXPECT_TRUE(clipboard->images.empty());
    auto shown = dialogs->shownWithTitle(CopyTitle);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Current Page could not be copied to the Windows Clipboard."));
}

TEST_F(PrintPanelTest, PrintSendsTheWholeDocument) {
    Host& h = host();
    QString text;
    // 300 lines spill onto more than one page, as the assert checks. One print job carrying the
    // full page count therefore shows that every page is sent, not just the current one.
    for (int i = 0; i < 300; ++i) text += QStringLiteral("Line %1\r\n").arg(i);
    h.Box.setText(text);
    RenderEditorText(h.Panel, h.Box);
    ASSERT_GT(h.Panel.VSP1.pageCount(), 1);
    h.Panel.SSCommand80[4].click();
    ASSERT_EQ(printer->printedPageCounts.size(), 1u);
    EXPECT_EQ(printer->printedPageCounts[0], h.Panel.VSP1.pageCount());
}

// ---- Enlarge / Normal ------------------------------------------------------------------------

TEST_F(PrintPanelTest, EnlargeFillsThePanelAndNormalReturnsExactlyToTheSavedSize) {
    Host& h = host();
    PrintPanel& p = h.Panel;
    p.ShowPanel();
    const int width = p.VSP1.width(), left = p.VSP1.left();
    EXPECT_EQ(PreviewNormalWidth, width);
    EXPECT_EQ(PreviewNormalLeft, left);
    // The Enlarge button sits 75 units below the panel's top.
    EXPECT_EQ(p.SSCommand1.top(), p.SSPanel80.top() + 75);
    p.SSCommand1.click();
    EXPECT_EQ(p.SSCommand1.caption(), QStringLiteral("Normal"));
    // When enlarged, the preview fills the panel with 115 units on each side: left is 115 and
    // width is the panel width minus 230.
    EXPECT_EQ(p.VSP1.left(), 115);
    EXPECT_EQ(p.VSP1.width(), p.SSPanel80.width() - 230);
    EXPECT_EQ(p.VSP1.zoom(), Zoom::Enlarged);
    EXPECT_TRUE(p.isEnlarged());
    p.SSCommand1.click();
    EXPECT_EQ(p.SSCommand1.caption(), QStringLiteral("Enlarge"));
    // Normal restores exactly the saved width and left, not a recomputed layout.
    EXPECT_EQ(p.VSP1.width(), width);
    EXPECT_EQ(p.VSP1.left(), left);
    EXPECT_EQ(p.VSP1.zoom(), Zoom::Normal);
}

// ---- guide lines -----------------------------------------------------------------------------

TEST_F(PrintPanelTest, GuideLineChoiceIsShownAndStoredInRecord11) {
    Host& h = host();
    // Choosing Display Guide Lines turns them on in the preview and writes the choice into the
    // 220-byte GColor3.Fil. The check reads bytes 200 to 202 of that file.
    h.Panel.SSOption82[1].click();
    EXPECT_TRUE(h.Panel.VSP1.guideLines());
    QByteArray file = folder->read(QStringLiteral("GColor3.Fil"));
    ASSERT_EQ(file.size(), 220);
    EXPECT_EQ(file.mid(200, 3), QByteArray("\x01\x00"
                                           "1",
                                           3));
    // Switching back turns the guide lines off, and the stored setting reads 0.
    h.Panel.SSOption82[0].click();
    EXPECT_FALSE(h.Panel.VSP1.guideLines());
    EXPECT_EQ(frame::readGuideLineSetting(), 0);
}

TEST_F(PrintPanelTest, GuideLineChoiceDuringARestoreIsShownButNotStored) {
    Host& h = host();
    frame::writeGuideLineSetting(0);
    const QByteArray before = folder->read(QStringLiteral("GColor3.Fil"));
    // With LoopIndex at -899 the click still changes the preview, but the file stays byte for byte
    // as it was.
    LoopIndex = -899;
    h.Panel.SSOption82[1].click();
    EXPECT_TRUE(h.Panel.VSP1.guideLines());
    EXPECT_EQ(folder->read(QStringLiteral("GColor3.Fil")), before);
}

TEST_F(PrintPanelTest, RestoreSelectsTheStoredChoiceAndPutsTheCounterBack) {
    frame::writeGuideLineSetting(1);
    Host& h = host();
    LoopIndex = 6;  // the last message-box answer, say
    // RestoreGuideLines selects the stored option and puts LoopIndex back to its earlier value,
    // here 6. When it finds -899 instead, it leaves 0.
    h.Panel.RestoreGuideLines();
    EXPECT_TRUE(h.Panel.SSOption82[1].value());
    EXPECT_TRUE(h.Panel.VSP1.guideLines());
    EXPECT_EQ(LoopIndex, 6);
    LoopIndex = -899;  // a marker some Load left standing is ended too
    h.Panel.RestoreGuideLines();
    EXPECT_EQ(LoopIndex, 0);
}

// ---- the renderers ---------------------------------------------------------------------------

TEST_F(PrintPanelTest, RuleSectionPrintsTheSelectionOrElseTheWhole) {
    Host& h = host();
    h.Box.setText(QStringLiteral("First paragraph here.\r\nSecond paragraph there."));
    // Arguments are left, right, top and bottom, as the margin checks below show. These are the
    // margins the rule renderer gives the document.
    PrintPanel::SetMargins(350, 350, 300, 100);
    RenderRuleSection(h.Panel, h.Box);
    const PrintDocument& doc = h.Panel.VSP1.document();
    ASSERT_EQ(doc.pageCount(), 1);
    ASSERT_EQ(doc.page(1).ops.size(), 1u);
    // The CRLF in the box comes out as a single newline inside one text op.
    EXPECT_EQ(doc.page(1).ops[0].text, QStringLiteral("First paragraph here.\nSecond paragraph there."));
    EXPECT_EQ(doc.marginLeft(), 350);
    EXPECT_EQ(doc.marginRight(), 350);
    EXPECT_EQ(doc.marginTop(), 300);
    EXPECT_EQ(doc.marginBottom(), 100);

    // Offset 6 is the "p" of "paragraph", so a one-character selection makes the renderer print
    // just that letter.
    h.Box.setSelStart(6);
    h.Box.setSelLength(1);
    RenderRuleSection(h.Panel, h.Box);
    ASSERT_EQ(h.Panel.VSP1.document().pageCount(), 1);
    EXPECT_EQ(h.Panel.VSP1.document().page(1).ops[0].text, QStringLiteral("p"));
    // The renderer leaves the hourglass off when it finishes.
    EXPECT_FALSE(pointer->hourglass());
}

TEST_F(PrintPanelTest, TopicAndEditorPrintTheWholeTextWhateverIsSelected) {
    Host& h = host();
    h.Box.setText(QStringLiteral("Whole text"));
    h.Box.setSelStart(0);
    h.Box.setSelLength(5);
    // Unlike the rule renderer, both of these ignore the five-character selection.
    RenderTopic(h.Panel, h.Box);
    EXPECT_EQ(h.Panel.VSP1.document().page(1).ops[0].text, QStringLiteral("Whole text"));
    RenderEditorText(h.Panel, h.Box);
    EXPECT_EQ(h.Panel.VSP1.document().page(1).ops[0].text, QStringLiteral("Whole text"));
}

TEST_F(PrintPanelTest, AnEmptyEditorGivesOneEmptyPage) {
    Host& h = host();
    // An empty box still yields exactly one page, and any ops on it hold only whitespace.
    RenderEditorText(h.Panel, h.Box);
    const PrintDocument& doc = h.Panel.VSP1.document();
    ASSERT_EQ(doc.pageCount(), 1);
    for (const PrintOp& op : doc.page(1).ops) EXPECT_TRUE(op.text.trimmed().isEmpty());
}

}  // namespace
