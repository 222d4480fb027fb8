// A person's input reaches the control's handler, once, for every control kind that has one:
// the mouse pressed and released on the widget that receives it (a label, a picture, a panel,
// the inner viewport of a text box), the keys a person presses (Enter, Space, arrows, access
// keys) and the press or toggle of assistive technology. A control covered by a panel, or
// hidden, takes none of it.
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/RichTextBox.h"
#include "tests/support/platform/PlatformFakes.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

using namespace platform;

// A host form holds one control of each kind, a hidden button, and a page with a button, check box
// and link that a panel covers. The fixture shows the form, makes it the active window, and hooks
// every control's Click, DblClick, MouseDown and MouseUp so each appends "name event" to one
// shared list. Each test then compares that list with the sequence it expects. act delivers input
// in one of four ways: a mouse click through the window at the control's centre, a key to the
// focused widget, an accessibility action to the widget's interface, or an access key to the
// window. A second suite drives the program's real message box with Esc and the close box for each
// button set.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Members are built in declaration order. SSFrame1 and Under are therefore built before the
// options and Under* controls that name them as their container in the second constructor
// argument.
class InputHost : public Form {
public:
    // Cover spans x 0 to 6400 and y 4200 to 6900 (with move taking x, y, width, height). That
    // encloses Under's 120 to 6120 by 4300 to 6700, so every point of the page lies under the
    // panel.
    InputHost()
        : Form(QStringLiteral("InputHost")),
          Command1(*this, *this, QStringLiteral("Command1")),
          SSCommand1(*this, *this, QStringLiteral("SSCommand1")),
          SSFrame1(*this, *this, QStringLiteral("SSFrame1")),
          SSOption1(*this, SSFrame1, QStringLiteral("SSOption1")),
          SSOption2(*this, SSFrame1, QStringLiteral("SSOption2")),
          SSCheck1(*this, *this, QStringLiteral("SSCheck1")),
          Label1(*this, *this, QStringLiteral("Label1")),
          Label2(*this, *this, QStringLiteral("Label2")),
          Image1(*this, *this, QStringLiteral("Image1")),
          SSPanel1(*this, *this, QStringLiteral("SSPanel1")),
          Text1(*this, *this, QStringLiteral("Text1")),
          Text2(*this, *this, QStringLiteral("Text2"), -1, true),
          RText1(*this, *this, QStringLiteral("RText1")),
          Hidden1(*this, *this, QStringLiteral("Hidden1")),
          Under(*this, *this, QStringLiteral("Under")),
          UnderCommand(*this, Under, QStringLiteral("UnderCommand")),
          UnderCheck(*this, Under, QStringLiteral("UnderCheck")),
          UnderLink(*this, Under, QStringLiteral("UnderLink")),
          Cover(*this, *this, QStringLiteral("Cover")) {
        move(0, 0, 12000, 9000);
        Command1.move(120, 120, 1800, 400);
        // The & in a caption marks its access key. act reads it back with QKeySequence::mnemonic,
        // so "&Begin" gives Alt+B.
        Command1.setCaption(QStringLiteral("&Begin"));
        SSCommand1.move(2100, 120, 1800, 400);
        SSCommand1.setCaption(QStringLiteral("&Next Topic"));
        SSFrame1.move(120, 700, 3000, 1400);
        SSFrame1.setCaption(QStringLiteral("Text Location"));
        SSOption1.move(120, 250, 2000, 350);
        SSOption1.setCaption(QStringLiteral("&Left"));
        SSOption2.move(120, 950, 2000, 350);
        SSOption2.setCaption(QStringLiteral("Cen&ter"));
        SSCheck1.move(3300, 700, 2600, 400);
        SSCheck1.setCaption(QStringLiteral("&Physical Safeguards"));
        Label1.move(3300, 1300, 2600, 400);
        Label1.setCaption(QStringLiteral("Web Site:"));
        Label2.move(3300, 1800, 2600, 400);
        Label2.setCaption(QStringLiteral("Office of Civil Rights"));
        // Only Label2 is a link, which is why the table expects Enter, Space and Press to raise
        // Click on Label2 but lists no such case for Label1.
        Label2.setLink(true);
        Image1.move(6100, 120, 1200, 1200);
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        Image1.setPicture(picture);
        SSPanel1.move(6100, 1500, 2400, 800);
        SSPanel1.setCaption(QStringLiteral("Backup Complete"));
        Text1.move(120, 2300, 3000, 400);
        Text2.move(120, 2800, 3000, 1200);
        Text2.setText(QStringLiteral("line one\r\nline two"));
        RText1.move(3300, 2300, 4000, 1700);
        RText1.setText(QStringLiteral("Security incident procedures"));
        Hidden1.move(8000, 120, 1800, 400);
        Hidden1.setCaption(QStringLiteral("&Hidden"));
        // Hidden1 keeps its caption "&Hidden", so the AccessKey case checks that a hidden button
        // ignores a mnemonic it still carries.
        Hidden1.setVisible(false);
        // A page with a button, a check box and a link, and a panel shown over all of it.
        Under.move(120, 4300, 6000, 2400);
        UnderCommand.move(120, 120, 1800, 400);
        UnderCommand.setCaption(QStringLiteral("Spell &Check"));
        UnderCheck.move(120, 700, 2400, 400);
        UnderCheck.setCaption(QStringLiteral("Technical &Safeguards"));
        UnderLink.move(120, 1300, 2400, 400);
        UnderLink.setCaption(QStringLiteral("NIST Publications"));
        UnderLink.setLink(true);
        Cover.move(0, 4200, 6400, 2700);
        Cover.setCaption(QStringLiteral("Worksheet title"));
    }
    CommandButton Command1;
    SSCommand SSCommand1;
    SSFrame SSFrame1;
    SSOption SSOption1;
    SSOption SSOption2;
    SSCheck SSCheck1;
    Label Label1;
    Label Label2;
    Image Image1;
    SSPanel SSPanel1;
    TextBox Text1;
    TextBox Text2;
    RichTextBox RText1;
    CommandButton Hidden1;
    SSPanel Under;
    CommandButton UnderCommand;
    SSCheck UnderCheck;
    Label UnderLink;
    SSPanel Cover;
};

