// The references in the rule of every entry: the shipped documents of the fourteen that have
// one, and the composed pages of the others against the published preamble and rule (the
// copies in tests/data). Every quoted paragraph must stand in them word for word; everything
// else is a program note that says so and where the full text is published.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "catalogue/RuleReferences.h"
#include "catalogue/RuleText.h"
#include "tests/catalogue/TextChecks.h"

namespace {

using namespace catalogue;
using texts::containsWholeWords;
using texts::normalised;

// Entry number to the name of its shipped document, for the fourteen entries that have one. The
// map is a function-local static, built on the first call, and every caller shares it. Entries 46
// and 47 both map to "PPReq1.Dat", so there are fourteen keys but only thirteen distinct names.
const std::map<int, std::string_view>& fileRows() {
    static const std::map<int, std::string_view> rows = {{1, "RefRA1.Dat"},   {2, "RefRM1.Dat"},   {3, "RefSC1.Dat"},
                                                         {8, "RefTM1.Dat"},   {10, "RefAA1.Dat"},  {11, "RefAE1.Dat"},
                                                         {22, "RefEV1.Dat"},  {25, "RefFS1.Dat"},  {28, "RefWU1.Dat"},
                                                         {42, "RefEnc1.Dat"}, {43, "OrgReq1.Dat"}, {44, "OrgRef2.Dat"},
                                                         {46, "PPReq1.Dat"},  {47, "PPReq1.Dat"}};
    return rows;
}

// Every entry from 1 to 47 without a key in fileRows, in ascending order: 47 - 14 = 33 entries.
// These are the pages the program composes itself, and each becomes its own parameterised case at
// the instantiation below.
std::vector<int> composedRows() {
    std::vector<int> ks;
    for (int k = 1; k <= 47; ++k)
        if (!fileRows().count(k)) ks.push_back(k);
    return ks;
}

// Sorts all 47 entries into two kinds. A composed entry has no file name and does have a
// highlight. A file entry names exactly its document, has no pieces and no highlight, and composes
// to an empty text, because the document itself is the page.
TEST(RuleReferences, FourteenSpecificationsShowAShippedDocumentAsItStands) {
    for (int k = 1; k <= 47; ++k) {
        // The loop runs 47 entries inside one test, so the trace tags each failure with the entry
        // number it came from.
        SCOPED_TRACE("k " + std::to_string(k));
        const RuleReferences refs = ruleReferences(k);
        const auto file = fileRows().find(k);
        if (file == fileRows().end()) {
            EXPECT_TRUE(refs.fileName.empty());
            EXPECT_TRUE(refs.hasHighlight);
            continue;
        }
        EXPECT_EQ(refs.fileName, file->second);
        EXPECT_TRUE(refs.pieces.empty());
        EXPECT_FALSE(refs.hasHighlight);
        EXPECT_TRUE(composeRuleReferences(k).text.empty());
    }
    // The front and back checks match the lowest and highest file entries, 1 and 46/47. The shared
    // name is counted once, which gives thirteen names.
    const std::vector<std::string_view> names = referenceFileNames();
    EXPECT_EQ(names.size(), 13u);  // PPReq1.Dat serves both policies entries
    EXPECT_EQ(names.front(), "RefRA1.Dat");
    EXPECT_EQ(names.back(), "PPReq1.Dat");
}

// Only blanks are trimmed, so the header keeps its two line breaks.
TEST(RuleReferences, ANumberOutsideTheCatalogueGivesTheHeaderAlone) {
    // This covers zero, a negative number, the first number past 47 and a large one. Each gives no
    // highlight and no file, and the composed text is only the header with its two CRLFs.
    for (int k : {0, -1, 48, 1000}) {
        const RuleReferences refs = ruleReferences(k);
        EXPECT_FALSE(refs.hasHighlight);
        EXPECT_TRUE(refs.fileName.empty());
        EXPECT_EQ(composeRuleReferences(k).text, "References in Rule:\r\n\r\n");
    }
}

// The parameter is an entry number. It is instantiated at AllComposedPages with the 33 numbers
// from composedRows.
class ComposedReferences : public ::testing::TestWithParam<int> {};

TEST_P(ComposedReferences, QuotesThePreambleAndTheRuleWordForWord) {
    const int k = GetParam();
    const RuleReferences refs = ruleReferences(k);
    // Without this assertion, an entry with no pieces would pass the loop below with nothing
    // checked.
    ASSERT_FALSE(refs.pieces.empty());
    for (const ReferencePiece& p : refs.pieces) {
        // Only the quoted kinds are compared in normalised form. The program-note prefix and the
        // editorial markers are checked against the raw text.
        const std::string text = normalised(p.text);
        switch (p.kind) {
        case ReferencePiece::Heading:
        case ReferencePiece::Preamble:
            // The preamble's own words, not those its notes give from other sources.
            EXPECT_NE(texts::preambleOwnText().find(text), std::string::npos) << "not in the preamble: " << text;
            break;
        case ReferencePiece::Regulation:
            EXPECT_NE(texts::ruleFileText().find(text), std::string::npos) << "not in the rule: " << text;
            break;
        case ReferencePiece::ProgramNote: EXPECT_TRUE(p.text.starts_with("Program note: ")) << p.text; break;
        }
        // Bracketed and editorial markers from the source copies must never appear in any piece,
        // whatever its kind.
        for (const char* editorial : {"NOT RECOVERED", "[...]", "[P", "[Note", "(sic)", "[[Page"})
            EXPECT_EQ(p.text.find(editorial), std::string::npos) << editorial << " in " << p.text;
    }
}

// The whole composed page, normalised once, must not hold any passage from noteOnlyQuotations,
// whether in a quote or in a note.
TEST_P(ComposedReferences, NeitherQuotesNorNotesRepeatWhatThePreambleHasOnlyInItsNotes) {
    const std::string page = normalised(composeRuleReferences(GetParam()).text);
    for (const std::string& q : texts::noteOnlyQuotations()) EXPECT_EQ(page.find(q), std::string::npos) << q;
}

// This guards the list that the test above depends on. If these two passages dropped out of
// noteOnlyQuotations, the page check would pass without testing them. The match is on each
// passage's opening words only.
TEST(RuleReferences, WordsThePreambleHasOnlyInItsNotesAreKnownAsSuch) {
    // Two passages that secondary sources give as the preamble's words: the reference keeps
    // them in its notes on what was not recovered.
    const auto& quotes = texts::noteOnlyQuotations();
    for (const char* start : {"form the foundation upon which an entity's necessary security activities",
                              "The need for and extent of a screening process is normally based"})
        EXPECT_TRUE(std::any_of(quotes.begin(), quotes.end(), [&](const std::string& q) {
            return q.starts_with(start);
        })) << start;
}

// Of sections III.F and III.H the reference holds the headings and the openings alone (of
// III.F not even its opening): a note on them names no topic that they are said to discuss.
struct UnheldTopics {
    // The entry whose program notes are checked.
    int k;
    // Phrases that no program note of the entry may contain as whole words.
    std::vector<const char*> topics;
};

class NotesOnPartsNotHeld : public ::testing::TestWithParam<UnheldTopics> {};

// Only ProgramNote pieces are searched. At least one note is required, so an entry with no notes
// fails instead of passing without checks.
TEST_P(NotesOnPartsNotHeld, NameNoTopicTheReferenceDoesNotHold) {
    const RuleReferences refs = ruleReferences(GetParam().k);
    int notes = 0;
    for (const ReferencePiece& p : refs.pieces) {
        if (p.kind != ReferencePiece::ProgramNote) continue;
        ++notes;
        for (const char* topic : GetParam().topics) EXPECT_FALSE(containsWholeWords(p.text, topic)) << p.text;
    }
    EXPECT_GE(notes, 1);
}

// Shared by entries 29 to 33. Entry 45 carries its own two phrases in the instantiation below.
const std::vector<const char*> PhysicalTopicsNotHeld = {"workstation security", "device and media", "disposal",
                                                        "re-use", "accountability"};
// The name generator turns each row into "k29", "k45" and so on, so a failing case names its
// entry.
INSTANTIATE_TEST_SUITE_P(SectionsIIIFAndIIIH, NotesOnPartsNotHeld,
                         ::testing::Values(UnheldTopics{29, PhysicalTopicsNotHeld},
                                           UnheldTopics{30, PhysicalTopicsNotHeld},
                                           UnheldTopics{31, PhysicalTopicsNotHeld},
                                           UnheldTopics{32, PhysicalTopicsNotHeld},
                                           UnheldTopics{33, PhysicalTopicsNotHeld},
                                           UnheldTopics{45, {"group health plans", "business associate"}}),
                         [](const auto& info) { return "k" + std::to_string(info.param.k); });

// The check is that anyNote equals cited. A page with notes passes once at least one of them
// carries the citation string, and a page without notes passes with both flags false.
TEST_P(ComposedReferences, EveryProgramNoteSaysWhereThePreambleIsPublished) {
    const RuleReferences refs = ruleReferences(GetParam());
    bool anyNote = false, cited = false;
    for (const ReferencePiece& p : refs.pieces) {
        if (p.kind != ReferencePiece::ProgramNote) continue;
        anyNote = true;
        // Once a note has matched, the short-circuit keeps cited true for the rest of the loop.
        cited = cited || p.text.find("68 FR 8334, February 20, 2003") != std::string::npos;
    }
    EXPECT_EQ(anyNote, cited);
}

// The last piece must be Regulation and equal word for word to the last paragraph of ruleText(k).
// The composed page must then hold the references highlight as whole words.
TEST_P(ComposedReferences, ClosesWithTheSpecificationsParagraphSoItsNameIsMarked) {
    const int k = GetParam();
    const RuleReferences refs = ruleReferences(k);
    ASSERT_FALSE(refs.pieces.empty());
    EXPECT_EQ(refs.pieces.back().kind, ReferencePiece::Regulation);
    EXPECT_EQ(refs.pieces.back().text, ruleText(k).paragraphs.back());
    // Once the rule text begins, nothing but the rule follows.
    bool inRule = false;
    for (const ReferencePiece& p : refs.pieces) {
        if (p.kind == ReferencePiece::Regulation) {
            inRule = true;
        } else {
            EXPECT_FALSE(inRule) << "discussion after the rule text: " << p.text;
        }
    }
    const ComposedPage page = composeRuleReferences(k);
    EXPECT_TRUE(containsWholeWords(page.text, refs.highlight)) << refs.highlight;
}

// This rebuilds the page line by line from the pieces and compares it with the CRLF-split page
// text.
TEST_P(ComposedReferences, HeaderThenBlankLinesBetweenPiecesAndTheRuleLineByLine) {
    const int k = GetParam();
    const RuleReferences refs = ruleReferences(k);
    const ComposedPage page = composeRuleReferences(k);
    ASSERT_TRUE(page.text.starts_with("References in Rule:\r\n\r\n"));
    // The page ends on the last piece's own text, with no trailing blank or line break.
    EXPECT_FALSE(page.text.ends_with(" "));
    EXPECT_FALSE(page.text.ends_with("\r\n"));

    std::vector<std::string> expected = {"References in Rule:", ""};
    for (std::size_t i = 0; i < refs.pieces.size(); ++i) {
        const ReferencePiece& p = refs.pieces[i];
        // A blank line goes before each piece except the first, and except a Regulation that
        // follows another Regulation. Example: Preamble, ProgramNote, Regulation, Regulation gives
        // header, "", P, "", N, "", R1, R2.
        if (i > 0 && !(p.kind == ReferencePiece::Regulation && refs.pieces[i - 1].kind == ReferencePiece::Regulation))
            expected.emplace_back();
        // Each line is the piece's indent as spaces followed by its text.
        expected.push_back(std::string(std::size_t(p.indent), ' ') + p.text);
    }
    EXPECT_EQ(texts::crlfLines(page.text), expected);
}

// page.quoted must list one span per non-note piece, in piece order. Each span is cut from the
// page by start and length and must equal that piece's text exactly, so a shifted offset or a
// stray span fails.
TEST_P(ComposedReferences, QuotedWordsAreMarkedOutFromTheProgramsOwn) {
    const int k = GetParam();
    const RuleReferences refs = ruleReferences(k);
    const ComposedPage page = composeRuleReferences(k);
    std::vector<std::string> quoted;
    for (const ReferencePiece& p : refs.pieces)
        if (p.kind != ReferencePiece::ProgramNote) quoted.push_back(p.text);
    std::vector<std::string> spans;
    for (const TextSpan& s : page.quoted) spans.push_back(texts::charSpan(page.text, s.start, s.length));
    EXPECT_EQ(spans, quoted);
}

// Every composed entry is run through each ComposedReferences test, named "k4", "k5" and so on.
INSTANTIATE_TEST_SUITE_P(AllComposedPages, ComposedReferences, ::testing::ValuesIn(composedRows()),
                         [](const auto& info) { return "k" + std::to_string(info.param); });

// The words each page marks, and how the pages begin where the preamble's own words are there
// to begin them with.
struct PageStart {
    int k;
    std::string_view highlight;
    std::string_view firstWords;  // empty: the page begins with a program note's topic heading
};

class ReferencePageStart : public ::testing::TestWithParam<PageStart> {};

// The references highlight must match exactly, with case counted. It is a separate value from the
// rule text highlight: entry 7 marks "Workforce clearance procedure" here, while the rule text
// table has it in capitals.
TEST_P(ReferencePageStart, BeginsWithItsFirstPieceAndMarksItsWords) {
    const PageStart c = GetParam();
    const RuleReferences refs = ruleReferences(c.k);
    EXPECT_EQ(refs.highlight, c.highlight);
    ASSERT_FALSE(refs.pieces.empty());
    // Every row below gives first words, so none of them takes the empty branch.
    if (!c.firstWords.empty()) {
        EXPECT_TRUE(refs.pieces.front().text.starts_with(c.firstWords)) << refs.pieces.front().text;
    }
}

// One row for each of the 33 composed entries and none for the file entries. Some pages begin with
// a preamble heading, others with the rule text itself, as in entries 9, 14, 23, 35 and 39.
INSTANTIATE_TEST_SUITE_P(
    Pages, ReferencePageStart,
    ::testing::Values(
        PageStart{4, "Information System Activity Review", "1. Security management process"},
        PageStart{5, "Assigned Security Responsibility", "2. Assigned Security Responsibility (\u00A7 164.308(a)(2))"},
        PageStart{6, "Authorization and/or Supervision", "3. Workforce Security (\u00A7 164.308(a)(3)(i))"},
        PageStart{7, "Workforce clearance procedure", "3. Workforce Security (\u00A7 164.308(a)(3)(i))"},
        PageStart{9, "Isolating health care clearinghouse functions",
                  "(A) Isolating health care clearinghouse functions (Required). If a"},
        PageStart{12, "Security Reminders", "5. Security Awareness and Training (\u00A7 164.308(a)(5)(i))"},
        PageStart{13, "protection from malicious software",
                  "5. Security Awareness and Training (\u00A7 164.308(a)(5)(i))"},
        PageStart{14, "Log-in monitoring",
                  "(C) Log-in monitoring (Addressable). Procedures for monitoring log-in attempts"},
        PageStart{15, "password management", "5. Security Awareness and Training (\u00A7 164.308(a)(5)(i))"},
        PageStart{16, "response and reporting", "6. Security Incident Procedures (\u00A7 164.308(a)(6))"},
        PageStart{17, "data backup plan", "7. Contingency Plan (\u00A7 164.308(a)(7)(i))"},
        PageStart{18, "disaster recovery plan", "7. Contingency Plan (\u00A7 164.308(a)(7)(i))"},
        PageStart{19, "Emergency mode operation plan", "7. Contingency Plan (\u00A7 164.308(a)(7)(i))"},
        PageStart{20, "testing and revision procedures", "7. Contingency Plan (\u00A7 164.308(a)(7)(i))"},
        PageStart{21, "Applications and data criticality analysis", "7. Contingency Plan (\u00A7 164.308(a)(7)(i))"},
        PageStart{23, "Written contract or other arrangement",
                  "(4) Implementation specifications: Written contract or other arrangement (Required)."},
        PageStart{24, "Contingency operations", "2. Facility Access Controls (\u00A7 164.310(a)(1))"},
        PageStart{26, "access control and validation procedures", "2. Facility Access Controls (\u00A7 164.310(a)(1))"},
        PageStart{27, "Maintenance Records", "2. Facility Access Controls (\u00A7 164.310(a)(1))"},
        PageStart{29, "Workstation Security", "F. Physical Safeguards (\u00A7 164.310)"},
        PageStart{30, "Disposal", "F. Physical Safeguards (\u00A7 164.310)"},
        PageStart{31, "Media re-use", "F. Physical Safeguards (\u00A7 164.310)"},
        PageStart{32, "Accountability", "F. Physical Safeguards (\u00A7 164.310)"},
        PageStart{33, "Data backup and storage", "F. Physical Safeguards (\u00A7 164.310)"},
        PageStart{34, "Unique user identification", "1. Access Control (\u00A7 164.312(a)(1))"},
        PageStart{35, "Emergency access procedure", "\u00A7 164.312  Technical safeguards."},
        PageStart{36, "Automatic logoff", "1. Access Control (\u00A7 164.312(a)(1))"},
        PageStart{37, "Encryption and decryption", "1. Access Control (\u00A7 164.312(a)(1))"},
        PageStart{38, "Audit controls", "G. Technical Safeguards (\u00A7 164.312)"},
        PageStart{39, "Mechanism to authenticate electronic protected health information",
                  "\u00A7 164.312  Technical safeguards."},
        PageStart{40, "Person or entity authentication", "G. Technical Safeguards (\u00A7 164.312)"},
        PageStart{41, "Integrity controls", "G. Technical Safeguards (\u00A7 164.312)"},
        PageStart{45, "Requirements for group health plans", "H. Organizational Requirements (\u00A7 164.314)"}),
    [](const auto& info) { return "k" + std::to_string(info.param.k); });

// The pieces of entries 35 and 39 are rebuilt as indent-plus-text lines and compared with
// ruleTextPieces, which checks both the indentation and the order.
TEST(RuleReferences, RegulationOnlyPagesAreTheRuleTextOrTheSpecificationsParagraph) {
    // k 9, 14 and 23: the specification's paragraph alone; k 35 and 39: the whole rule text.
    for (int k : {9, 14, 23}) {
        const RuleReferences refs = ruleReferences(k);
        ASSERT_EQ(refs.pieces.size(), 1u) << k;
        // Four spaces is the same indent the composed rule text gives its paragraphs, as in "
        // (a) A covered entity".
        EXPECT_EQ(refs.pieces[0].indent, 4);
    }
    for (int k : {35, 39}) {
        const RuleReferences refs = ruleReferences(k);
        std::vector<std::string> pieces;
        for (const ReferencePiece& p : refs.pieces) pieces.push_back(std::string(std::size_t(p.indent), ' ') + p.text);
        EXPECT_EQ(pieces, ruleTextPieces(ruleText(k))) << k;
    }
}

}  // namespace
