// The real font dialog opens on the font it is given, by that font's own face name and size,
// also where this system has no such face and shows another in its stead; OK without a change
// gives the font back as it was, and what the user changes is what changes.
#include "platform/widgets/Dialogs.h"
#include "tests/support/platform/PlatformFakes.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

using namespace platform;

namespace {

// One starting font for the parameterized tests. Its name also becomes the test-name suffix once
// the spaces are removed.
struct FontCase {
    const char* name;
    double size;
    bool bold, italic, underline, strikethrough;
    Color color;
};

class RealFontDialog : public ::testing::TestWithParam<FontCase> {
protected:
    // Keeps the Dialogs object that setDialogs hands back, so that TearDown can install it again
    // after each test.
    void SetUp() override { saved_ = setDialogs(nullptr); }  // the real dialogs
    void TearDown() override { setDialogs(std::move(saved_)); }

    // Runs step on the font dialog as soon as it is up, then presses its OK button with the
    // mouse.
    static void whenUp(std::function<void(QWidget*)> step) {
        // A zero timeout runs the lambda at the next turn of the event loop. Because whenUp is
        // called before fontDialog, that turn falls inside the dialog's modal loop, so
        // activeModalWidget is the font dialog.
        QTimer::singleShot(0, [step] {
            QWidget* d = QApplication::activeModalWidget();
            ASSERT_NE(d, nullptr);
            step(d);
            auto* box = d->findChild<QDialogButtonBox*>();
            ASSERT_NE(box, nullptr);
            QPushButton* ok = box->button(QDialogButtonBox::Ok);
            // The press and the release both land on the button's centre in its own coordinates,
            // with the global position mapped from that point. A release that leaves no button
            // held completes the click on the QPushButton.
            const QPointF at = QPointF(ok->rect().center());
            QMouseEvent press(QEvent::MouseButtonPress, at, ok->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QMouseEvent release(QEvent::MouseButtonRelease, at, ok->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            QApplication::sendEvent(ok, &press);
            QApplication::sendEvent(ok, &release);
        });
    }
    // Copies each field of the case into a FontChoice. Latin-1 is enough for the ASCII face names
    // used here.
    static FontChoice choiceOf(const FontCase& c) {
        FontChoice f;
        f.font.name = QString::fromLatin1(c.name);
        f.font.size = c.size;
        f.font.bold = c.bold;
        f.font.italic = c.italic;
        f.font.underline = c.underline;
        f.font.strikethrough = c.strikethrough;
        f.color = c.color;
        return f;
    }

private:
    std::unique_ptr<Dialogs> saved_;
};

TEST_P(RealFontDialog, OpensOnTheGivenFaceAndSizeAndOkWithoutAChangeKeepsThem) {
    const FontChoice given = choiceOf(GetParam());
    QString shownFace;
    double shownSize = 0;
    // Reads the face and size the dialog shows before OK is pressed. The captured values are
    // checked only after fontDialog returns.
    whenUp([&](QWidget* d) {
        shownFace = d->findChild<QFontComboBox*>()->currentText();
        shownSize = d->findChild<QDoubleSpinBox*>()->value();
    });
    FontChoice choice = given;
    // OK was pressed by whenUp, so fontDialog must report acceptance. Then choice is compared
    // field by field with given.
    ASSERT_TRUE(dialogs().fontDialog(choice));
    EXPECT_EQ(shownFace, given.font.name);
    EXPECT_EQ(shownSize, given.font.size);
    EXPECT_EQ(choice.font.name, given.font.name);
    EXPECT_EQ(choice.font.size, given.font.size);
    EXPECT_EQ(choice.font.bold, given.font.bold);
    EXPECT_EQ(choice.font.italic, given.font.italic);
    EXPECT_EQ(choice.font.underline, given.font.underline);
    EXPECT_EQ(choice.font.strikethrough, given.font.strikethrough);
    EXPECT_EQ(choice.color, given.color);
}

TEST_P(RealFontDialog, WhatTheUserChangesIsWhatChanges) {
    const FontChoice given = choiceOf(GetParam());
    whenUp([](QWidget* d) {
        auto* size = d->findChild<QDoubleSpinBox*>();
        size->setValue(size->value() + 4);
        auto* face = d->findChild<QFontComboBox*>();
        // Picks the face through the combo, as a user would. Bold is left alone, and the test
        // checks it comes back unchanged.
        face->setCurrentFont(QFont(QStringLiteral("DejaVu Serif")));
    });
    FontChoice choice = given;
    ASSERT_TRUE(dialogs().fontDialog(choice));
    EXPECT_EQ(choice.font.name, QStringLiteral("DejaVu Serif"));
    // The expectation clamps the size to 4 through 96. For example, 8.25 becomes max(4, 8.25) + 4
    // = 12.25, which is under 96, while a starting size of 94 would expect 96.
    EXPECT_DOUBLE_EQ(choice.font.size, std::min(96.0, std::max(4.0, given.font.size) + 4));
    EXPECT_EQ(choice.font.bold, given.font.bold);
}

// The cases are a face absent from this system, bold italic with a colour, underline and
// strikethrough with another colour, and a plain face that exists.
INSTANTIATE_TEST_SUITE_P(Fonts, RealFontDialog,
                         ::testing::Values(FontCase{"MS Sans Serif", 8.25, false, false, false, false,
                                                    0},  // no such face here
                                           FontCase{"Times New Roman", 12, true, true, false, false, 0x0000FF},
                                           FontCase{"Courier New", 9.5, false, false, true, true, 0xFF0000},
                                           FontCase{"DejaVu Sans", 10, false, false, false, false, 0}),
                         [](const auto& info) {
                             // Removes the spaces so that "Times New Roman" gives the suffix
                             // TimesNewRoman.
                             std::string s = info.param.name;
                             std::erase(s, ' ');
                             return s;
                         });

}  // namespace