// What a person does to a control.
enum class Input { Mouse, Enter, Space, Press, Toggle, AccessKey };

// One row of the parameterized table. events is the recorded list joined with ", ", and an empty
// string means the input must raise nothing.
struct InputCase {
    const char* control;
    Input input;
    const char* events;  // the control's events, in order
};

// gtest uses this to name each parameter in its output. names is indexed by the enum's value, so
// it must list the Input members in the same order.
std::ostream& operator<<(std::ostream& os, const InputCase& c) {
    static const char* const names[] = {"Mouse", "Enter", "Space", "Press", "Toggle", "AccessKey"};
    return os << c.control << " " << names[int(c.input)];
}

class UserInputTest : public testsupport::PlatformTest, public ::testing::WithParamInterface<InputCase> {
protected:
    // The hooks are installed only after show and doEvents, so anything raised while the form
    // first appears is not recorded. Each lambda captures the control's name by value and writes
    // to this fixture's events.
    void SetUp() override {
        PlatformTest::SetUp();
        host = &defaultInstance<InputHost>();
        host->show();
        QApplication::setActiveWindow(host->widget());
        doEvents();
        for (Control* c : host->controls()) {
            const QString name = c->name();
            c->onClick = [this, name] { events.push_back(name + QStringLiteral(" Click")); };
            c->onDblClick = [this, name] { events.push_back(name + QStringLiteral(" DblClick")); };
            // Only the button number is recorded. The left button shows up as 1 and the right as 2
            // in the expected strings, and the other three arguments are ignored.
            c->onMouseDown = [this, name](int b, int, int, int) {
                events.push_back(name + QStringLiteral(" MouseDown %1").arg(b));
            };
            c->onMouseUp = [this, name](int b, int, int, int) {
                events.push_back(name + QStringLiteral(" MouseUp %1").arg(b));
            };
        }
    }
    // Looks a control up by name. On a miss it records a failure but returns Command1, so the test
    // goes on with a real reference instead of a null one.
    Control& control(const QString& name) {
        for (Control* c : host->controls())
            if (c->name() == name) return *c;
        ADD_FAILURE() << "no control " << name.toStdString();
        return host->Command1;
    }
    // The widget the mouse lands on: a box that scrolls takes it on its inner viewport.
    static QWidget* surface(Control& c) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(c.widget())) return area->viewport();
        return c.widget();
    }
    // A press and release at the middle of the control, delivered to the window as the window
    // system delivers it, so that whatever stands on top there receives it.
    void clickAt(Control& c, Qt::MouseButton button = Qt::LeftButton) {
        QWidget* w = c.widget();
        // The centre is mapped into host coordinates because the events go to the host's window.
        // Qt then picks the topmost widget at that point, which is how a covered control's click
        // ends up as Cover's events.
        const QPoint at = w->mapTo(host->widget(), w->rect().center());
        QWindow* window = host->widget()->windowHandle();
        QTest::mousePress(window, button, {}, at);
        QTest::mouseRelease(window, button, {}, at);
        // doEvents lets any queued handler run before the caller reads events.
        doEvents();
    }
    void act(Control& c, Input input) {
        QWidget* w = c.widget();
        switch (input) {
        case Input::Mouse: clickAt(c); break;
        case Input::Enter:
        case Input::Space: {
            // A control that cannot take the focus is given the key all the same, as if it had
            // the focus: it must not act on it either.
            c.setFocus();
            // setFocus may put the focus on an inner widget of the control. The key then goes to
            // whichever widget actually holds the focus.
            QWidget* to = w->hasFocus() ? QApplication::focusWidget() : w;
            QTest::keyClick(to, input == Input::Enter ? Qt::Key_Return : Qt::Key_Space);
            break;
        }
        case Input::Press:
        case Input::Toggle: {
            // The ASSERTs here return from act only. A widget without an action interface fails
            // the test and sends no input.
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            ASSERT_NE(a, nullptr);
            ASSERT_NE(a->actionInterface(), nullptr);
            a->actionInterface()->doAction(input == Input::Press ? QAccessibleActionInterface::pressAction()
                                                                 : QAccessibleActionInterface::toggleAction());
            break;
        }
        case Input::AccessKey: {
            // Only button widgets carry a mnemonic in their text, so AccessKey rows name only
            // buttons and check boxes.
            auto* b = qobject_cast<QAbstractButton*>(w);
            ASSERT_NE(b, nullptr);
            const QKeySequence key = QKeySequence::mnemonic(b->text());
            ASSERT_FALSE(key.isEmpty());
            // The sequence goes to the host window rather than to the button, so the shortcut is
            // resolved the way a real key press would be. A covered or hidden button must not
            // answer it.
            QTest::keySequence(host->widget(), key);
            break;
        }
        }
        doEvents();
    }
    InputHost* host = nullptr;
    // gtest builds a new fixture for each test, so every test starts with an empty list.
    std::vector<QString> events;
};

