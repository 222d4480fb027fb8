/*
 * Builds a frameless splash window whose bevelled panel fills the form and holds a picture, the
 * product name, a version line and a rights notice. Form_Load centres it on the screen.
 * Form_GotFocus paints it, pauses and unloads it, so the window closes itself without user input.
 */
#include "frame/Splash1.h"

#include "frame/Artwork.h"
#include "frame/HINFO1.h"
#include "platform/base/Services.h"

using namespace platform;

Splash1::Splash1()
    : Form(QStringLiteral("Splash1")),
      SSPanel1(*this, *this, QStringLiteral("SSPanel1")),
      Label5(*this, SSPanel1, QStringLiteral("Label5")),
      Label6(*this, SSPanel1, QStringLiteral("Label6")),
      Image1(*this, SSPanel1, QStringLiteral("Image1")) {
    setCaption(QStringLiteral("Form1"));
    setFixedBorder(true);
    widget()->setWindowFlag(Qt::FramelessWindowHint, true);
    move(0, 0, 7200, 4500);
    // The panel has the form's own size, so its bevel and colour cover the whole window.
    SSPanel1.move(0, 0, 7200, 4500);
    SSPanel1.setBevelOuter(2);
    SSPanel1.setBevelInner(1);
    SSPanel1.setBackColor(rgb(236, 240, 248));
    Image1.move(360, 600, 2400, 2400);
    Image1.setPicture(StartPicture(160));
    // The product name in four labels: a shadow and three layers of the title.
    const Color colours[4] = {rgb(170, 180, 200), rgb(10, 40, 110), rgb(10, 40, 110), rgb(10, 40, 110)};
    for (int i = 0; i < 4; ++i) {
        Label& l = ProductName.add(*this, SSPanel1, i);
        l.setCaption(i < 2 ? QStringLiteral("Quorvane") : QString());
        l.setFont(ProgramFont(FontFace::Title, 30, true));
        l.setTransparent(true);
        l.setForeColor(colours[i]);
        l.setBackColor(rgb(236, 240, 248));
        l.setTransparent(true);
        // Label 0 is shifted 45 right and down to (3045, 945), behind label 1 at (3000, 900),
        // which gives the shadow.
        l.move(3000 + (i == 0 ? 45 : 0), 900 + (i == 0 ? 45 : 0), 4000, 900);
        l.setVisible(i < 2);
    }
    Label5.setCaption(QStringLiteral("Version 6.0a"));
    Label5.move(3000, 1900, 3800, 360);
    Label5.setTransparent(true);
    Label6.setCaption(QStringLiteral("HIPAA Security Rule workbook.\rCopyright \u00A9 Quorvane. All rights reserved."));
    Label6.move(3000, 2500, 3900, 900);
    Label6.setTransparent(true);
    Label6.setFont(ProgramFont(FontFace::Program, 8));
}

void Splash1::Form_Load() {
    // Pending events are processed before the form's height and width are read for centring.
    doEvents();
    doEvents();
    // Centred on the screen.
    setTop(screen().heightTwips() / 2 - height() / 2);
    setLeft(screen().widthTwips() / 2 - width() / 2);
    doEvents();
}

void Splash1::Form_GotFocus() {
    doEvents();
    // The pause below handles no events: the splash is drawn on the screen before it.
    refresh();
    WaitTwoSeconds();
    WaitTwoSeconds();
    doEvents();
    unload();
}
