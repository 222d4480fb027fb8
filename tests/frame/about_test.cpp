// The About window: its place and size from the start window, its text, OK, the web-site
// label, the right-button popup and the F9 code box.
#include "frame/About1.h"
#include "frame/HINFO1.h"
#include "frame/SharedBehaviours.h"
#include "frame/Startfrm.h"
#include "tests/support/TestSupport.h"
#include "tests/support/platform/RealInput.h"

#include <QTest>
#include <QWidget>

using namespace platform;

namespace {

// Drives the About window through the program test harness. Each test places a start window, opens
// About modally and inspects it inside an onModal callback. It then checks what the window left
// behind in the recorded dialogs, shell URLs and popups. Sizes and places are derived from the
// start window's twip sizes and DisplayMode. Dialog answers are queued before the window opens,
// because the callback is the only point of control while About is up. InfoTitle is the title of
// the information box that the F9 code box can show.
const QString InfoTitle = QStringLiteral("Software Information");

class AboutTest : public testsupport::ProgramTest {
protected:
    // The start window where the program put it, without running its start-up.
    Startfrm& startAt(int left, int top, int width, int height) {
        // The shared default Startfrm is moved, and the globals StartWidth and StartHeight get the
        // same size, so anything About reads of the start window's size agrees.
        Startfrm& s = defaultInstance<Startfrm>();
        s.move(left, top, width, height);
        StartWidth = width;
        StartHeight = height;
        return s;
    }
    // Shows the About window modally and runs what the user does in it; the window closes
    // itself afterwards unless the user did.
    void showAbout(std::function<void(About1&)> whileOpen) {
        // The callback is registered before show(true) opens the window. Unloading it when the
        // test did not means the modal show ends after every test body.
        onModal(QStringLiteral("About1"), [whileOpen](Form& f) {
            auto& about = static_cast<About1&>(f);
            whileOpen(about);
            if (!about.isUnloaded()) about.unload();
        });
        defaultInstance<About1>().show(true);
    }
};

TEST_F(AboutTest, FullScreenDisplayTakesItsShareOfTheStartWindowCentredALittleLow) {
    // Worked numbers for a 15000 by 11000 start window at (300,150): width 0.42*15000 = 6300,
    // height 0.47*11000 = 5170, left 300+7500-3150 = 4650, top 150+5500-2585+330 = 3395.
    DisplayMode = 0;
    startAt(300, 150, 15000, 11000);
    int width = 0, height = 0, left = 0, top = 0;
    bool resizer = false;
    showAbout([&](About1& a) {
        width = a.width();
        height = a.height();
        left = a.left();
        top = a.top();
        // vsElasticLight1 is expected enabled here; the smaller-display test expects it off.
        resizer = a.vsElasticLight1.enabled;
        // Every activation takes the same share again.
        a.setWidth(4000);
        a.Form_Activate();
        // int(0.42*15000) is 6300, so the 4000 set just before does not survive Form_Activate.
        EXPECT_EQ(a.width(), int(0.42 * 15000));
    });
    // The values were captured while the window was open, since it is unloaded by the time show
    // returns.
    EXPECT_EQ(width, int(0.42 * 15000));
    EXPECT_EQ(height, int(0.47 * 11000));
    EXPECT_EQ(left, 300 + 15000 / 2 - width / 2);
    // The extra 330 twips put the window that much lower than centred, the 'a little low' of the
    // test's name.
    EXPECT_EQ(top, 150 + 11000 / 2 - height / 2 + 330);
    EXPECT_TRUE(resizer);
}

TEST_F(AboutTest, SmallerDisplayKeepsTheDesignedSizeAndIsOnlyPlaced) {
    // For a 12000 by 9000 start window at (1200,900), the centre is at 1200+6000 across and
    // 900+4500 down.
    DisplayMode = 9;
    startAt(1200, 900, 12000, 9000);
    int width = 0, height = 0, left = 0, top = 0, okLeft = 0;
    showAbout([&](About1& a) {
        width = a.width();
        height = a.height();
        left = a.left();
        top = a.top();
        okLeft = a.Command1.left();
        EXPECT_FALSE(a.vsElasticLight1.enabled);
    });
    // A freshly constructed About1 that is never shown gives the designed size and OK position to
    // compare against.
    const About1 designed;
    EXPECT_EQ(width, designed.width());
    EXPECT_EQ(height, designed.height());
    EXPECT_EQ(left, 1200 + 6000 - width / 2);
    // As in full screen, the window sits 330 twips lower than centred on the start window.
    EXPECT_EQ(top, 900 + 4500 - height / 2 + 330);
    // OK keeps its designed left, so in this mode the window is only moved, not laid out again.
    EXPECT_EQ(okLeft, designed.Command1.left());
}

TEST_F(AboutTest, ShowsTheProductTheMakerAndTheWebSiteOnTheLabelsBackground) {
    QString caption, text, web, label4;
    // back and label2 start different, so the final equality can only pass if both were read.
    Color back = 0, label2 = 1;
    showAbout([&](About1& a) {
        caption = a.caption();
        text = a.Label1.caption();
        web = a.Label5.caption();
        label4 = a.Label4.caption();
        back = a.backColor();
        label2 = a.Label2.backColor();
    });
    EXPECT_EQ(caption, QStringLiteral("About Quorvane"));
    // Lines are separated by a lone carriage return; the no-newline check below rules out CR LF.
    const QStringList lines = text.split(QLatin1Char('\r'));
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("Quorvane"));
    EXPECT_EQ(lines[1], QStringLiteral("Version 6.0a"));
    // The third line is blank, between the version and the maker.
    EXPECT_EQ(lines[2], QString());
    EXPECT_EQ(lines[3], QStringLiteral("Dravelin Software"));
    EXPECT_FALSE(text.contains(QLatin1Char('\n')));
    // The last line is only required to hold an @, so its exact text is not fixed here.
    EXPECT_TRUE(lines.last().contains(QLatin1Char('@')));
    EXPECT_EQ(label4, QStringLiteral("Web Site:"));
    // Label5 only has to show part of MakerWebAddress, not necessarily all of it.
    EXPECT_TRUE(MakerWebAddress.contains(web));
    EXPECT_EQ(back, label2);
}

