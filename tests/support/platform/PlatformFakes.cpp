/*
 * Fakes the platform layer's services for tests. PlatformTest::SetUp makes a fresh temporary
 * program folder, installs a scripted dialog responder, a still clock, a screen and recorders for
 * pointer, shell, help, clipboard, printer and spelling, and keeps a plain pointer to each so that
 * a test can script or inspect it. It also hooks modal windows and menu popups. The scripted fakes
 * take answers from queues that a test fills before the program asks. An unanswered dialog adds a
 * failure and gives a cancelling default, and TearDown fails the test for any answer left over
 * before it empties the form runtime and puts the old program folder back.
 */
#include "tests/support/platform/PlatformFakes.h"

#include "platform/base/Files.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Spelling.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

namespace testsupport {

// ---- FakeScreen ------------------------------------------------------------------------------

void FakeScreen::frameWindows(QMargins normal, QMargins maximised) { frames_ = std::make_pair(normal, maximised); }

// Without a call to frameWindows the screen reports no frame at all (nullopt), which is not the
// same as zero margins; after it, the first margins serve normal windows and the second maximised
// ones.
std::optional<QMargins> FakeScreen::windowFrame(bool maximised) {
    if (!frames_) return std::nullopt;
    return maximised ? frames_->second : frames_->first;
}

// ---- TempProgramFolder -----------------------------------------------------------------------

TempProgramFolder::TempProgramFolder() {
    // The previous current directory and program folder are saved first, so that the destructor
    // can put both back after the temporary folder has stood in for them.
    oldCurrent_ = QDir::currentPath();
    oldFolder_ = platform::programFolder();
    platform::setProgramFolder(dir_.path());
    platform::makeProgramFolderCurrent();
}

// dir_ is destroyed only after this body runs, so the temporary folder is removed once the current
// directory has already moved off it.
TempProgramFolder::~TempProgramFolder() {
    QDir::setCurrent(oldCurrent_);
    platform::setProgramFolder(oldFolder_);
}

QString TempProgramFolder::file(const QString& name) const { return QDir(dir_.path()).filePath(name); }

void TempProgramFolder::copyContent() {
    // Only plain files at the top of the content folder are copied, not subfolders; a file that
    // fails to open on either side is skipped without a failure, and a file of the same name
    // already in the folder is overwritten.
    QDirIterator it(QStringLiteral(QUORVANE_CONTENT_DIR), QDir::Files);
    // A plain read and write: QFile::copy syncs every copy to the disk, which a throw-away
    // folder does not need and which makes every test that uses the content slow.
    while (it.hasNext()) {
        const QString src = it.next();
        QFile in(src);
        QFile out(file(QFileInfo(src).fileName()));
        if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(in.readAll());
    }
}

void TempProgramFolder::write(const QString& name, const QByteArray& bytes) {
    QFile f(file(name));
    // ASSERT_TRUE returns from write on failure, so nothing is written; the failure is fatal, but
    // the calling test goes on unless it checks HasFatalFailure.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    f.write(bytes);
}

QByteArray TempProgramFolder::read(const QString& name) const {
    QFile f(file(name));
    // A missing or unreadable file gives an empty array, the same as an empty file; exists tells
    // the two apart.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

bool TempProgramFolder::exists(const QString& name) const { return QFileInfo::exists(file(name)); }

// ---- ScriptedDialogs -------------------------------------------------------------------------

void ScriptedDialogs::answer(const QString& title, int a) { answers_.emplace_back(title, a); }
void ScriptedDialogs::answerInput(const QString& title, const QString& t) { inputs_.emplace_back(title, t); }
void ScriptedDialogs::answerColor(std::optional<platform::Color> c) { colors_.push_back(c); }
void ScriptedDialogs::answerFont(std::optional<platform::FontChoice> f) { fonts_.push_back(f); }
void ScriptedDialogs::answerPageSetup(std::optional<platform::PageSetup> p) { pageSetups_.push_back(p); }
void ScriptedDialogs::answerFolder(std::optional<QString> f) { folders_.push_back(std::move(f)); }

std::vector<ShownBox> ScriptedDialogs::shownWithTitle(const QString& title) const {
    std::vector<ShownBox> out;
    for (const auto& b : shown_)
        if (b.title == title) out.push_back(b);
    return out;
}

// Counts every scripted answer not yet used across all six queues; TearDown fails the test when
// this is not zero.
int ScriptedDialogs::pending() const {
    return int(answers_.size() + inputs_.size() + colors_.size() + fonts_.size() + pageSetups_.size() +
               folders_.size());
}

// Message and input answers are listed with their titles and values, so an answer 2 for the title
// Save reads box "Save" -> 2; the other queues have no titles and are given only as counts.
QString ScriptedDialogs::describePending() const {
    QStringList parts;
    for (const auto& [t, a] : answers_) parts << QStringLiteral("box \"%1\" -> %2").arg(t).arg(a);
    for (const auto& [t, a] : inputs_) parts << QStringLiteral("input \"%1\" -> \"%2\"").arg(t, a);
    if (!colors_.empty()) parts << QStringLiteral("%1 colour answers").arg(colors_.size());
    if (!fonts_.empty()) parts << QStringLiteral("%1 font answers").arg(fonts_.size());
    if (!pageSetups_.empty()) parts << QStringLiteral("%1 page set-up answers").arg(pageSetups_.size());
    if (!folders_.empty()) parts << QStringLiteral("%1 folder answers").arg(folders_.size());
    return parts.join(QStringLiteral("; "));
}

// Answers are matched by title, not by queue order: the first queued answer with this title is
// used and removed. Answers for differently titled boxes can be queued in any order, and answers
// for one title are used first in, first out. whileShown runs after the box is recorded, and only
// for a box that had an answer.
int ScriptedDialogs::msgBox(const QString& prompt, int flags, const QString& title) {
    ShownBox b{QStringLiteral("msgbox"), title, prompt, flags, 0};
    for (auto it = answers_.begin(); it != answers_.end(); ++it) {
        if (it->first == title) {
            b.answer = it->second;
            answers_.erase(it);
            shown_.push_back(b);
            if (whileShown) whileShown(b);
            return b.answer;
        }
    }
    ADD_FAILURE() << "unanswered message box: title \"" << title.toStdString() << "\", text \"" << prompt.toStdString()
                  << "\"";
    // flags & 7 keeps the button set. Any set with Cancel falls back to Cancel, YesNo falls back
    // to No, and anything else falls back to OK, so an unanswered box never takes the committing
    // choice when a cancelling one exists.
    int buttons = flags & 7;
    b.answer = (buttons == platform::Msg::OKCancel || buttons == platform::Msg::YesNoCancel ||
                buttons == platform::Msg::RetryCancel)
                   ? platform::Answer::Cancel
               : buttons == platform::Msg::YesNo ? platform::Answer::No
                                                 : platform::Answer::OK;
    shown_.push_back(b);
    return b.answer;
}

// Matched by title like msgBox. The default text is not used, so an unanswered box returns an
// empty string rather than the default, and whileShown is not called.
QString ScriptedDialogs::inputBox(const QString& prompt, const QString& title, const QString&) {
    ShownBox b{QStringLiteral("input"), title, prompt, 0, 0};
    for (auto it = inputs_.begin(); it != inputs_.end(); ++it) {
        if (it->first == title) {
            QString t = it->second;
            inputs_.erase(it);
            shown_.push_back(b);
            return t;
        }
    }
    ADD_FAILURE() << "unanswered input box: title \"" << title.toStdString() << "\"";
    shown_.push_back(b);
    return {};
}

// Colour, font and page set-up answers have no title and are used strictly in queue order. A
// queued nullopt stands for the user cancelling; it differs from an empty queue only in that no
// failure is recorded.
std::optional<platform::Color> ScriptedDialogs::colorDialog(platform::Color) {
    shown_.push_back({QStringLiteral("color"), {}, {}, 0, 0});
    if (colors_.empty()) {
        ADD_FAILURE() << "unanswered colour dialog";
        return std::nullopt;
    }
    auto c = colors_.front();
    colors_.pop_front();
    return c;
}

// On a cancel, or when nothing answers, choice is left as the caller passed it and false is
// returned.
bool ScriptedDialogs::fontDialog(platform::FontChoice& choice) {
    shown_.push_back({QStringLiteral("font"), {}, {}, 0, 0});
    if (fonts_.empty()) {
        ADD_FAILURE() << "unanswered font dialog";
        return false;
    }
    auto f = fonts_.front();
    fonts_.pop_front();
    if (!f) return false;
    choice = *f;
    return true;
}

bool ScriptedDialogs::pageSetupDialog(platform::PageSetup& setup) {
    shown_.push_back({QStringLiteral("pagesetup"), {}, {}, 0, 0});
    if (pageSetups_.empty()) {
        ADD_FAILURE() << "unanswered page set-up dialog";
        return false;
    }
    auto p = pageSetups_.front();
    pageSetups_.pop_front();
    if (!p) return false;
    setup = *p;
    return true;
}

// The start folder is recorded as the box's text. has_value is read before the pop, so a chosen
// empty folder name stays distinct from a cancel.
std::optional<QString> ScriptedDialogs::folderDialog(const QString& title, const QString& startFolder) {
    shown_.push_back({QStringLiteral("folder"), title, startFolder, 0, 0});
    if (folders_.empty()) {
        ADD_FAILURE() << "unanswered folder dialog \"" << title.toStdString() << "\"";
        return std::nullopt;
    }
    const bool chosen = folders_.front().has_value();
    const QString f = folders_.front().value_or(QString());
    folders_.pop_front();
    if (!chosen) return std::nullopt;
    return f;
}

// ---- FakeClock -------------------------------------------------------------------------------

FakeClock::FakeClock() : now_(QDate(2026, 12, 10), QTime(10, 0, 0)) {}

// Changes only the time of day and keeps the date; setDate likewise keeps the time.
void FakeClock::setTime(int h, int m, int s, int ms) { now_.setTime(QTime(h, m, s, ms)); }
void FakeClock::setDate(int y, int m, int d) { now_.setDate(QDate(y, m, d)); }

// Pauses are counted first, so stalls are keyed from 1. The step is the fixed pause step when one
// is set (0 included); otherwise it is the time asked for, at least 1 ms, so a zero wait still
// moves the clock. For example, with no step and a stall of 500 at pause 3, three calls of
// pause(0) move the clock 1, 1 and 501 ms.
void FakeClock::pause(int ms) {
    ++pauses_;
    int step = pauseStep_ >= 0 ? pauseStep_ : (ms > 0 ? ms : 1);
    auto it = stalls_.find(pauses_);
    if (it != stalls_.end()) step += it->second;
    now_ = now_.addMSecs(step);
}

// ---- RecordingPrinter -----------------------------------------------------------------------

bool RecordingPrinter::print(platform::PrintDocument& doc, const std::function<void()>& relayout) {
    // The page count is recorded for every request. Without a pdfPath no printer is made and
    // result alone stands for the dialog's outcome. With one, the printer is prepared as the
    // program prepares it, so the suggested name is recorded even when result is false and stands
    // for a cancel.
    printedPageCounts.push_back(doc.pageCount());
    if (pdfPath.isEmpty()) return result;
    QPrinter printer(QPrinter::HighResolution);
    platform::preparePrinter(doc, printer);
    suggestedFileNames.push_back(printer.docName());
    if (!result) return false;  // cancelled in the dialog
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    if (dialogPaper) printer.setPageSize(QPageSize(*dialogPaper));
    // A printer gives the strips it cannot print for the portrait paper; turning the page to
    // landscape afterwards leaves them as they were.
    if (dialogUnprintable) {
        QPageLayout layout = printer.pageLayout();
        layout.setOrientation(QPageLayout::Portrait);
        layout.setUnits(QPageLayout::Point);
        // Units are switched to points before the margins are set, because dialogUnprintable is
        // given in points.
        layout.setMinimumMargins(*dialogUnprintable);
        printer.setPageLayout(layout);
    }
    if (dialogLandscape) printer.setPageOrientation(*dialogLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The outcome is that of printOnPrinter, so result only decides the cancel case above.
    return platform::printOnPrinter(doc, printer, 1, 0, relayout);
}

// The path is recorded and writePdf runs even when result is false; result can turn a written PDF
// into a failure but never turn a failed write into success.
bool RecordingPrinter::printToPdf(const platform::PrintDocument& doc, const QString& path) {
    pdfs.push_back(path);
    return platform::writePdf(doc, path) && result;
}

// ---- PlatformTest -----------------------------------------------------------------------------

void PlatformTest::SetUp() {
    // Forms left by an earlier test are destroyed before any fake is installed. Each fake is
    // handed over to the platform, and the test keeps only a plain pointer, valid while the
    // platform still holds that fake.
    platform::runtime().destroyAllForms();
    folderOwner_ = std::make_unique<TempProgramFolder>();
    folder = folderOwner_.get();
    auto d = std::make_unique<ScriptedDialogs>();
    dialogs = d.get();
    platform::setDialogs(std::move(d));
    auto c = std::make_unique<FakeClock>();
    clock = c.get();
    platform::setClock(std::move(c));
    auto s = std::make_unique<FakeScreen>();
    screen = s.get();
    platform::setScreen(std::move(s));
    auto p = std::make_unique<RecordingPointer>();
    pointer = p.get();
    platform::setPointer(std::move(p));
    auto sh = std::make_unique<RecordingShell>();
    shell = sh.get();
    platform::setShell(std::move(sh));
    auto h = std::make_unique<RecordingHelp>();
    help = h.get();
    platform::setHelp(std::move(h));
    auto cb = std::make_unique<RecordingClipboard>();
    clipboard = cb.get();
    platform::setClipboard(std::move(cb));
    auto pr = std::make_unique<RecordingPrinter>();
    printer = pr.get();
    platform::setPrinter(std::move(pr));
    auto sp = std::make_unique<ScriptedSpelling>();
    spelling = sp.get();
    platform::setSpellDialogs(std::move(sp));
    // Every modal form's type name is recorded, and then the handler registered for that name
    // runs. Without a handler, a failure is recorded and the window is left to the runtime.
    platform::runtime().setModalHook([this](platform::Form& f) {
        modalsShown_.push_back(f.typeName());
        auto it = modalHandlers_.find(f.typeName());
        if (it == modalHandlers_.end()) {
            ADD_FAILURE() << "modal window " << f.typeName().toStdString() << " shown with no handler";
            return;
        }
        it->second(f);
    });
    // No popup is shown; only the menu's name is recorded, in order.
    platform::Form::menuPopupHook() = [this](platform::Form&, platform::Menu& m) { popups_.push_back(m.name()); };
}

// Leftover answers are checked before the forms go. The popup hook captures this test and outlives
// it, so it is cleared. Resetting the folder last restores the old program folder and current
// directory.
void PlatformTest::TearDown() {
    if (dialogs && dialogs->pending() != 0)
        ADD_FAILURE() << "scripted answers left unused: " << dialogs->describePending().toStdString();
    if (spelling && spelling->pending() != 0)
        ADD_FAILURE() << "spelling answers left unused: " << spelling->describePending().toStdString();
    platform::runtime().destroyAllForms();
    platform::Form::menuPopupHook() = nullptr;
    folderOwner_.reset();
    folder = nullptr;
}

// Registering again for the same type name replaces the earlier handler.
void PlatformTest::onModal(const QString& typeName, std::function<void(platform::Form&)> handler) {
    modalHandlers_[typeName] = std::move(handler);
}

// The path is the test data folder and rel joined by a slash; a missing file gives an empty array,
// as readFixture does for the fixtures.
QByteArray readTestData(const QString& rel) {
    QFile f(QStringLiteral(QUORVANE_TEST_DATA_DIR "/") + rel);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QByteArray readFixture(const QString& rel) {
    QFile f(QStringLiteral(QUORVANE_FIXTURE_DIR "/") + rel);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

}  // namespace testsupport
