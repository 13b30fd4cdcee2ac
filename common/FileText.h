#pragma once
// The text of a file's bytes as the file readers take it: UTF-8 where the
// file is written in UTF-8, UTF-16 where it begins with a UTF-16 byte-order
// mark (what Windows editors save as "Unicode"), otherwise Windows-1252, the
// code page older programs write their files in.
//
//   const FileText t = decodeFileText(bytes);
//   if (t.badLine) refuse(fileTextRefusal(t));   // names the line and the file's form
//   read(t.text);

#include <QByteArray>
#include <QString>

namespace orvane {

struct FileText {
    // How the bytes were read.
    enum class Form { Utf8, Windows1252, Utf16 };

    QString text;
    Form form = Form::Utf8;
    // The file begins with a byte-order mark (UTF-8 or UTF-16): its form is
    // known, not guessed.
    bool marked = false;
    // The line (from 1; CR, LF and CR LF each end one) of the first byte
    // sequence that is no text of the file's form: in UTF-8, a file that
    // begins with the byte-order mark or whose valid characters of several
    // bytes clearly outweigh its bad bytes; in UTF-16, a lone surrogate or a
    // byte left over at the end. 0 when there is none. The text is then
    // read in that form, each such sequence read as U+FFFD: a reader refuses
    // it.
    int badLine = 0;
};

// The bytes as text. A leading byte-order mark is dropped.
// - FF FE or FE FF first: UTF-16, little- or big-endian.
// - EF BB BF first, or valid UTF-8 throughout: UTF-8. A file without a mark
//   whose only characters of several bytes are ones a Windows-1252 text
//   gives by chance (a letter from "É" to "Ë" or from "Ü" to "ß" followed by
//   a punctuation mark: "É»", "ß…", which UTF-8 reads as rare phonetic or
//   N'Ko signs) is Windows-1252.
// - Bytes that are no UTF-8: UTF-8 with the bad line named only where the
//   valid characters of several bytes are at least twice the bad sequences;
//   otherwise Windows-1252 ("„Fuß“" is no UTF-8 file with one bad byte).
FileText decodeFileText(const QByteArray& bytes);

// The sentence refusing a file whose text has a bad line, naming the line
// and what is known of the file's form ("" when there is no bad line).
QString fileTextRefusal(const FileText& text);

// Whether the bytes begin with a UTF-16 byte-order mark (FF FE or FE FF).
// A reader that walks a file's bytes reads such a file through its
// decodeFileText text written again as UTF-8.
bool isUtf16File(const QByteArray& bytes);

} // namespace orvane