TEST_P(UserInputTest, RunsTheHandlerOnce) {
    const InputCase& c = GetParam();
    Control& ctl = control(QString::fromLatin1(c.control));
    act(ctl, c.input);
    QStringList got;
    for (const QString& e : events) got << e;
    // A mouse row records three entries that join to "Command1 MouseDown 1, Command1 MouseUp 1,
    // Command1 Click". A row that records nothing joins to "", which matches the empty
    // expectation.
    EXPECT_EQ(got.join(QStringLiteral(", ")).toStdString(), std::string(c.events));
}

// The covered rows expect Cover's own events for the mouse and nothing at all for keys, access
// keys and assistive actions.
INSTANTIATE_TEST_SUITE_P(
    EveryControlKind, UserInputTest,
    ::testing::Values(
        // The mouse, on the widget that receives it.
        InputCase{"Command1", Input::Mouse, "Command1 MouseDown 1, Command1 MouseUp 1, Command1 Click"},
        InputCase{"SSCommand1", Input::Mouse, "SSCommand1 MouseDown 1, SSCommand1 MouseUp 1, SSCommand1 Click"},
        InputCase{"SSOption2", Input::Mouse, "SSOption2 MouseDown 1, SSOption2 MouseUp 1, SSOption2 Click"},
        InputCase{"SSCheck1", Input::Mouse, "SSCheck1 MouseDown 1, SSCheck1 MouseUp 1, SSCheck1 Click"},
        InputCase{"Label1", Input::Mouse, "Label1 MouseDown 1, Label1 MouseUp 1, Label1 Click"},
        InputCase{"Label2", Input::Mouse, "Label2 MouseDown 1, Label2 MouseUp 1, Label2 Click"},
        InputCase{"Image1", Input::Mouse, "Image1 MouseDown 1, Image1 MouseUp 1, Image1 Click"},
        InputCase{"SSPanel1", Input::Mouse, "SSPanel1 MouseDown 1, SSPanel1 MouseUp 1, SSPanel1 Click"},
        InputCase{"SSFrame1", Input::Mouse, "SSFrame1 MouseDown 1, SSFrame1 MouseUp 1, SSFrame1 Click"},
        InputCase{"Text1", Input::Mouse, "Text1 MouseDown 1, Text1 MouseUp 1, Text1 Click"},
        InputCase{"Text2", Input::Mouse, "Text2 MouseDown 1, Text2 MouseUp 1, Text2 Click"},
        InputCase{"RText1", Input::Mouse, "RText1 MouseDown 1, RText1 MouseUp 1, RText1 Click"},
        // The keys a person presses on the focused control.
        InputCase{"Command1", Input::Enter, "Command1 Click"},
        InputCase{"SSCommand1", Input::Enter, "SSCommand1 Click"}, InputCase{"Label2", Input::Enter, "Label2 Click"},
        InputCase{"Command1", Input::Space, "Command1 Click"}, InputCase{"SSOption2", Input::Space, "SSOption2 Click"},
        InputCase{"SSCheck1", Input::Space, "SSCheck1 Click"}, InputCase{"Label2", Input::Space, "Label2 Click"},
        InputCase{"Command1", Input::AccessKey, "Command1 Click"},
        InputCase{"SSCommand1", Input::AccessKey, "SSCommand1 Click"},
        InputCase{"SSOption2", Input::AccessKey, "SSOption2 Click"},
        InputCase{"SSCheck1", Input::AccessKey, "SSCheck1 Click"},
        // Assistive technology's actions.
        InputCase{"Command1", Input::Press, "Command1 Click"},
        InputCase{"SSCommand1", Input::Press, "SSCommand1 Click"}, InputCase{"Label2", Input::Press, "Label2 Click"},
        InputCase{"SSOption2", Input::Toggle, "SSOption2 Click"},
        InputCase{"SSCheck1", Input::Toggle, "SSCheck1 Click"},
        // Behind a panel: the panel takes the mouse, and nothing else reaches them.
        InputCase{"UnderCommand", Input::Mouse, "Cover MouseDown 1, Cover MouseUp 1, Cover Click"},
        InputCase{"UnderCheck", Input::Mouse, "Cover MouseDown 1, Cover MouseUp 1, Cover Click"},
        InputCase{"UnderLink", Input::Mouse, "Cover MouseDown 1, Cover MouseUp 1, Cover Click"},
        InputCase{"UnderCommand", Input::Enter, ""}, InputCase{"UnderCommand", Input::Space, ""},
        InputCase{"UnderLink", Input::Enter, ""}, InputCase{"UnderCommand", Input::AccessKey, ""},
        InputCase{"UnderCheck", Input::AccessKey, ""}, InputCase{"UnderCommand", Input::Press, ""},
        InputCase{"UnderCheck", Input::Toggle, ""}, InputCase{"UnderLink", Input::Press, ""},
        // Hidden.
        InputCase{"Hidden1", Input::Space, ""}, InputCase{"Hidden1", Input::AccessKey, ""},
        InputCase{"Hidden1", Input::Press, ""}));

