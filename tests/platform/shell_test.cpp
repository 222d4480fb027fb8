// The desktop shell: a web address goes to the desktop's opener, and an opener that finds no
// way to open it is reported as a failure instead of as an opened page.
#include "platform/base/Services.h"
#include "tests/support/platform/PlatformFakes.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

using namespace platform;

namespace {

class SystemShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bin.isValid());
        oldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()) + ":/usr/bin:/bin");
        saved = setShell(nullptr);  // shell() is the desktop's own again
    }
    void TearDown() override {
        qputenv("PATH", oldPath);
        setShell(std::move(saved));
    }
    // An opener that writes the address it was given and ends with this exit code.
    void opener(int exitCode) {
        QFile f(bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n")
                    .arg(bin.filePath(QStringLiteral("asked")))
                    .arg(exitCode)
                    .toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString asked() const {
        QFile f(bin.filePath(QStringLiteral("asked")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir bin;
    QByteArray oldPath;
    std::unique_ptr<Shell> saved;
};

// The events of the program run until the opener has ended (the opener writes its file).
void untilEnded(const std::function<bool()>& ended) {
    for (int i = 0; i < 6000 && !ended(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    // The opener's end is delivered as an event.
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
}

TEST_F(SystemShellTest, AnOpenerThatOpensTheAddressReportsSuccess) {
    opener(0);
    int failures = 0;
    shell().openFailedLater = [&] { ++failures; };
    EXPECT_TRUE(shell().openUrl(QStringLiteral("https://csrc.nist.gov/publications/sp800")));
    untilEnded([&] { return !asked().isEmpty(); });
    EXPECT_EQ(asked(), QStringLiteral("https://csrc.nist.gov/publications/sp800"));
    EXPECT_EQ(failures, 0);
}

TEST_F(SystemShellTest, AnOpenerThatFindsNoWayToOpenItReportsFailureWhenItEnds) {
    opener(3);  // what the desktop's opener answers when no browser or handler is there
    int failures = 0;
    shell().openFailedLater = [&] { ++failures; };
    EXPECT_TRUE(shell().openUrl(QStringLiteral("https://www.hhs.gov/hipaa/index.html")));
    untilEnded([&] { return failures > 0; });
    EXPECT_EQ(asked(), QStringLiteral("https://www.hhs.gov/hipaa/index.html"));
    EXPECT_EQ(failures, 1);
}

// The window does not wait for the opener: the call returns while the opener still runs, and
// the opener's answer comes when it ends.
TEST_F(SystemShellTest, TheCallReturnsWhileTheOpenerIsStillLookingForABrowser) {
    QFile f(bin.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QString go = bin.filePath(QStringLiteral("go"));
    f.write(QStringLiteral("#!/bin/sh\nwhile [ ! -e '%1' ]; do sleep 0.05; done\nprintf '%s' \"$1\" > '%2'\nexit 3\n")
                .arg(go, bin.filePath(QStringLiteral("asked")))
                .toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    int failures = 0;
    shell().openFailedLater = [&] { ++failures; };
    EXPECT_TRUE(shell().openUrl(QStringLiteral("https://www.hhs.gov/hipaa/index.html")));
    EXPECT_TRUE(asked().isEmpty()) << "the call waited for the opener to end";
    EXPECT_EQ(failures, 0);
    QFile release(go);
    ASSERT_TRUE(release.open(QIODevice::WriteOnly));
    release.close();
    untilEnded([&] { return failures > 0; });
    EXPECT_EQ(failures, 1);
}

}  // namespace
