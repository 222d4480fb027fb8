// The Miscellaneous window: its topics, the web links, copying and printing the two forms,
// missing documents, keys, menus and the ways back.
#include "frame/HINFO1.h"
#include "frame/SharedBehaviours.h"
#include "library/Miscform1.h"
#include "library/WebAddresses.h"
#include "platform/base/Files.h"
#include "tests/library/ReferenceWindowFixture.h"
#include "tests/support/platform/RealInput.h"
#include "workbook/WorkArea1.h"

#include <QTemporaryDir>

using namespace platform;

namespace {

const QString WindowTitle = QStringLiteral("Miscellaneous");
const QString CopyTitle = QStringLiteral("Copy Option");

// Every text the preview recorded, page after page.
QString printedText(const PrintDocument& doc) {
    QString all;
    // Pages run from 1 to pageCount. The text of each drawing op is joined with a newline, so a
    // search only finds phrases held within a single op.
    for (int n = 1; n <= doc.pageCount(); ++n)
        for (const PrintOp& op : doc.page(n).ops) all += op.text + QLatin1Char('\n');
    return all;
}

using MiscTest = referencetest::ReferenceWindowTest<Miscform1>;
using referencetest::documentText;

// Returns the Miscform1 the program currently holds, or null once it has been unloaded.
Miscform1* openWindow() { return existingInstance<Miscform1>(); }

// "Shown" means all of the two buttons and the four menu entries are visible, and "hidden" means
// none of them is. A half-shown set therefore fails both helpers.
bool formCommandsShown(Miscform1& w) {
    return w.SSCommand2[0].visible() && w.SSCommand2[1].visible() && w.mOClip.visible() && w.mOPrint.visible() &&
           w.mO1.visible() && w.mO2.visible();
}
bool formCommandsHidden(Miscform1& w) {
    return !w.SSCommand2[0].visible() && !w.SSCommand2[1].visible() && !w.mOClip.visible() && !w.mOPrint.visible() &&
           !w.mO1.visible() && !w.mO2.visible();
}

// The links page is the two labels plus every entry of the Label4 array. As with the form
// commands, a mixed state fails both helpers.
bool linksPageShown(Miscform1& w) {
    bool all = w.Label1.visible() && w.Label3.visible();
    for (auto& [i, l] : w.Label4) all = all && l->visible();
    return all;
}
bool linksPageHidden(Miscform1& w) {
    bool none = !w.Label1.visible() && !w.Label3.visible();
    for (auto& [i, l] : w.Label4) none = none && !l->visible();
    return none;
}

// ---- opening ---------------------------------------------------------------------------------

TEST_F(MiscTest, OpensOnTheProgramInformationWithNoFormCommands) {
    // Area 3 is this window's own. open() leaves the request as it found it.
    RequestedArea = 3;
    Miscform1& w = open();
    EXPECT_EQ(w.caption(), QStringLiteral("Miscellaneous - Program Information"));
    EXPECT_EQ(w.RText1.text(), documentText(1));
    EXPECT_TRUE(w.RText1.visible());
    EXPECT_TRUE(w.RText1.locked());
    EXPECT_TRUE(formCommandsHidden(w));
    EXPECT_TRUE(linksPageHidden(w));
    for (auto& [i, tab] : w.SSCommand4) EXPECT_EQ(tab->foreColor(), paletteColor(i == 3 ? 9 : 0)) << i;
    // Button 1, the program-information topic, is the one marked flat on opening.
    for (auto& [i, b] : w.SSCommand11) EXPECT_EQ(b->bevelWidth(), i == 1 ? 0 : 2) << i;
    // Entry 2 of the print panel shows the orientation, which starts as portrait. The print panel
    // itself stays hidden until a form is printed.
    EXPECT_EQ(w.Print.Panel3D80[2].caption(), QStringLiteral(" Portrait"));
    EXPECT_FALSE(w.Print.SSPanel80.visible());
    EXPECT_EQ(RequestedArea, 3);
    EXPECT_FALSE(pointer->hourglass());
    EXPECT_TRUE(dialogs->shown().empty());
}

// ---- the five topics -------------------------------------------------------------------------

struct TopicCase {
    // index is the button's position in SSCommand11.
    int index;
    const char* caption;  // the window's caption
    int document;         // -1: the links page
    bool form;
};

// Only the two form topics, 3 and 4, offer copy and print. Topic 2 shows the link labels in place
// of the viewer. The captions are the window's own strings, spelling included.
const TopicCase Topics[] = {
    {0, "Miscellaneous - Disclaimer", 2, false},
    {1, "Miscellaneous - Program Information", 1, false},
    {2, "Miscellaneous - HIPAA Web Links", -1, false},
    {3, "Miscellaneous - Risk Anlysis Worksheet", 57, true},
    {4, "Miscellaneous - Sample Incident Report", 56, true},
};

class MiscTopicTest : public MiscTest, public ::testing::WithParamInterface<TopicCase> {};

TEST_P(MiscTopicTest, ButtonShowsItsDocumentOrTheLinksAndOffersCopyAndPrintOnlyForTheForms) {
    const TopicCase& c = GetParam();
    Miscform1& w = open();
    // Each row starts from the links page, or from form topic 4 when the links page itself is
    // under test. The tested click must then undo the other view's labels or viewer.
    w.SSCommand11[c.index == 2 ? 4 : 2].click();
    w.SSCommand11[c.index].click();
    EXPECT_EQ(w.caption(), QString::fromLatin1(c.caption));
    for (auto& [i, b] : w.SSCommand11) {
        EXPECT_EQ(b->bevelWidth(), i == c.index ? 0 : 2) << i;
        EXPECT_EQ(b->foreColor(), paletteColor(i == c.index ? 9 : 0)) << i;
    }
    if (c.document < 0) {
        EXPECT_FALSE(w.RText1.visible());
        EXPECT_TRUE(linksPageShown(w));
    } else {
        EXPECT_TRUE(w.RText1.visible());
        const QString expected = documentText(c.document);
        // This is an ASSERT, so a missing test document stops the row instead of letting two empty
        // texts compare equal.
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(w.RText1.text(), expected);
        EXPECT_TRUE(linksPageHidden(w));
    }
    EXPECT_TRUE(c.form ? formCommandsShown(w) : formCommandsHidden(w));
    // The viewer and the form buttons stay inside the main panel.
    EXPECT_LE(w.RText1.top() + w.RText1.height(), w.SSPanel1.height());
    if (c.form) {
        // The form buttons sit below the viewer and still inside the panel.
        EXPECT_GT(w.SSCommand2[0].top(), w.RText1.top() + w.RText1.height());
        EXPECT_LE(w.SSCommand2[0].top() + w.SSCommand2[0].height(), w.SSPanel1.height());
    }
    EXPECT_TRUE(dialogs->shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Topics, MiscTopicTest, ::testing::ValuesIn(Topics),
                         [](const auto& info) { return "Topic" + std::to_string(info.param.index); });

// ---- the web links ---------------------------------------------------------------------------

struct LinkCase {
    int index;
    const char* caption;  // as a person sees it
    const char* tooltip;
    // top is the label's fixed position. The tops rise in the index order 0, 1, 2, 5, 6, 3, 4, not
    // in table order.
    int top;
};

const LinkCase Links[] = {
    {0, "Office of Civil Rights", " Official Government Website ", 2300},
    {1, "U.S. Department of Health and Human Resources", " Official Government Website ", 3000},
    {2, "Centers for Medicare & Medicaid Services (CMS)", " Official Government Website ", 3700},
    {3, "HIPAA Collaborative of Wisconsin (HIPAA COW)", " Great site for HIPAA information ", 5800},
    {4, "The HIPAA Journal", " Great site for HIPAA information ", 6500},
    {5, "NIST Special Publications (800 Series)", " Contains several publications that may be useful, like SP 800-66 ",
     4400},
    {6, "Workgroup for Electronic Data Interchange (WEDI)", " Contains helpful HIPAA security information ", 5100},
};

class MiscLinkTest : public MiscTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(MiscLinkTest, LabelStandsInItsPlaceAndOpensItsAddress) {
    const LinkCase& c = GetParam();
    Miscform1& w = open();
    w.SSCommand11[2].click();
    Label& link = w.Label4[c.index];
    EXPECT_EQ(stripAccessKey(link.caption()), QString::fromLatin1(c.caption));
    EXPECT_EQ(link.toolTipText(), QString::fromLatin1(c.tooltip));
    EXPECT_EQ(link.left(), 3000);
    EXPECT_EQ(link.top(), c.top);
    // A press moves the label down a little; the release puts it back, and the click opens
    // the address.
    const testsupport::HeldMouse held = testsupport::mousePress(link);
    // The press moves the label down by 30 and opens nothing yet; the address opens only on
    // release.
    EXPECT_EQ(link.top(), c.top + 30);
    EXPECT_TRUE(shell->urls.empty());
    testsupport::mouseRelease(held);
    EXPECT_EQ(link.top(), c.top);
    ASSERT_EQ(shell->urls.size(), 1u);
    // The address comes from the WebLinks entry at the same index.
    EXPECT_EQ(shell->urls[0], webAddress(WebLinks[std::size_t(c.index)].address));
    EXPECT_TRUE(shell->urls[0].startsWith(QStringLiteral("https://")));
    // Tab reaches the link, Enter opens it; a screen reader's press too.
    link.setFocus();
    EXPECT_TRUE(link.hasFocus());
    testsupport::pressKey(link, Qt::Key_Return);
    EXPECT_TRUE(testsupport::accessibleAction(link, QStringLiteral("Press")));
    // The mouse, Enter and the accessible press give three openings, all of the same address.
    ASSERT_EQ(shell->urls.size(), 3u);
    EXPECT_EQ(shell->urls[2], shell->urls[0]);
    // Opening a link raises neither a pop-up menu nor a message box.
    EXPECT_TRUE(popups().empty());
    EXPECT_TRUE(dialogs->shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Links, MiscLinkTest, ::testing::ValuesIn(Links),
                         [](const auto& info) { return "Link" + std::to_string(info.param.index); });

TEST_F(MiscTest, TheNistLinkOpensTheSamePublicationsIndexAsTheAdvisorsWebButton) {
    // Compares the address of link 5 with the address the Advisor's NIST web button opens.
    EXPECT_EQ(webAddress(WebLinks[5].address), webAddress(NistPublicationsIndexAddress));
}

TEST_F(MiscTest, ALinkTheDesktopCannotOpenIsReported) {
    // With result set to false, the desktop refuses every address it is handed.
    shell->result = false;
    Miscform1& w = open();
    w.SSCommand11[2].click();
    // The answer is queued before the click that raises the box.
    dialogs->answer(QStringLiteral("Unable to Connect to Internet"), Answer::OK);
    testsupport::mouseClick(w.Label4[0]);
    auto shown = boxes(QStringLiteral("Unable to Connect to Internet"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Unable to connect to Internet.\r\rPlease insure your Internet is "
                                            "running in \rthe background, then please try again!"));
    EXPECT_EQ(shown[0].flags, Msg::Exclamation | Msg::OKOnly);
    // After the report, the links page stays up.
    EXPECT_TRUE(linksPageShown(w));
}

// ---- copying and printing the forms ----------------------------------------------------------

class MiscCopyTest : public MiscTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MiscCopyTest, TheFormGoesOnTheClipboardAsRichTextAndTheMessageSaysWhatHappened) {
    // The clipboard accepts or refuses according to the parameter. In both runs exactly one
    // attempt must be recorded.
    clipboard->result = GetParam();
    Miscform1& w = open();
    w.SSCommand11[4].click();
    dialogs->answer(CopyTitle, Answer::OK);
    w.SSCommand2[0].click();
    ASSERT_EQ(clipboard->rtfs.size(), 1u);
    // The rich text is the viewer's own RTF bytes, and the plain text is document 56's text.
    EXPECT_EQ(clipboard->rtfs[0], w.RText1.rtfBytes());
    EXPECT_EQ(clipboard->texts[0], documentText(56));
    auto shown = boxes(CopyTitle);
    ASSERT_EQ(shown.size(), 1u);
    // The message text and its icon depend on whether the clipboard took the copy.
    if (GetParam()) {
        EXPECT_EQ(shown[0].text, QStringLiteral("A copy has been copied to the Windows Clipboard."));
        EXPECT_EQ(shown[0].flags, Msg::Information | Msg::OKOnly);
    } else {
        EXPECT_EQ(shown[0].text, QStringLiteral("The copy could not be put on the Windows Clipboard."));
        EXPECT_EQ(shown[0].flags, Msg::Exclamation | Msg::OKOnly);
    }
}

INSTANTIATE_TEST_SUITE_P(Clipboard, MiscCopyTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Accepted" : "Refused"; });

struct PrintCase {
    const char* name;
    bool fromMenu;
    int top;  // the top margin each opener puts in
};

class MiscPrintTest : public MiscTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(MiscPrintTest, OpenerPreviewsTheWholeFormInsideItsMargins) {
    Miscform1& w = open();
    w.SSCommand11[3].click();
    // A five-character selection from position 10 is made before printing.
    w.RText1.setSelStart(10);
    w.RText1.setSelLength(5);  // a selection does not narrow what is printed
    if (GetParam().fromMenu) {
        w.mOPrint.click();
    } else {
        w.SSCommand2[1].click();
    }
    EXPECT_TRUE(w.Print.SSPanel80.visible());
    // Both openers set the left margin to 200 and the right and bottom margins to 100. The button
    // sets the top to 260 and the menu sets it to 100, both in the shared PrintMargin globals and
    // in the preview's own margin.
    EXPECT_EQ(PrintMarginLeft, 200);
    EXPECT_EQ(PrintMarginRight, 100);
    EXPECT_EQ(PrintMarginTop, GetParam().top);
    EXPECT_EQ(PrintMarginBottom, 100);
    const PrintDocument& doc = w.Print.VSP1.document();
    EXPECT_GE(doc.pageCount(), 1);
    EXPECT_EQ(doc.marginTop(), GetParam().top);
    // Both phrases come from the worksheet, which shows that the whole form reached the preview
    // despite the selection.
    EXPECT_TRUE(printedText(doc).contains(QStringLiteral("Risk Analysis Worksheet")));
    EXPECT_TRUE(printedText(doc).contains(QStringLiteral("Compliance status")));
    // The panel's captions are this window's own.
    EXPECT_EQ(w.Print.SSOption81.caption(), QStringLiteral("Print Sample Incident Report Form"));
    // The print panel has no button at index 0 in this window.
    EXPECT_FALSE(w.Print.SSCommand80.exists(0));
}

INSTANTIATE_TEST_SUITE_P(Openers, MiscPrintTest,
                         ::testing::Values(PrintCase{"Button", false, 260}, PrintCase{"Menu", true, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MiscTest, PrintWritesTheFormThatIsShownToThePrinter) {
    QTemporaryDir out;
    // The printer writes its PDF into a temporary folder, which is removed when the test ends.
    printer->pdfPath = out.filePath(QStringLiteral("form.pdf"));
    Miscform1& w = open();
    w.SSCommand11[4].click();
    w.SSCommand2[1].click();
    // Button 4 of the print panel sends the preview to the printer.
    w.Print.SSCommand80[4].click();
    ASSERT_EQ(printer->printedPageCounts.size(), 1u);
    // The printer receives exactly as many pages as the preview holds.
    EXPECT_EQ(printer->printedPageCounts[0], w.Print.VSP1.document().pageCount());
    QFile pdf(printer->pdfPath);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // The file starts with the PDF header, so a real PDF was written.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST_F(MiscTest, ATopicWithoutAFormClosesThePrintPanel) {
    Miscform1& w = open();
    // Topics 0, 1 and 2 have no form. Each is chosen with the print panel of form 4 open.
    for (int topic : {0, 1, 2}) {
        w.SSCommand11[4].click();
        w.SSCommand2[1].click();
        ASSERT_TRUE(w.Print.SSPanel80.visible());
        // The print panel stands over the topic buttons, so no person's click reaches them
        // while it is open; the topic is pressed as the program presses it.
        w.SSCommand11[topic].setValue(true);
        // Choosing a topic without a form closes the print panel and hides the form commands.
        EXPECT_FALSE(w.Print.SSPanel80.visible()) << topic;
        EXPECT_TRUE(formCommandsHidden(w)) << topic;
    }
}

// ---- missing documents -----------------------------------------------------------------------

struct MissingCase {
    int document;
    int topic;
};

class MiscMissingDocumentTest : public MiscTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MiscMissingDocumentTest, ShowsAnEmptyViewerSaysSoAndOffersNoFormCommands) {
    const MissingCase& c = GetParam();
    // The file name and the expected message are both built from the row's document number.
    const QString name = QStringLiteral("Misc%1.Hlp").arg(c.document);
    const QString text = QStringLiteral("The topic document ") + name + QStringLiteral(" could not be read.");
    ASSERT_TRUE(QFile::remove(folder->file(name)));
    // The window opens on the program information, so a missing Misc1.Hlp is told at once.
    if (c.document == 1) dialogs->answer(WindowTitle, Answer::OK);
    Miscform1& w = open();
    // Documents other than Misc1 are also deleted before opening, but they only fail when their
    // topic is clicked. The non-empty viewer shows that the opening topic loaded.
    if (c.document != 1) {
        ASSERT_FALSE(w.RText1.text().isEmpty());
        dialogs->answer(WindowTitle, Answer::OK);
        w.SSCommand11[c.topic].click();
    }
    auto shown = boxes(WindowTitle);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, text);
    EXPECT_EQ(shown[0].flags, Msg::Exclamation | Msg::OKOnly);
    EXPECT_TRUE(w.RText1.text().isEmpty());
    EXPECT_TRUE(formCommandsHidden(w));
    // The caption follows the pressed button even though its document could not be read.
    EXPECT_EQ(w.caption(), WindowTitle + QStringLiteral(" - ") + w.SSCommand11[c.topic].caption());
    EXPECT_FALSE(pointer->hourglass());
    // The rest of the window goes on working.
    w.SSCommand11[2].click();
    // The links page still opens after the failed load.
    EXPECT_TRUE(linksPageShown(w));
}

// One row for each topic that shows a document; the links topic reads no document.
INSTANTIATE_TEST_SUITE_P(Documents, MiscMissingDocumentTest,
                         ::testing::Values(MissingCase{2, 0}, MissingCase{1, 1}, MissingCase{57, 3},
                                           MissingCase{56, 4}),
                         [](const auto& info) { return "Misc" + std::to_string(info.param.document); });

// ---- keys, menus and the right button --------------------------------------------------------

TEST_F(MiscTest, EscStepsBackOutOfTheEnlargedPreviewThePanelAndThenAsksToExit) {
    Miscform1& w = open();
    w.SSCommand11[3].click();
    // The print panel is opened on form 3, and SSCommand1 then enlarges the preview, turning its
    // caption to Normal.
    w.SSCommand2[1].click();
    w.Print.SSCommand1.click();
    ASSERT_EQ(w.Print.SSCommand1.caption(), QStringLiteral("Normal"));
    // The first Escape only leaves the enlarged preview.
    w.dispatchKey(Key::Escape, 0, 27);
    EXPECT_EQ(w.Print.SSCommand1.caption(), QStringLiteral("Enlarge"));
    EXPECT_TRUE(w.Print.SSPanel80.visible());
    // The second Escape closes the print panel without asking to exit.
    w.dispatchKey(Key::Escape, 0, 27);
    EXPECT_FALSE(w.Print.SSPanel80.visible());
    EXPECT_TRUE(boxes(QStringLiteral("Exit")).empty());
    dialogs->answer(QStringLiteral("Exit"), Answer::No);
    // The third Escape, with nothing left to close, asks to exit. No keeps the window open.
    w.dispatchKey(Key::Escape, 0, 27);
    auto shown = boxes(QStringLiteral("Exit"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Exit Quorvane?"));
    EXPECT_EQ(openWindow(), &w);
    // After the declined exit, tab 3 is still the only blue area tab.
    for (auto& [i, tab] : w.SSCommand4) EXPECT_EQ(tab->foreColor(), paletteColor(i == 3 ? 9 : 0)) << i;
}

TEST_F(MiscTest, HelpShowsThePrintPreviewTopicWhileThePanelIsUpButTheScreenEntryAlwaysItsOwn) {
    Miscform1& w = open();
    // The help ids come out in this order. F1 with the preview hidden gives 3014, and the mH click
    // then makes no call. With the preview up, F1 and the mH click each give 1014. The screen
    // entry mHScreen gives 3014 either way.
    w.dispatchKey(Key::F1, 0, 0);
    w.Menus.mH.click();  // with the preview hidden the title only opens the menu
    w.SSCommand11[4].click();
    w.SSCommand2[1].click();
    w.dispatchKey(Key::F1, 0, 0);
    w.Menus.mH.click();
    w.Menus.mHScreen.click();
    std::vector<int> ids;
    for (const auto& call : help->calls) ids.push_back(call.second);
    EXPECT_EQ(ids, (std::vector<int>{3014, 1014, 1014, 3014}));
    EXPECT_TRUE(w.Menus.mH.visible());
}

TEST_F(MiscTest, HelpAndUtilitiesEntriesCarryTheirCaptions) {
    Miscform1& w = open();
    // The captions are checked exactly as they are stored, spelling included.
    EXPECT_EQ(w.Menus.mU.caption(), QStringLiteral("&Utilities"));
    EXPECT_EQ(w.mUResore.caption(), QStringLiteral("&Restore User Created Files"));
    EXPECT_EQ(w.mOClip.caption(), QStringLiteral("&Copy to Clickboard"));
    QStringList entries;
    // The Options menu lists the other areas and Exit, then the copy and print entries, each after
    // a separator.
    for (Menu* m : w.mO.children()) entries << m->caption();
    EXPECT_EQ(entries,
              (QStringList{QStringLiteral("&Action Area"), QStringLiteral("&Information Advisor"),
                           QStringLiteral("&Security Rule"), QStringLiteral("&Exit Program"), QStringLiteral("-"),
                           QStringLiteral("&Copy to Clickboard"), QStringLiteral("-"), QStringLiteral("&Print")}));
    // mHI and mHCont call help with 1000 and 0. mHWeb opens the maker's address instead, so the
    // three clicks give two help calls and one address.
    w.Menus.mHI.click();
    w.Menus.mHCont.click();
    w.Menus.mHWeb.click();
    ASSERT_EQ(help->calls.size(), 2u);
    EXPECT_EQ(help->calls[0].second, 1000);
    EXPECT_EQ(help->calls[1].second, 0);
    ASSERT_EQ(shell->urls.size(), 1u);
    EXPECT_EQ(shell->urls[0], MakerWebAddress);
}

TEST_F(MiscTest, RightButtonOverThePanelLabelsAndButtonsPopsUpTheOptionsMenu) {
    Miscform1& w = open();
    w.SSCommand11[4].click();
    // A left-button release pops up nothing.
    w.SSPanel1.raiseMouseUp(Mouse::Left, 0, 0, 0);
    EXPECT_TRUE(popups().empty());
    // Six controls plus the form itself, each released with the right button, give seven pop-ups
    // of mO.
    for (Control* c : std::initializer_list<Control*>{&w.SSPanel1, &w.Label1, &w.Label3, &w.SSCommand2[1],
                                                      &w.SSCommand4[2], &w.SSCommand11[0]})
        c->raiseMouseUp(Mouse::Right, 0, 0, 0);
    w.Form_MouseUp(Mouse::Right, 0, 0, 0);
    EXPECT_EQ(popups().size(), 7u);
    for (const QString& name : popups()) EXPECT_EQ(name, QStringLiteral("mO"));
}

TEST_F(MiscTest, ReturningFromTheAboutWindowShowsTheProgramInformationAgain) {
    Miscform1& w = open();
    w.SSCommand11[4].click();
    // The handler is registered before the click because the About window runs as a modal; it
    // unloads that window at once.
    onModal(QStringLiteral("About1"), [](Form& about) { about.unload(); });
    w.Menus.mHA.click();
    // Coming back from About resets the window to the program information even after form topic 4,
    // and the form commands go away.
    EXPECT_EQ(w.caption(), QStringLiteral("Miscellaneous - Program Information"));
    EXPECT_EQ(w.RText1.text(), documentText(1));
    EXPECT_TRUE(formCommandsHidden(w));
}

// ---- area tabs and Unload --------------------------------------------------------------------

class MiscLeavingTest : public MiscTest {
protected:
    // Loads the hub and places it at 600,450 with a size of 12000 by 9000, so the window's
    // position can be traced back to it.
    WorkArea1& hubUp() {
        WorkArea1& hub = defaultInstance<WorkArea1>();
        hub.load();
        hub.move(600, 450, 12000, 9000);
        return hub;
    }
};

TEST_F(MiscLeavingTest, OpensInTheHubsPlaceHidesItAndTheCloseBoxHandsItBack) {
    WorkArea1& hub = hubUp();
    hub.show();
    RequestedArea = 3;
    Miscform1& w = open();
    EXPECT_FALSE(hub.isVisible());
    // The window opens at the hub's position.
    EXPECT_EQ(w.left(), 600);
    EXPECT_EQ(w.top(), 450);
    w.move(900, 700);
    // unload() stands for pressing the close box; the hub reappears where the window was moved to.
    w.unload();
    EXPECT_EQ(openWindow(), nullptr);
    EXPECT_EQ(RequestedArea, 0);
    EXPECT_TRUE(hub.isVisible());
    EXPECT_EQ(hub.left(), 900);
    EXPECT_EQ(hub.top(), 700);
    // Closing this window does not set StartUnloadFlag.
    EXPECT_EQ(StartUnloadFlag, 0);
}

TEST_F(MiscLeavingTest, TheOwnTabOnlyRecoloursAndExitYesEndsTheProgram) {
    Miscform1& w = open();
    // RequestedArea is cleared after open(), so any change to it comes from the tab click.
    RequestedArea = 0;
    // Tab 3 is this window's own: it changes no request and keeps the window open.
    w.SSCommand4[3].click();
    EXPECT_EQ(RequestedArea, 0);
    EXPECT_EQ(openWindow(), &w);
    // Cancel on the menu's exit entry keeps the window and the program running.
    dialogs->answer(QStringLiteral("Exit"), Answer::Cancel);
    w.mOTab4.click();
    EXPECT_EQ(openWindow(), &w);
    EXPECT_FALSE(runtime().ended());
    dialogs->answer(QStringLiteral("Exit"), Answer::Yes);
    // Tab 4 also asks to exit. Yes ends the program and leaves Misc1.Hlp hidden.
    w.SSCommand4[4].click();
    EXPECT_TRUE(runtime().ended());
    EXPECT_TRUE(isFileHidden(QStringLiteral("Misc1.Hlp")));
}

}  // namespace
