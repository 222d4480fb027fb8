/*
 * Real implementations of the injectable services, and the process-wide slots that hold whichever
 * one is in use. Each accessor such as clock() builds the system implementation the first time it
 * is asked for, unless a replacement was installed before. Each setter swaps in a replacement and
 * hands back the previous object, so a test can install a fake and later put the old one back.
 * References from the accessors stay valid only until that slot is replaced.
 */
#include "platform/base/Services.h"

#include <QClipboard>
#include <QCursor>
#include <QDateTime>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

namespace platform {

namespace {

class SystemClock : public Clock {
public:
    QTime timeOfDay() override { return QTime::currentTime(); }
    QDate today() override { return QDate::currentDate(); }
    // A zero or negative wait still sleeps one millisecond, so every pause gives up the thread at
    // least once.
    void pause(int ms) override { QThread::msleep(ms > 0 ? ms : 1); }
};

class SystemScreen : public Screen {
public:
    // Pixels times twips per pixel: a 1024-pixel-wide screen at 15 twips per pixel is 15360 twips.
    int widthTwips() override { return px().width() * twipsPerPixelX(); }
    int heightTwips() override { return px().height() * twipsPerPixelY(); }
    int twipsPerPixelX() override { return tpp(true); }
    int twipsPerPixelY() override { return tpp(false); }

private:
    static QSize px() {
        QScreen* s = QGuiApplication::primaryScreen();
        // Without a primary screen (no GUI, or none attached), sizes are reported for 1024 by 768
        // pixels.
        return s ? s->size() : QSize(1024, 768);
    }
    static int tpp(bool x) {
        QScreen* s = QGuiApplication::primaryScreen();
        double dpi = s ? (x ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY()) : 96.0;
        // A missing or implausibly low dpi counts as 96, and the result is 1440/dpi rounded: 96
        // dpi gives 15, 120 gives 12, 144 gives 10; a dpi above 2880 would round to 0 and is
        // reported as 15.
        if (dpi < 48) dpi = 96;
        int t = int(1440.0 / dpi + 0.5);
        return t > 0 ? t : 15;
    }
};

class SystemPointer : public Pointer {
public:
    void setHourglass(bool on) override {
        // The state is recorded even without a GUI application, so hourglass() answers the same
        // with or without one. Switching off pops every override cursor, including any pushed by
        // other code.
        if (on == on_) return;
        on_ = on;
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
        if (on) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    }
    bool hourglass() const override { return on_; }

private:
    bool on_ = false;
};

class SystemShell : public Shell {
public:
    bool openUrl(const QString& url) override {
        QUrl u = QUrl::fromUserInput(url);
        if (!u.isValid()) return false;
        // Qt's own call only says that the desktop's opener was started; the opener itself
        // tells by its exit code whether it found a way to open the address.
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        // Without xdg-open, Qt's answer is returned as it stands and openFailedLater never runs
        // for this request.
        if (opener.isEmpty()) return QDesktopServices::openUrl(u);
        // Parented to the application so that an opener that never ends is still destroyed with
        // it; a finished one deletes itself.
        auto* process = new QProcess(QCoreApplication::instance());
        process->setProgram(opener);
        process->setArguments({u.toString(QUrl::FullyEncoded)});
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->setStandardInputFile(QProcess::nullDevice());
        process->start();
        if (!process->waitForStarted(OpenerStartMs)) {
            delete process;
            return false;
        }
        // The window goes on while the opener looks for a browser; what it answers when it
        // ends is told then. (An opener that starts a browser in the foreground ends with it.)
        const std::function<void()> failed = openFailedLater;
        QObject::connect(process, &QProcess::finished, process,
                         [process, failed](int code, QProcess::ExitStatus status) {
                             process->deleteLater();
                             // A crash counts as a failure, as does a non-zero exit code.
                             if ((status != QProcess::NormalExit || code != 0) && failed) failed();
                         });
        return true;
    }

private:
    static constexpr int OpenerStartMs = 2000;
};

// Until the program installs its help viewer, help requests report that nothing opened.
class NoHelp : public Help {
public:
    bool showHelp(const QString&, int) override { return false; }
};

class SystemClipboard : public Clipboard {
public:
    bool setRichText(const QByteArray& rtf, const QString& plainText) override {
        QClipboard* cb = QGuiApplication::clipboard();
        if (!cb) return false;
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/rtf"), rtf);
        data->setData(QStringLiteral("text/richtext"), rtf);
        data->setText(plainText);
        // The clipboard owns the data from here, and success is judged by reading it back: a
        // clipboard that refused or converted the rich-text format reports false.
        cb->setMimeData(data);
        const QMimeData* back = cb->mimeData();
        return back && back->hasFormat(QStringLiteral("text/rtf"));
    }
    bool setText(const QString& text) override {
        QClipboard* cb = QGuiApplication::clipboard();
        if (!cb) return false;
        cb->setText(text);
        // Checked by reading back, so a clipboard that did not take the text reports false.
        return cb->text() == text;
    }
    bool setImage(const QImage& image) override {
        QClipboard* cb = QGuiApplication::clipboard();
        if (!cb || image.isNull()) return false;
        cb->setImage(image);
        return !cb->image().isNull();
    }
};

// Holds one service. get<Default> builds Default only while the slot is empty. Replacing with
// nullptr empties the slot, so the next get builds a fresh default.
template <class T>
struct Slot {
    std::unique_ptr<T> current;
    template <class Default>
    T& get() {
        if (!current) current = std::make_unique<Default>();
        return *current;
    }
    std::unique_ptr<T> replace(std::unique_ptr<T> next) {
        std::unique_ptr<T> old = std::move(current);
        current = std::move(next);
        return old;
    }
};

// Function-local statics: each slot is created the first time it is used, whatever the order of
// static initialisation.
Slot<Clock>& clockSlot() {
    static Slot<Clock> s;
    return s;
}
Slot<Screen>& screenSlot() {
    static Slot<Screen> s;
    return s;
}
Slot<Pointer>& pointerSlot() {
    static Slot<Pointer> s;
    return s;
}
Slot<Shell>& shellSlot() {
    static Slot<Shell> s;
    return s;
}
Slot<Help>& helpSlot() {
    static Slot<Help> s;
    return s;
}
Slot<Clipboard>& clipboardSlot() {
    static Slot<Clipboard> s;
    return s;
}

}  // namespace

Clock& clock() { return clockSlot().get<SystemClock>(); }
Screen& screen() { return screenSlot().get<SystemScreen>(); }
Pointer& pointer() { return pointerSlot().get<SystemPointer>(); }
Shell& shell() { return shellSlot().get<SystemShell>(); }
Help& help() { return helpSlot().get<NoHelp>(); }
Clipboard& clipboard() { return clipboardSlot().get<SystemClipboard>(); }

std::unique_ptr<Clock> setClock(std::unique_ptr<Clock> c) { return clockSlot().replace(std::move(c)); }
std::unique_ptr<Screen> setScreen(std::unique_ptr<Screen> s) { return screenSlot().replace(std::move(s)); }
std::unique_ptr<Pointer> setPointer(std::unique_ptr<Pointer> p) { return pointerSlot().replace(std::move(p)); }
std::unique_ptr<Shell> setShell(std::unique_ptr<Shell> s) { return shellSlot().replace(std::move(s)); }
std::unique_ptr<Help> setHelp(std::unique_ptr<Help> h) { return helpSlot().replace(std::move(h)); }
std::unique_ptr<Clipboard> setClipboard(std::unique_ptr<Clipboard> c) { return clipboardSlot().replace(std::move(c)); }

QString englishMonthName(int month) {
    static const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
    // Outside 1..12 the result is an empty string, not a failure.
    return (month >= 1 && month <= 12) ? QString::fromLatin1(names[month - 1]) : QString();
}

QString englishDayName(int day) {
    static const char* names[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    return (day >= 1 && day <= 7) ? QString::fromLatin1(names[day - 1]) : QString();
}

}  // namespace platform
