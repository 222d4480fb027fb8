// A document saved by the Action Area opens in a word processor with the same text and
// formats. LibreOffice converts the saved file to HTML without a window; the test is skipped
// where LibreOffice is not installed.
#include "HubFixture.h"
#include "catalogue/Catalogue.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace platform;

namespace {

using DocumentsLibreOfficeTest = hubtest::HubTest;

// findExecutable returns an empty string when soffice is not on the search path, so a machine
// without LibreOffice skips the test instead of failing it.
TEST_F(DocumentsLibreOfficeTest, SavedActionTakenOpensWithItsTextBoldColourAndCentring) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";

    WorkArea1& w = openHub();
    page(w, catalogue::PageAdministrative);
    // Entry 14 of the administrative list is pressed, and the save further down is then expected
    // to have written Action14.Fil.
    w.SSCommand14[14].click();
    w.SSOption3.click();
    RichTextBox& e = w.Rtext3;
    e.type(QStringLiteral("Passwords "));
    // Bold and blue are set before "expire" is typed and reset right after it. Only that word
    // carries the format, which the single "<b>" count at the end relies on.
    e.setSelBold(true);
    e.setSelColor(rgb(0, 0, 255));
    e.type(QStringLiteral("expire"));
    e.setSelBold(false);
    e.setSelColor(rgb(0, 0, 0));
    e.type(QStringLiteral(" after 90 days; see \u00A7 164.308.\rReviewed by the security officer"));
    // The caret is still at the end of the typed text, after the \r, so the alignment lands on the
    // second paragraph. The HTML check below expects that paragraph centred.
    e.setSelAlignment(2);
    w.SSCommand6.click();
    ASSERT_TRUE(folder->exists(QStringLiteral("Action14.Fil")));

    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString input = work.filePath(QStringLiteral("action.rtf"));
    // The copy gets an .rtf name inside the temporary folder, and the converter names its output
    // after the input, which is why action.html is opened below.
    ASSERT_TRUE(QFile::copy(folder->file(QStringLiteral("Action14.Fil")), input));
    QProcess lo;
    lo.setProcessChannelMode(QProcess::MergedChannels);
    // The -env:UserInstallation option points LibreOffice at a fresh profile inside the temporary
    // folder, so the run does not touch the user's own profile.
    lo.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + work.filePath(QStringLiteral("profile")),
                       QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("html"),
                       QStringLiteral("--outdir"), work.path(), input});
    // A timeout of -1 waits for the converter to finish, however long it takes.
    ASSERT_TRUE(lo.waitForFinished(-1)) << "LibreOffice did not finish";
    QFile out(work.filePath(QStringLiteral("action.html")));
    // If no HTML file appeared, the converter's merged stdout and stderr become the failure
    // message.
    ASSERT_TRUE(out.open(QIODevice::ReadOnly)) << lo.readAll().toStdString();
    const QString html = QString::fromUtf8(out.readAll());

    // Only text after "<body" is kept, and then tags are stripped and the section sign is
    // restored. The leftover attributes of the body tag end at the first '>', so everything up to
    // it is dropped. simplified() turns the paragraph break into one space, hence the single blank
    // before "Reviewed".
    QString text = html.section(QStringLiteral("<body"), 1);
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    text.replace(QStringLiteral("&sect;"), QStringLiteral("\u00A7"));
    text = text.section(QLatin1Char('>'), 1).simplified();
    EXPECT_EQ(text,
              QStringLiteral("Passwords expire after 90 days; see \u00A7 164.308. Reviewed by the security officer"));
    // The bold word, in blue; the second paragraph centred.
    EXPECT_TRUE(html.contains(QRegularExpression(QStringLiteral("<b>expire</b>")))) << html.toStdString();
    // Text and opening tags may come between the colour attribute and the bold tag, but no closing
    // tag, so the colour must still be open when "expire" starts.
    EXPECT_TRUE(html.contains(QRegularExpression(QStringLiteral("color=\"#0000ff\"[^<]*(<[^/][^>]*>)*<b>expire"),
                                                 QRegularExpression::CaseInsensitiveOption)))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QRegularExpression(QStringLiteral("<p align=\"center\"[^>]*>(<[^>]*>)*Reviewed"))))
        << html.toStdString();
    // Exactly one bold run shows that bold was switched off again after "expire".
    EXPECT_EQ(html.count(QStringLiteral("<b>")), 1);
}

}  // namespace