TEST_F(AboutTest, OkTheOkEntryAndTheWebSiteLabel) {
    showAbout([&](About1& a) {
        // The click on Label5 and then Enter on it each open the site once.
        testsupport::mouseClick(a.Label5);
        a.Label5.setFocus();
        testsupport::pressKey(a.Label5, Qt::Key_Return);
        a.Command1.click();
        EXPECT_TRUE(a.isUnloaded());
    });
    showAbout([&](About1& a) {
        // The mOOK menu entry closes the window just as Command1 does.
        a.mOOK.click();
        EXPECT_TRUE(a.isUnloaded());
    });
    // Two addresses in all: the click and the Enter on Label5. Neither Command1 nor mOOK opens the
    // site.
    ASSERT_EQ(shell->urls.size(), 2u);
    EXPECT_EQ(shell->urls[0], MakerWebAddress);
    EXPECT_EQ(shell->urls[1], MakerWebAddress);
    // Once unloaded, no About1 instance remains, so a later opening starts fresh.
    EXPECT_EQ(existingInstance<About1>(), nullptr);
}

TEST_F(AboutTest, RightButtonOverEveryPartPopsUpTheOptMenu) {
    showAbout([&](About1& a) {
        // A left-button release pops up nothing.
        a.Label1.raiseMouseUp(Mouse::Left, 0, 0, 0);
        EXPECT_TRUE(popups().empty());
        // Nine controls here plus the form itself below make the ten popups counted after the
        // window closes.
        for (Control* c : std::initializer_list<Control*>{&a.Command1, &a.Image1, &a.Image2, &a.Label1, &a.Label2,
                                                          &a.Label4, &a.Label5, &a.Label6, &a.SSPanel1})
            c->raiseMouseUp(Mouse::Right, 0, 0, 0);
        a.Form_MouseUp(Mouse::Right, 0, 0, 0);
        // "Opt" only pops up: it is not on a menu bar.
        EXPECT_EQ(a.mO.caption(), QStringLiteral("Opt"));
        ASSERT_EQ(a.mO.children().size(), 1u);
        EXPECT_EQ(a.mO.children()[0]->caption(), QStringLiteral("OK"));
    });
    EXPECT_EQ(popups().size(), 10u);
    for (const QString& name : popups()) EXPECT_EQ(name, QStringLiteral("mO"));
}

