// A document for the benchmarks to read, show and save: RTF as a word processor writes it.
#pragma once

#include <QByteArray>

namespace benchdata {

// About the given number of bytes of RTF: paragraphs of mixed runs (bold, italic, colours, two
// fonts, accents), every seventh centred.
inline QByteArray generatedDocument(qsizetype size) {
    QByteArray r =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Courier New;}}"
        "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\uc1\r\n";
    int n = 0;
    while (r.size() < size) {
        r += n % 7 == 0 ? "\\pard\\qc " : "\\pard ";
        r += "Paragraph " + QByteArray::number(n) +
             " of the workbook: {\\b safeguards} and "
             "{\\i implementation specifications}, {\\cf1 required} or {\\cf2 addressable}; "
             "{\\f1\\fs20 45 CFR 164.308(a)(1)} caf\\'e9 \\u937\\'3f \\'a7 done.\\par\r\n";
        ++n;
    }
    return r + "}";
}

}  // namespace benchdata
