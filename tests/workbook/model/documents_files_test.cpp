// The user documents' file names, and their store: a missing file is an empty document, a file
// that cannot be read is remembered and left alone, a failed save is reported with its reason
// and never passed off as a save. The store links no window, so it can show no message (the
// Action Area's messages are in documents_hub_test).
#include "platform/documents/RtfReader.h"
#include "tests/support/platform/PlatformFakes.h"
#include "tests/workbook/BlockedFile.h"
#include "workbook/model/Documents.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace platform;
using namespace workbook;

namespace {

struct NameCase {
    int kind;
    int number;
    const char* file;
};

const NameCase NameCases[] = {
    {KindAction, 0, "Action0.Fil"},
    {KindAction, 46, "Action46.Fil"},
    {KindComment, 9, "Comment9.Fil"},
    {KindComment, 10, "Comment10.Fil"},
    {KindPolicy, 46, "Policy46.Fil"},
    {KindPolicy, 47, ""},
    {KindAction, -1, ""},
    {KindReferenceView, 3, ""},
    {6, 3, ""},
};

class DocumentNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(DocumentNameTest, DigitsWithoutBlankOrLeadingZero) {
    EXPECT_EQ(specDocumentFile(GetParam().kind, GetParam().number), QString::fromUtf8(GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(Files, DocumentNameTest, ::testing::ValuesIn(NameCases));

TEST(DocumentNames, WorksheetsPlanAndSamples) {
    EXPECT_EQ(worksheetDocumentFile(0), QStringLiteral("Wksht0.Fil"));
    EXPECT_EQ(worksheetDocumentFile(20), QStringLiteral("Wksht20.Fil"));
    EXPECT_TRUE(worksheetDocumentFile(21).isEmpty());
    EXPECT_TRUE(worksheetDocumentFile(-1).isEmpty());
    EXPECT_EQ(RecoveryPlanFile, QStringLiteral("DRPln1.Fil"));
    EXPECT_EQ(sampleDocumentFile(KindAction), QStringLiteral("SampleAct.Dat"));
    EXPECT_EQ(sampleDocumentFile(KindComment), QStringLiteral("SampleCom.Dat"));
    EXPECT_EQ(sampleDocumentFile(KindPolicy), QStringLiteral("SamplePol.Dat"));
    EXPECT_TRUE(sampleDocumentFile(KindReferenceView).isEmpty());
}

class DocumentStoreTest : public testsupport::PlatformTest {
protected:
    DocumentStore store;
};

const QByteArray SomeDocument = "{\\rtf1\\ansi {\\b Passwords} are changed every 90 days.\\par}";

TEST_F(DocumentStoreTest, AMissingFileIsAnEmptyDocument) {
    const DocumentStore::LoadResult loaded = store.load(QStringLiteral("Action3.Fil"));
    EXPECT_EQ(loaded.status, ReadStatus::Missing);
    EXPECT_TRUE(loaded.bytes.isEmpty());
    EXPECT_TRUE(store.unreadable().isEmpty());
    EXPECT_FALSE(folder->exists(QStringLiteral("Action3.Fil")));
}

// The file holds exactly the bytes saved, and they load back whole under any letter case.
TEST_F(DocumentStoreTest, SavedBytesLoadBackWhole) {
    const WriteResult saved = store.save(QStringLiteral("Action14.Fil"), SomeDocument);
    ASSERT_TRUE(saved.done());
    EXPECT_TRUE(saved.reason.isEmpty());
    EXPECT_EQ(folder->read(QStringLiteral("Action14.Fil")), SomeDocument);

    const DocumentStore::LoadResult loaded = store.load(QStringLiteral("action14.fil"));
    EXPECT_EQ(loaded.status, ReadStatus::Ok);
    EXPECT_EQ(loaded.bytes, SomeDocument);
    EXPECT_EQ(QDir(folder->path()).entryList(QDir::Files), QStringList{QStringLiteral("Action14.Fil")});
}

// The write goes nowhere: the old document stays, and the caller learns it with the reason.
TEST_F(DocumentStoreTest, AFailedSaveGivesItsReasonAndLeavesTheOldFile) {
    ASSERT_TRUE(QDir(folder->path()).mkdir(QStringLiteral("Comment2.Fil")));
    const WriteResult saved = store.save(QStringLiteral("Comment2.Fil"), SomeDocument);
    EXPECT_EQ(saved.outcome, WriteOutcome::Failed);
    EXPECT_FALSE(saved.inPlace());
    EXPECT_FALSE(saved.reason.isEmpty());
    EXPECT_TRUE(QFileInfo(folder->file(QStringLiteral("Comment2.Fil"))).isDir());
}

// What an editor could not show as the file has it: a code page it cannot decode marks the
// document like an unreadable one (a save over it asks first) until it is read again; what it
// left out is remembered for that document until it is read again or saved.
TEST_F(DocumentStoreTest, WhatTheEditorCouldNotShowIsRememberedUntilReadAgainOrSaved) {
    folder->write(QStringLiteral("Action5.Fil"), SomeDocument);
    folder->write(QStringLiteral("Action6.Fil"), SomeDocument);
    ASSERT_EQ(store.load(QStringLiteral("Action5.Fil")).status, ReadStatus::Ok);
    store.noteShown(QStringLiteral("Action5.Fil"), RtfReadReport{950, 0});
    EXPECT_TRUE(store.wasUnreadable(QStringLiteral("ACTION5.FIL")));
    ASSERT_EQ(store.load(QStringLiteral("Action5.Fil")).status, ReadStatus::Ok);
    store.noteShown(QStringLiteral("Action5.Fil"), RtfReadReport{});
    EXPECT_FALSE(store.wasUnreadable(QStringLiteral("Action5.Fil")));

    const unsigned lost = NotKeptPictures | NotKeptNotes;
    store.noteShown(QStringLiteral("Action5.Fil"), RtfReadReport{0, lost});
    EXPECT_FALSE(store.wasUnreadable(QStringLiteral("Action5.Fil")));
    EXPECT_EQ(store.notKept(QStringLiteral("action5.fil")), lost);
    EXPECT_EQ(store.notKept(QStringLiteral("Action6.Fil")), 0u);
    store.load(QStringLiteral("Action6.Fil"));
    EXPECT_EQ(store.notKept(QStringLiteral("Action5.Fil")), lost);
    store.load(QStringLiteral("Action5.Fil"));
    EXPECT_EQ(store.notKept(QStringLiteral("Action5.Fil")), 0u);

    store.noteShown(QStringLiteral("Action5.Fil"), RtfReadReport{0, lost});
    ASSERT_TRUE(store.save(QStringLiteral("Action5.Fil"), SomeDocument).done());
    EXPECT_EQ(store.notKept(QStringLiteral("Action5.Fil")), 0u);
}

// What a document file may hold, and what the store makes of it.
struct ContentCase {
    const char* name;
    QByteArray bytes;
    ReadStatus status;
    DocumentStore::Refusal refused;
};

QByteArray binaryBytes() {
    QByteArray out;
    unsigned x = 12345;
    for (int i = 0; i < 4000; ++i) out.append(char((x = x * 1103515245u + 12345u) >> 16));
    return out;
}

QByteArray oversizedDocument() {
    QByteArray out = "{\\rtf1\\ansi ";
    out.append(QByteArray(int(DocumentStore::MaxDocumentBytes), 'a'));
    return out + "}";
}

class DocumentContentTest : public DocumentStoreTest, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(DocumentContentTest, OnlyARichTextDocumentOfAPlausibleSizeIsOpened) {
    const ContentCase& c = GetParam();
    folder->write(QStringLiteral("Action4.Fil"), c.bytes);
    const DocumentStore::LoadResult loaded = store.load(QStringLiteral("Action4.Fil"));
    EXPECT_EQ(loaded.status, c.status);
    EXPECT_EQ(loaded.refused, c.refused);
    EXPECT_EQ(loaded.bytes, c.status == ReadStatus::Ok ? c.bytes : QByteArray());
    if (c.refused != DocumentStore::Refusal::None) {
        // Remembered like an unreadable file, so that a save over it asks first.
        EXPECT_TRUE(store.wasUnreadable(QStringLiteral("Action4.Fil")));
    } else {
        EXPECT_FALSE(store.wasUnreadable(QStringLiteral("Action4.Fil")));
    }
    EXPECT_EQ(folder->read(QStringLiteral("Action4.Fil")), c.bytes);
    // Looking into it without an editor (as the worksheet marks do) obeys the same limits.
    const DocumentContent probed = probeDocument(QStringLiteral("Action4.Fil"));
    EXPECT_EQ(probed.status, c.status);
    EXPECT_EQ(probed.holdsText, c.status == ReadStatus::Ok && !c.bytes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, DocumentContentTest,
    ::testing::Values(
        ContentCase{"RichText", "{\\rtf1\\ansi Passwords expire.}", ReadStatus::Ok, DocumentStore::Refusal::None},
        ContentCase{"Empty", "", ReadStatus::Ok, DocumentStore::Refusal::None},
        ContentCase{"PlainText", "Passwords expire after 90 days.", ReadStatus::Unreadable,
                    DocumentStore::Refusal::NotRichText},
        ContentCase{"RichTextAfterABlank", " {\\rtf1 x}", ReadStatus::Unreadable, DocumentStore::Refusal::NotRichText},
        ContentCase{"RandomBytes", binaryBytes(), ReadStatus::Unreadable, DocumentStore::Refusal::NotRichText},
        ContentCase{"LargerThanAnyDocument", oversizedDocument(), ReadStatus::Unreadable,
                    DocumentStore::Refusal::TooLarge}),
    [](const ::testing::TestParamInfo<ContentCase>& info) { return std::string(info.param.name); });

// A shipped template is checked the same way, and nothing is remembered of it.
TEST_F(DocumentStoreTest, ATemplateThatIsNotRichTextIsRefusedAndNotRemembered) {
    folder->write(QStringLiteral("Misc60.Hlp"), binaryBytes());
    const DocumentStore::LoadResult loaded = store.loadShipped(QStringLiteral("Misc60.hlp"));
    EXPECT_EQ(loaded.refused, DocumentStore::Refusal::NotRichText);
    EXPECT_TRUE(loaded.bytes.isEmpty());
    EXPECT_TRUE(store.unreadable().isEmpty());
}

using hubtest::Blocker;

class UnreadableDocumentTest : public DocumentStoreTest, public ::testing::WithParamInterface<hubtest::BlockedCase> {
protected:
    void block(const QString& file) { hubtest::blockFile(folder->file(file), GetParam().blocker, outside); }
    QTemporaryDir outside;
};

TEST_P(UnreadableDocumentTest, IsRememberedAndLeftAloneUntilReadOrSavedAgain) {
    block(QStringLiteral("Policy5.Fil"));
    const DocumentStore::LoadResult loaded = store.load(QStringLiteral("Policy5.Fil"));
    EXPECT_EQ(loaded.status, ReadStatus::Unreadable);
    EXPECT_TRUE(loaded.bytes.isEmpty());
    EXPECT_EQ(store.unreadable(), QStringLiteral("Policy5.Fil"));
    EXPECT_TRUE(store.wasUnreadable(QStringLiteral("POLICY5.FIL")));
    EXPECT_FALSE(store.wasUnreadable(QStringLiteral("Policy6.Fil")));
    if (GetParam().blocker == Blocker::LinkOutOfFolder) {
        EXPECT_EQ(hubtest::linkTargetNow(outside), hubtest::LinkTargetText);
    }

    // Another document is saved and loaded without ending the mark.
    EXPECT_TRUE(store.save(QStringLiteral("Policy6.Fil"), SomeDocument).done());
    EXPECT_EQ(store.load(QStringLiteral("Policy6.Fil")).status, ReadStatus::Ok);
    EXPECT_EQ(store.unreadable(), QStringLiteral("Policy5.Fil"));
    // A missing document of that name (the blocker removed) ends it.
    if (GetParam().blocker == Blocker::Directory)
        ASSERT_TRUE(QDir().rmdir(folder->file(QStringLiteral("Policy5.Fil"))));
    else
        ASSERT_TRUE(QFile::remove(folder->file(QStringLiteral("Policy5.Fil"))));
    EXPECT_EQ(store.load(QStringLiteral("Policy5.Fil")).status, ReadStatus::Missing);
    EXPECT_TRUE(store.unreadable().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Blockers, UnreadableDocumentTest, hubtest::BlockedCases, hubtest::blockedCaseName);

// A file the user may read again (here the permissions are restored) loads normally; a save to
// the remembered name ends the mark too.
TEST_F(DocumentStoreTest, ASaveOrAReadOfTheUnreadableDocumentEndsTheMark) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads a file of mode 000";
    folder->write(QStringLiteral("Action8.Fil"), "{\\rtf1 old}");
    const QByteArray path = QFile::encodeName(folder->file(QStringLiteral("Action8.Fil")));
    ASSERT_EQ(::chmod(path.constData(), 0), 0);
    ASSERT_EQ(store.load(QStringLiteral("Action8.Fil")).status, ReadStatus::Unreadable);
    ::chmod(path.constData(), 0644);
    EXPECT_EQ(store.load(QStringLiteral("Action8.Fil")).status, ReadStatus::Ok);
    EXPECT_TRUE(store.unreadable().isEmpty());

    ASSERT_EQ(::chmod(path.constData(), 0), 0);
    ASSERT_EQ(store.load(QStringLiteral("Action8.Fil")).status, ReadStatus::Unreadable);
    ::chmod(path.constData(), 0644);
    EXPECT_TRUE(store.save(QStringLiteral("Action8.Fil"), SomeDocument).done());
    EXPECT_TRUE(store.unreadable().isEmpty());
    EXPECT_EQ(store.load(QStringLiteral("Action8.Fil")).bytes, SomeDocument);
}

}  // namespace