// ---- the F9 code box -------------------------------------------------------------------------

struct CodeCase {
    // Used as the test instance name by the instantiation's name generator.
    const char* name;
    const char* typed;  // nullptr: the input box is cancelled
    int box;            // 0 none, 1 the author's box, 2 the version box
};

class CodeBoxTest : public AboutTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(CodeBoxTest, F9OnOkAsksForACodeAndOnlyTheCodeOrTheTwoWordsAnswer) {
    const CodeCase& c = GetParam();
    // Both answers are queued before About opens. A null typed answers with a default-constructed
    // QString.
    dialogs->answerInput(QStringLiteral("Code Box"), c.typed ? QString::fromLatin1(c.typed) : QString());
    if (c.box) dialogs->answer(InfoTitle, Answer::OK);
    showAbout([&](About1& a) {
        a.Command1.setFocus();
        // Key code 120 is F9, as the test's name says; it is sent to the window's key handling
        // while Command1 has focus.
        a.dispatchKey(120, 0, 0);
        // Neither the code box nor the information box closes the About window.
        EXPECT_FALSE(a.isUnloaded());
    });
    auto inputs = dialogs->shownWithTitle(QStringLiteral("Code Box"));
    // Every case shows exactly one input box with this prompt, whatever is typed.
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0].text, QStringLiteral("Enter Code Now"));
    auto shown = dialogs->shownWithTitle(InfoTitle);
    if (!c.box) {
        EXPECT_TRUE(shown.empty());
        return;
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].flags, Msg::Information | Msg::OKOnly);
    const QStringList lines = shown[0].text.split(QLatin1Char('\r'));
    // The author's box has eight lines and the version box seven.
    ASSERT_EQ(lines.size(), c.box == 1 ? 8 : 7);
    EXPECT_EQ(lines[0], QStringLiteral("This Software was Written"));
    if (c.box == 1) {
        // In the author's box the maker stands alone on the third line; the version box puts it on
        // the second line after 'by'.
        EXPECT_EQ(lines[2], QStringLiteral("Dravelin Software,"));
    } else {
        EXPECT_EQ(lines[1], QStringLiteral("by Dravelin Software,"));
    }
    // Both boxes end with the same three lines.
    EXPECT_EQ(lines.mid(lines.size() - 3),
              (QStringList{QStringLiteral("Windows Version: 2003 - 2005."), QStringLiteral("Version 6.0a"),
                           QStringLiteral("Latest Update: 1/06/05")}));
}