TEST_F(UserInputTest, TheStateChangesWithTheInputAndMatchesWhatTheHandlerReads) {
    std::vector<int> seen;
    // This replaces SetUp's hook, so SSCheck1's clicks go to seen instead of events. The value is
    // read inside Click, so it must already have changed by the time the handler runs.
    host->SSCheck1.onClick = [&] { seen.push_back(host->SSCheck1.value()); };
    act(host->SSCheck1, Input::Toggle);
    act(host->SSCheck1, Input::Space);
    clickAt(host->SSCheck1);
    // From unchecked, Toggle gives 1, Space gives 0, and the mouse gives 1 again. One entry per
    // input also shows that each input raised Click once.
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 1}));
    // The check box on screen and for assistive technology shows the same value.
    auto* box = qobject_cast<QAbstractButton*>(host->SSCheck1.widget());
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(box)->state().checked);

    // An option turned on by the user turns the other one of its group off; the arrow key
    // moves the choice on and runs Click of the option it reaches, once.
    events.clear();
    // Toggling SSOption1 on records "SSOption1 Click". The Down arrow then moves the choice to
    // SSOption2, which adds exactly one "SSOption2 Click" and clears SSOption1.
    act(host->SSOption1, Input::Toggle);
    EXPECT_TRUE(host->SSOption1.value());
    host->SSOption1.setFocus();
    QTest::keyClick(host->SSOption1.widget(), Qt::Key_Down);
    doEvents();
    EXPECT_EQ(events, (std::vector<QString>{"SSOption1 Click", "SSOption2 Click"}));
    EXPECT_FALSE(host->SSOption1.value());
    EXPECT_TRUE(host->SSOption2.value());
}

