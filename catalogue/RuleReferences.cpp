/*
 * Builds the "References" page for each specification number k of the catalogue. Each
 * specification maps to a row, and each row either names a reference file or is built from quoted
 * preamble paragraphs, program notes and the rule text's regulation paragraphs. ruleReferences
 * turns a row into indented pieces with a highlight phrase, and composeRuleReferences lays those
 * pieces out with line breaks into a page. Rows that name a file give an empty composed page, and
 * referenceFileNames lists those files in order of k.
 */
#include "catalogue/RuleReferences.h"

#include <initializer_list>

#include "catalogue/Catalogue.h"
#include "catalogue/RuleText.h"

namespace catalogue {
namespace {

// ---- The preamble's own words ------------------------------------------------------------
// Word for word from the preamble of the final rule as the program has it (the headings of
// its outline with their blanks closed up). Only whole paragraphs are quoted.

constexpr std::string_view E_Part = "E. Administrative Safeguards (\u00A7 164.308)";
constexpr std::string_view E1_Heading = "1. Security management process (\u00A7 164.308(a)(1)(i)).";
constexpr std::string_view E1_Proposed =
    "We proposed the establishment of a formal security management process to involve the "
    "creation, administration, and oversight of policies to address the full range of "
    "security issues and to ensure the prevention, detection, containment, and correction of "
    "security violations. This process would include implementation features consisting of a "
    "risk analysis, risk management, and sanction and security policies.";
// Row 4 quotes this after E1_Proposed as a separate paragraph, followed by a note on the rest of
// the section.
constexpr std::string_view E1_InternalAudit =
    "We also proposed, in a separate requirement under administrative procedures, an internal "
    "audit, which would be an in-house review of the records of system activity (for example, "
    "logins, file accesses, and security incidents) maintained by an entity.";
constexpr std::string_view E2_Heading = "2. Assigned Security Responsibility (\u00A7 164.308(a)(2))";
constexpr std::string_view E3_Heading = "3. Workforce Security (\u00A7 164.308(a)(3)(i))";
constexpr std::string_view E5_Heading = "5. Security Awareness and Training (\u00A7 164.308(a)(5)(i))";
constexpr std::string_view E6_Heading = "6. Security Incident Procedures (\u00A7 164.308(a)(6))";
constexpr std::string_view E7_Heading = "7. Contingency Plan (\u00A7 164.308(a)(7)(i))";

constexpr std::string_view F_Part = "F. Physical Safeguards (\u00A7 164.310)";
constexpr std::string_view F2_Heading = "2. Facility Access Controls (\u00A7 164.310(a)(1))";

constexpr std::string_view G_Part = "G. Technical Safeguards (\u00A7 164.312)";
constexpr std::string_view G_Proposed =
    "We proposed five technical security services requirements with supporting implementation "
    "features: Access control; Audit controls; Authorization control; Data authentication; and "
    "Entity authentication. We also proposed specific technical security mechanisms for data "
    "transmitted over a communications network, Communications/network controls with "
    "supporting implementation features; Integrity controls; Message authentication; Access "
    "controls; Encryption; Alarm; Audit trails; Entity authentication; and Event reporting.";
// Rows 38, 40 and 41 quote this after G_Proposed, so their pages show the proposal first and then
// the consolidation.
constexpr std::string_view G_FinalRule =
    "In this final rule, we consolidate these provisions into \u00A7 164.312. That section now "
    "includes standards regarding access controls, audit controls, integrity (previously "
    "titled data authentication), person or entity authentication, and transmission security. "
    "As discussed below, while certain implementation specifications are required, many of "
    "the proposed security implementation features are now addressable implementation "
    "specifications. The function of authorization control has been incorporated into the "
    "information access management standard under \u00A7 164.308, Administrative safeguards.";
constexpr std::string_view G1_Heading = "1. Access Control (\u00A7 164.312(a)(1))";
constexpr std::string_view G1_AccessControl =
    "In the proposed rule, we proposed to require that the access controls requirement include "
    "features for emergency access procedures and provisions for context-based, role-based, "
    "and/or user-based access; we also proposed the optional use of encryption as a means of "
    "providing access control. In this final rule, we require unique user identification and "
    "provision for emergency access procedures, and retain encryption as an addressable "
    "implementation specification. We also make \"Automatic logoff\" an addressable "
    "implementation specification. \"Automatic logoff\" and \"Unique user identification\" "
    "were formerly implementation features under the proposed \"Entity authentication\" (see "
    "\u00A7 164.312(d)).";

constexpr std::string_view H_Part = "H. Organizational Requirements (\u00A7 164.314)";
constexpr std::string_view H_FinalRule =
    "In this final rule, we have adopted the concepts of hybrid and affiliated entities, as "
    "previously defined in \u00A7 164.504, and now defined in \u00A7 164.103, and business "
    "associates as defined in \u00A7 160.103, to be consistent with the Privacy Rule. General "
    "organizational requirements related to affiliated covered entities and hybrid entities "
    "are now contained in a new \u00A7 164.105. The proposed chain of trust partner agreement "
    "has been replaced by the standards for business associate contracts or other "
    "arrangements and the standards for group health plans. Consistent with the statute and "
    "the policy of the Privacy Rule, this final rule does not require noncovered entities to "
    "comply with the security standards.";

// ---- The program's notes -------------------------------------------------------------------

constexpr std::string_view Published =
    "It is published with the final rule in the Federal Register, 68 FR 8334, February 20, "
    "2003.";

// Starts with ": " so it follows the named standard directly, and ends with a blank so Published
// can be appended without another separator.
constexpr std::string_view WhatItDoes =
    ": it summarizes what the proposed rule of August 12, 1998 provided, summarizes the related "
    "provisions of the final rule, and responds to the comments received. That discussion is "
    "not reproduced here. ";
// Starts with a comma because headingNote places it between the standard's name and the colon that
// opens WhatItDoes.
constexpr std::string_view BelongsTo = ", the standard to which this implementation specification belongs";

// A topic of the preamble of which the program has the heading only. part names the section
// of the preamble; standard is what the heading stands for.
std::string headingNote(std::string_view part, std::string_view standard, bool ofSpecification) {
    // Example: headingNote(e, "workforce security", true) gives "...in section III.E,
    // “Administrative Safeguards (§ 164.308)”, the preamble of the final rule discusses workforce
    // security, the standard to which this implementation specification belongs: it summarizes
    // ..." and ends with the Federal Register sentence.
    std::string s = "Program note: Under this heading, in section III.";
    s += part;
    s += ", the preamble of the final rule discusses ";
    s += standard;
    if (ofSpecification) s += BelongsTo;
    s += WhatItDoes;
    s += Published;
    return s;
}

// The physical safeguards: of section III.F the program has the heading alone, and of its
// topics only the first headings of the preamble's outline, so the note names no other.
std::string physicalNote() {
    // The section is named here in full rather than through headingNote, and an extra sentence
    // lists the outline's topics before the Published sentence.
    std::string s =
        "Program note: In section III.F, \u201CPhysical Safeguards (\u00A7 164.310)\u201D, the "
        "preamble of the final rule discusses the physical safeguards of \u00A7 164.310";
    s += WhatItDoes;
    s += "Of the topics of section III.F, the preamble's outline as the program has it names "
         "general comments, facility access controls and workstation use, and breaks off at the "
         "next heading. ";
    s += Published;
    return s;
}

// A part of the preamble of which the program has the opening only.
std::string restNote(std::string_view topic) {
    // Unlike headingNote, this follows quoted paragraphs, so it speaks of the preamble going on
    // rather than of a heading alone.
    std::string s = "Program note: The preamble goes on to discuss ";
    s += topic;
    s += ", with the comments received and the responses to them. That discussion is not "
         "reproduced here. ";
    s += Published;
    return s;
}

// ---- The rows ------------------------------------------------------------------------------

enum class Regulation {
    // The page closes with every paragraph that ruleTextPieces returns for the specification.
    Whole,              // section heading, opening sentence, standard and specification
    // regulationPieces keeps only the last paragraph, the specification's own.
    SpecificationOnly,  // the specification's own paragraph
};

// One paragraph of a row's discussion before it gets its indent in ruleReferences.
struct Piece {
    ReferencePiece::Kind kind;
    std::string text;
};

// A non-empty file means the page is that reference file, and the other fields are then ignored by
// ruleReferences. Otherwise discussion, regulation and highlight describe a composed page.
struct Row {
    std::string_view file;
    std::vector<Piece> discussion;
    Regulation regulation = Regulation::Whole;
    std::string_view highlight;
};

using K = ReferencePiece::Kind;

Piece heading(std::string_view s) { return {K::Heading, std::string(s)}; }
Piece preamble(std::string_view s) { return {K::Preamble, std::string(s)}; }
Piece note(std::string s) { return {K::ProgramNote, std::move(s)}; }

// A file row has no discussion and no highlight, so ruleReferences returns at once with only
// fileName set.
Row fileRow(std::string_view name) { return {name, {}, Regulation::Whole, {}}; }

// Leaves file empty, which is what makes ruleReferences compose the page from the discussion.
Row composedRow(std::initializer_list<Piece> discussion, std::string_view highlight,
                Regulation regulation = Regulation::Whole) {
    return {{}, std::vector<Piece>(discussion), regulation, highlight};
}

// Any k outside 1..47 falls to the default and yields an all-empty row. Rows that share a heading,
// such as 6 and 7, differ only in the phrase to highlight.
Row row(int k) {
    // Passed as headingNote's part after "III.", so the note reads "section III.E, “Administrative
    // Safeguards (§ 164.308)”".
    const std::string_view e = "E, \u201CAdministrative Safeguards (\u00A7 164.308)\u201D";
    const std::string_view f = "F, \u201CPhysical Safeguards (\u00A7 164.310)\u201D";
    const std::string_view awareness = "security awareness and training";
    const std::string_view contingency = "the contingency plan";
    const std::string_view facility = "facility access controls";
    // Both rest notes are built on every call. Only rows 34, 36 and 37 use accessControlRest, and
    // only rows 38, 40 and 41 use technicalRest.
    const std::string accessControlRest = restNote(
        "the access control standard of \u00A7 164.312(a)(1) and its implementation "
        "specifications");
    const std::string technicalRest = restNote("the standards of \u00A7 164.312");
    switch (k) {
    case 1: return fileRow("RefRA1.Dat");
    case 2: return fileRow("RefRM1.Dat");
    case 3: return fileRow("RefSC1.Dat");
    case 4:
        return composedRow({heading(E1_Heading), preamble(E1_Proposed), preamble(E1_InternalAudit),
                            note(restNote("the security management process and its implementation "
                                          "specifications"))},
                           "Information System Activity Review");
    case 5:
        return composedRow({heading(E2_Heading), note(headingNote(e, "assigned security responsibility", false))},
                           "Assigned Security Responsibility");
    case 6:
        return composedRow({heading(E3_Heading), note(headingNote(e, "workforce security", true))},
                           "Authorization and/or Supervision");
    case 7:
        return composedRow({heading(E3_Heading), note(headingNote(e, "workforce security", true))},
                           "Workforce clearance procedure");
    case 8: return fileRow("RefTM1.Dat");
    // An empty discussion with SpecificationOnly gives a page of just the header and the last
    // regulation paragraph. Rows 14 and 23 work the same way.
    case 9: return composedRow({}, "Isolating health care clearinghouse functions", Regulation::SpecificationOnly);
    case 10: return fileRow("RefAA1.Dat");
    case 11: return fileRow("RefAE1.Dat");
    case 12: return composedRow({heading(E5_Heading), note(headingNote(e, awareness, true))}, "Security Reminders");
    case 13:
        return composedRow({heading(E5_Heading), note(headingNote(e, awareness, true))},
                           "protection from malicious software");
    case 14: return composedRow({}, "Log-in monitoring", Regulation::SpecificationOnly);
    case 15: return composedRow({heading(E5_Heading), note(headingNote(e, awareness, true))}, "password management");
    case 16:
        return composedRow({heading(E6_Heading), note(headingNote(e, "security incident procedures", true))},
                           "response and reporting");
    case 17: return composedRow({heading(E7_Heading), note(headingNote(e, contingency, true))}, "data backup plan");
    case 18:
        return composedRow({heading(E7_Heading), note(headingNote(e, contingency, true))}, "disaster recovery plan");
    case 19:
        return composedRow({heading(E7_Heading), note(headingNote(e, contingency, true))},
                           "Emergency mode operation plan");
    case 20:
        return composedRow({heading(E7_Heading), note(headingNote(e, contingency, true))},
                           "testing and revision procedures");
    case 21:
        return composedRow({heading(E7_Heading), note(headingNote(e, contingency, true))},
                           "Applications and data criticality analysis");
    case 22: return fileRow("RefEV1.Dat");
    case 23: return composedRow({}, "Written contract or other arrangement", Regulation::SpecificationOnly);
    case 24: return composedRow({heading(F2_Heading), note(headingNote(f, facility, true))}, "Contingency operations");
    case 25: return fileRow("RefFS1.Dat");
    case 26:
        return composedRow({heading(F2_Heading), note(headingNote(f, facility, true))},
                           "access control and validation procedures");
    case 27: return composedRow({heading(F2_Heading), note(headingNote(f, facility, true))}, "Maintenance Records");
    case 28: return fileRow("RefWU1.Dat");
    case 29: return composedRow({heading(F_Part), note(physicalNote())}, "Workstation Security");
    case 30: return composedRow({heading(F_Part), note(physicalNote())}, "Disposal");
    case 31: return composedRow({heading(F_Part), note(physicalNote())}, "Media re-use");
    case 32: return composedRow({heading(F_Part), note(physicalNote())}, "Accountability");
    case 33: return composedRow({heading(F_Part), note(physicalNote())}, "Data backup and storage");
    case 34:
        return composedRow({heading(G1_Heading), preamble(G1_AccessControl), note(accessControlRest)},
                           "Unique user identification");
    // An empty discussion with Regulation::Whole, so the page is the header followed by every
    // regulation paragraph. Row 39 is built the same way.
    case 35: return composedRow({}, "Emergency access procedure");
    case 36:
        return composedRow({heading(G1_Heading), preamble(G1_AccessControl), note(accessControlRest)},
                           "Automatic logoff");
    case 37:
        return composedRow({heading(G1_Heading), preamble(G1_AccessControl), note(accessControlRest)},
                           "Encryption and decryption");
    case 38:
        return composedRow({heading(G_Part), preamble(G_Proposed), preamble(G_FinalRule), note(technicalRest)},
                           "Audit controls");
    case 39: return composedRow({}, "Mechanism to authenticate electronic protected health information");
    case 40:
        return composedRow({heading(G_Part), preamble(G_Proposed), preamble(G_FinalRule), note(technicalRest)},
                           "Person or entity authentication");
    case 41:
        return composedRow({heading(G_Part), preamble(G_Proposed), preamble(G_FinalRule), note(technicalRest)},
                           "Integrity controls");
    case 42: return fileRow("RefEnc1.Dat");
    case 43: return fileRow("OrgReq1.Dat");
    case 44: return fileRow("OrgRef2.Dat");
    case 45:
        return composedRow({heading(H_Part), preamble(H_FinalRule),
                            note("Program note: The rest of section III.H of the preamble of the final rule, after "
                                 "its opening, is not reproduced here; the paragraph above is the second of that "
                                 "opening. " +
                                 std::string(Published)),
                            note("Program note: Paragraph (b)(2) of \u00A7 164.314, with its items (i) through "
                                 "(iv), is not quoted below, because its 2003 wording is not available to the program. "
                                 "It sets out what the plan documents of a group health plan must provide, and is "
                                 "published with the rest of the regulation text at 68 FR 8376.")},
                           "Requirements for group health plans");
    // Rows 46 and 47 share one file, which referenceFileNames lists only once because they are
    // adjacent.
    case 46:
    case 47: return fileRow("PPReq1.Dat");
    default: return {};
    }
}

// The regulation paragraphs that close the page, with the leading blanks they have in the
// rule text of the specification.
std::vector<ReferencePiece> regulationPieces(int k, Regulation part) {
    // Each paragraph's leading blanks become its indent and are stripped from its text. For
    // example, "   (i) Text" gives indent 3 and the text "(i) Text".
    std::vector<ReferencePiece> out;
    const RuleText rule = ruleText(k);
    std::vector<std::string> pieces = ruleTextPieces(rule);
    // Erasing from begin up to end - 1 leaves only the final paragraph. With no paragraphs at all,
    // nothing is erased and the result stays empty.
    if (part == Regulation::SpecificationOnly && !pieces.empty()) pieces.erase(pieces.begin(), pieces.end() - 1);
    for (std::string& p : pieces) {
        const auto first = p.find_first_not_of(' ');
        // A paragraph made only of blanks gets indent 0 and keeps its blanks, because substr(0)
        // returns it unchanged.
        const int indent = first == std::string::npos ? 0 : int(first);
        out.push_back({ReferencePiece::Regulation, p.substr(std::size_t(indent)), indent});
    }
    return out;
}

// Every break on a composed page is a carriage return followed by a line feed. Two in a row make a
// blank line.
constexpr std::string_view LineBreak = "\r\n";

}  // namespace

// Returns the default RuleReferences for a number that isSpecNumber rejects, so both fileName and
// pieces are empty.
RuleReferences ruleReferences(int k) {
    RuleReferences out;
    if (!isSpecNumber(k)) return out;
    Row r = row(k);
    out.fileName = r.file;
    // A file row stops here, so its pieces stay empty and hasHighlight stays at its default.
    if (!r.file.empty()) return out;
    for (Piece& p : r.discussion) {
        // Headings start at the margin, while preamble quotes and program notes are indented four
        // blanks.
        const int indent = p.kind == ReferencePiece::Heading ? 0 : 4;
        out.pieces.push_back({p.kind, std::move(p.text), indent});
    }
    // Regulation paragraphs come after all the discussion and keep the indent that
    // regulationPieces derived from their leading blanks.
    for (ReferencePiece& p : regulationPieces(k, r.regulation)) out.pieces.push_back(std::move(p));
    out.highlight = r.highlight;
    // Set for every composed page, including the SpecificationOnly rows whose only text is the
    // regulation paragraph.
    out.hasHighlight = true;
    return out;
}

ComposedPage composeRuleReferences(int k) {
    const RuleReferences refs = ruleReferences(k);
    // A page that is a reference file has nothing to compose, so an empty ComposedPage comes back.
    if (!refs.fileName.empty()) return {};
    PageBuilder page;
    page.add(ReferencesHeader);
    page.add(LineBreak);
    page.add(LineBreak);
    // Points into refs.pieces, which is not changed during the loop, so the pointer stays valid
    // between iterations.
    const ReferencePiece* previous = nullptr;
    for (const ReferencePiece& p : refs.pieces) {
        if (previous) {
            // A blank line between the paragraphs of the discussion and before the rule text; the
            // rule's paragraphs follow one another line by line.
            page.add(LineBreak);
            // Two regulation paragraphs in a row get a single break. Every other pair gets a
            // second break, which makes a blank line. For example, heading, note, rule, rule gives
            // blank lines after the heading and the note, and a plain line break between the two
            // rule paragraphs.
            if (!(previous->kind == ReferencePiece::Regulation && p.kind == ReferencePiece::Regulation))
                page.add(LineBreak);
        }
        // The indent is written as literal blanks before the text, so a heading adds nothing and a
        // discussion paragraph adds four blanks.
        page.add(std::string(std::size_t(p.indent), ' '));
        // Program notes are the program's own words and are added as they are. Headings, preamble
        // quotes and regulation text go through addQuoted.
        if (p.kind == ReferencePiece::ProgramNote) page.add(p.text);
        else
            page.addQuoted(p.text);
        previous = &p;
    }
    return page.finish();
}

// Walks k from 1 to SpecCount in order. Rows with no file, and any k past 47, contribute nothing.
std::vector<std::string_view> referenceFileNames() {
    std::vector<std::string_view> names;
    for (int k = 1; k <= SpecCount; ++k) {
        const std::string_view name = row(k).file;
        // Only a name equal to the previous one is skipped, so a file repeated on non-adjacent
        // rows would be listed again. Here only rows 46 and 47 repeat a file, and they are
        // neighbours.
        if (!name.empty() && (names.empty() || names.back() != name)) names.push_back(name);
    }
    return names;
}

}  // namespace catalogue
