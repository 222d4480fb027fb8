// What the benchmarks of the Action Area share: a program folder with the shipped content
// documents, every message box answered at once, a screen of a chosen size framed as a window
// manager frames it, and a fresh run up to the start window.
#pragma once

#include "frame/HINFO1.h"
#include "frame/Startfrm.h"
#include "frame/model/Settings.h"
#include "platform/base/Files.h"
#include "platform/base/Services.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Form.h"

#include <QDir>
#include <QMargins>
#include <QTemporaryDir>

namespace hubbench {

// Every box is answered at once: OK where it is the only button, No where there is a choice,
// so no page switch saves and no run ends the program.
class AnsweringDialogs : public platform::Dialogs {
public:
    int msgBox(const QString&, int flags, const QString&) override {
        return (flags & 7) == platform::Msg::OKOnly ? platform::Answer::OK : platform::Answer::No;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<platform::Color> colorDialog(platform::Color) override { return std::nullopt; }
    bool fontDialog(platform::FontChoice&) override { return false; }
    bool pageSetupDialog(platform::PageSetup&) override { return false; }
};

// A screen of the given pixels at 96 dots per inch, on a desktop whose window manager frames a
// normal window with a title bar and thin borders and a maximised one with its title bar, so
// that a window's client area is what it is on such a desktop.
class DesktopScreen : public platform::Screen {
public:
    DesktopScreen(int widthPixels, int heightPixels) : w_(widthPixels * 15), h_(heightPixels * 15) {}
    int widthTwips() override { return w_; }
    int heightTwips() override { return h_; }
    int twipsPerPixelX() override { return 15; }
    int twipsPerPixelY() override { return 15; }
    std::optional<QMargins> windowFrame(bool maximised) override {
        return maximised ? QMargins(0, 19, 0, 0) : QMargins(1, 20, 1, 5);
    }

private:
    int w_, h_;
};

// A program folder with the shipped content documents, as the program runs from.
inline QTemporaryDir& programFolder() {
    static QTemporaryDir dir;
    static bool made = [] {
        const QDir content(QStringLiteral(QUORVANE_CONTENT_DIR));
        for (const QString& name : content.entryList(QDir::Files))
            QFile::copy(content.filePath(name), dir.filePath(name));
        platform::setProgramFolder(dir.path());
        platform::makeProgramFolderCurrent();
        platform::setDialogs(std::make_unique<AnsweringDialogs>());
        return true;
    }();
    (void)made;
    return dir;
}

// A fresh run up to the start window, with the splash already seen.
inline void startProgram() {
    platform::runtime().destroyAllForms();
    SplashShown = SplashWasShown;
    platform::defaultInstance<Startfrm>().show();
}

// A fresh run on a screen of the given pixels, in the smaller-screen or the full-screen display
// as the stored setting says at the start.
inline void startProgramOn(int widthPixels, int heightPixels, bool smallerDisplay) {
    programFolder();
    platform::runtime().destroyAllForms();
    platform::setScreen(std::make_unique<DesktopScreen>(widthPixels, heightPixels));
    frame::writeDisplayModeSetting(smallerDisplay);
    startProgram();
}

}  // namespace hubbench