TEST_F(UserInputTest, ADoubleClickOnALabelOrInATextRaisesClickThenDblClick) {
    for (Control* c : std::initializer_list<Control*>{&host->Label1, &host->Text2, &host->RText1}) {
        events.clear();
        // The events go straight to the surface widget, not through the window, so stacking plays
        // no part here. Text boxes receive them on their viewport.
        QWidget* w = surface(*c);
        const QPoint at = w->rect().center();
        // A double click as the window system delivers it: press, release, the second press
        // as a double click, release.
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
        // The second press is sent as a DblClick event and not as a MouseButtonPress. The expected
        // list therefore has no second MouseDown and no second Click, only DblClick followed by
        // the final MouseUp.
        QMouseEvent second(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(w, &second);
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
        doEvents();
        const QString n = c->name();
        EXPECT_EQ(events, (std::vector<QString>{n + " MouseDown 1", n + " MouseUp 1", n + " Click", n + " DblClick",
                                                n + " MouseUp 1"}))
            << n.toStdString();
    }
}

TEST_F(UserInputTest, AClickInTheTextRaisesClickWithTheCaretAlreadyWhereItWasClicked) {
    RichTextBox& box = host->RText1;
    int caretAtClick = -1;
    box.onClick = [&] { caretAtClick = box.selStart(); };
    QWidget* viewport = surface(box);
    // find returns a cursor that selects "incident", and cursorRect gives the caret rectangle at
    // that cursor.
    const QRect word = box.editor()->cursorRect(box.editor()->document()->find(QStringLiteral("incident")));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, word.center() + QPoint(1, 0));
    // "Security " is 9 characters long, so "incident" covers positions 9 to 17. A caret in that
    // range when Click runs shows the click had already moved it there.
    EXPECT_GE(caretAtClick, 9);
    EXPECT_LE(caretAtClick, 17);
}

TEST_F(UserInputTest, ARightClickOnALabelReachesTheLabelAloneAndRaisesNoClick) {
    clickAt(host->Label1, Qt::RightButton);
    // A right click records button 2 for the press and the release but no Click, and no other
    // control receives it.
    EXPECT_EQ(events, (std::vector<QString>{"Label1 MouseDown 2", "Label1 MouseUp 2"}));
}

TEST_F(UserInputTest, TheRoleIsTheOneTheControlHasWhenAReaderAsks) {
    // A screen reader may ask before the window has made the panel a status line or the label
    // a link (the interface is made at the first event it hears).
    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(host->SSPanel1.widget());
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(host->Label1.widget());
    EXPECT_EQ(panel->role(), QAccessible::Pane);
    EXPECT_EQ(label->role(), QAccessible::StaticText);
    // The interfaces were fetched before these calls, yet the same pointers must now report
    // StatusBar and Link. The role is therefore read when a reader asks, not fixed when the
    // interface was made.
    host->SSPanel1.setAccessibleLive(true);
    host->Label1.setLink(true);
    EXPECT_EQ(panel->role(), QAccessible::StatusBar);
    EXPECT_EQ(label->role(), QAccessible::Link);
}

TEST_F(UserInputTest, WhatAPanelCoversTakesNoFocusAndIsNotShowingUntilThePanelGoes) {
    // The control's own isShowing and the accessible invisible state are both checked, so the
    // screen and the reader must agree.
    auto showing = [](Control& c) { return !QAccessible::queryAccessibleInterface(c.widget())->state().invisible; };
    for (Control* c : std::initializer_list<Control*>{&host->UnderCommand, &host->UnderCheck, &host->UnderLink}) {
        EXPECT_FALSE(c->isShowing()) << c->name().toStdString();
        EXPECT_FALSE(showing(*c)) << c->name().toStdString();
        c->setFocus();
        EXPECT_FALSE(c->hasFocus()) << c->name().toStdString();
    }
    EXPECT_TRUE(showing(host->Cover));
    EXPECT_TRUE(showing(host->Command1));
    EXPECT_FALSE(showing(host->Hidden1));

    // Tab never stops behind the panel.
    host->Command1.setFocus();
    // 30 Tab presses is more than the 19 controls InputHost declares. Each press checks that none
    // of the covered controls has taken the focus.
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        for (Control* c : std::initializer_list<Control*>{&host->UnderCommand, &host->UnderCheck, &host->UnderLink})
            EXPECT_FALSE(c->widget()->hasFocus()) << c->name().toStdString();
    }

    // The panel hidden, the page is there again, for the mouse, the keys and the reader.
    host->Cover.setVisible(false);
    doEvents();
    EXPECT_TRUE(showing(host->UnderCommand));
    act(host->UnderCommand, Input::AccessKey);
    clickAt(host->UnderLink);
    // The list holds only these four entries, so none of the earlier setFocus calls or Tab presses
    // raised a handler on any control.
    EXPECT_EQ(events, (std::vector<QString>{"UnderCommand Click", "UnderLink MouseDown 1", "UnderLink MouseUp 1",
                                            "UnderLink Click"}));
    // A panel that covers only part of a control leaves it reachable.
    host->Cover.setVisible(true);
    // At width 1000 the panel ends at x 1000, well short of Under's right edge at 6120. It covers
    // only part of the page, so UnderCommand must count as showing again.
    host->Cover.move(0, 4200, 1000, 2700);
    doEvents();
    EXPECT_TRUE(showing(host->UnderCommand));
}