// The code matches in any letter case ('VEPS', 'veps'), as do the two words 'Version' and 'Update'
// ('uPdAtE'). 'versions', any other word, empty text and a cancelled box show no information box.
INSTANTIATE_TEST_SUITE_P(Answers, CodeBoxTest,
                         ::testing::Values(CodeCase{"CodeInCapitals", "VEPS", 1},
                                           CodeCase{"CodeInLowerCase", "veps", 1}, CodeCase{"Version", "Version", 2},
                                           CodeCase{"Update", "uPdAtE", 2}, CodeCase{"WordAndMore", "versions", 0},
                                           CodeCase{"Other", "help", 0}, CodeCase{"Empty", "", 0},
                                           CodeCase{"Cancelled", nullptr, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// As the window opens, the keys a user presses go to OK: F9 asks for the code, Enter closes it
// without opening the web site.
TEST_F(AboutTest, TheWindowOpensWithOkFocusedForF9AndEnter) {
    // The input box is answered as cancelled, so F9 shows it once and nothing follows.
    dialogs->answerInput(QStringLiteral("Code Box"), QString());
    showAbout([&](About1& a) {
        // The widget the window gives its keys to, active or not.
        QWidget* focus = a.Command1.widget()->window()->focusWidget();
        ASSERT_NE(focus, nullptr);
        // QTest sends real key events to the focused widget, so this shows that Command1 holds
        // focus from the moment the window opens.
        QTest::keyClick(focus, Qt::Key_F9);
        EXPECT_EQ(dialogs->shownWithTitle(QStringLiteral("Code Box")).size(), 1u);
        QTest::keyClick(focus, Qt::Key_Return);
        // The empty URL list checked after the window closes shows that Enter went to OK, not to
        // the web label.
        EXPECT_TRUE(a.isUnloaded());
    });
    EXPECT_TRUE(shell->urls.empty());
}

TEST_F(AboutTest, OtherKeysOnOkAskNothing) {
    showAbout([&](About1& a) {
        a.Command1.setFocus();
        a.dispatchKey(119, 0, 0);  // F8
        a.dispatchKey('V', 0, 'v');
    });
    // Neither F8 nor an ordinary letter shows any dialog.
    EXPECT_TRUE(dialogs->shown().empty());
}

// The web site's label and address at their own type size, whole, beside each other and
// before OK, opened from the start window of either display at 800 by 600 and 1280 by 1024
// under a window manager.
struct AboutScreen {
    const char* name;
    int width, height;  // twips
    QByteArray record;  // record 35
};

class AboutLookTest : public AboutTest, public ::testing::WithParamInterface<AboutScreen> {};

TEST_P(AboutLookTest, TheWebSiteLabelIsReadable) {
    // Twips at 15 per pixel: 12000 by 9000 is 800 by 600, and 19200 by 15360 is 1280 by 1024.
    screen->setSize(GetParam().width, GetParam().height);
    screen->frameWindows();
    // GColor3.Fil is built by hand: 34 empty 20-byte records, then record 35. Record 35 holds the
    // text's length in byte 0, a zero and the text from byte 2. For example 'Yes' gives 3, 0, 'Y',
    // 'e', 's' and 15 zeros, 700 bytes in all.
    QByteArray settings(34 * 20, '\0');
    QByteArray record(20, '\0');
    record[0] = char(GetParam().record.size());
    record.replace(2, GetParam().record.size(), GetParam().record);
    folder->write(QStringLiteral("GColor3.Fil"), settings + record);
    // About is reached through the start window's Help entry mHA, after the start window has been
    // shown and its events processed.
    Startfrm& s = defaultInstance<Startfrm>();
    s.show();
    doEvents();
    bool seen = false;
    onModal(QStringLiteral("About1"), [&](Form& f) {
        auto& a = static_cast<About1&>(f);
        // Events are processed again so fonts and geometry reach the widgets before they are
        // measured.
        doEvents();
        seen = true;
        for (Label* l : {&a.Label4, &a.Label5})
            EXPECT_EQ(l->widget()->font().pointSizeF(), l->font().size) << l->caption().toStdString();
        // Label4 ends before Label5 starts, and Label5 ends before OK starts.
        EXPECT_LE(a.Label4.left() + a.Label4.width(), a.Label5.left());
        EXPECT_LE(a.Label5.left() + a.Label5.width(), a.Command1.left());
        a.unload();
    });
    s.Menus.mHA.click();
    // seen shows that the click really opened About.
    EXPECT_TRUE(seen);
}

INSTANTIATE_TEST_SUITE_P(Screens, AboutLookTest,
                         ::testing::Values(AboutScreen{"Full800x600", 12000, 9000, "No"},
                                           AboutScreen{"Smaller800x600", 12000, 9000, "Yes"},
                                           AboutScreen{"Full1280x1024", 19200, 15360, "No"},
                                           AboutScreen{"Smaller1280x1024", 19200, 15360, "Yes"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