TEST_F(UserInputTest, CtrlTabLeavesAControlThatTypesTabAlsoWhenTheOthersHaveNoTabStop) {
    RichTextBox& box = host->RText1;
    box.setFocus();
    // With every other control out of the tab order, Ctrl+Tab still has to find somewhere to go.
    for (Control* c : host->controls())
        if (c != &box) c->setTabStop(false);
    QTest::keyClick(box.widget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_FALSE(box.widget()->hasFocus());
    Control* next = host->activeControl();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->canTakeFocus());
    EXPECT_TRUE(next->isShowing());
    // Ctrl+Shift+Tab arrives as Backtab with both modifiers. It must bring the focus back into the
    // rich text box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(box.widget()->hasFocus());
}

// ---- the message box's escape ------------------------------------------------------------------

struct EscapeCase {
    // A Msg button-set value. The test ORs it with Msg::Question when it calls msgBox.
    int buttons;
    int answer;  // what Esc, then the close box, then No (or Ignore) give as the answer
};

class MessageBoxEscapeTest : public testsupport::PlatformTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(MessageBoxEscapeTest, EscAndTheCloseBoxAnswerOnlyABoxWithCancel) {
    // The real box of the program, not the test's script.
    std::unique_ptr<Dialogs> script = setDialogs(nullptr);
    std::vector<QString> steps;
    // The zero-delay timer fires only once msgBox's modal loop is running, so the active modal
    // widget is the box. ASSERTs inside the lambda end only the lambda.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, Qt::Key_Escape);
        steps.push_back(box->isVisible() ? "open after Esc" : "closed by Esc");
        if (!box->isVisible()) return;
        QCloseEvent close;
        // The close event goes to the box's window, the way the window system reports the title
        // bar's close box.
        QApplication::sendEvent(box->windowHandle(), &close);
        steps.push_back(box->isVisible() ? "open after close box" : "closed by close box");
        if (!box->isVisible()) return;
        // When neither Esc nor the close box ended the box, a click on No, or on Ignore for
        // AbortRetryIgnore, closes it. That is where the expected No and Ignore answers come from.
        QAbstractButton* last = box->button(QMessageBox::No);
        if (!last) last = box->button(QMessageBox::Ignore);
        ASSERT_NE(last, nullptr);
        last->click();
    });
    const int answer = msgBox(QStringLiteral("Save changes/entries before next action?"),
                              GetParam().buttons | Msg::Question, QStringLiteral("Save Changes?"));
    setDialogs(std::move(script));
    EXPECT_EQ(answer, GetParam().answer);
    // A box with Cancel, or with OK alone, must close on the first Esc. Every other box must stay
    // open through both Esc and the close box.
    if (GetParam().answer == Answer::Cancel || GetParam().buttons == Msg::OKOnly)
        EXPECT_EQ(steps, (std::vector<QString>{"closed by Esc"}));
    else
        EXPECT_EQ(steps, (std::vector<QString>{"open after Esc", "open after close box"}));
}

// One case for each of the six button sets: the four with Cancel or OK alone end on Esc, while
// YesNo and AbortRetryIgnore end on the button click.
INSTANTIATE_TEST_SUITE_P(
    EveryButtonSet, MessageBoxEscapeTest,
    ::testing::Values(EscapeCase{Msg::YesNo, Answer::No}, EscapeCase{Msg::YesNoCancel, Answer::Cancel},
                      EscapeCase{Msg::OKCancel, Answer::Cancel}, EscapeCase{Msg::OKOnly, Answer::OK},
                      EscapeCase{Msg::RetryCancel, Answer::Cancel}, EscapeCase{Msg::AbortRetryIgnore, Answer::Ignore}));

}  // namespace
