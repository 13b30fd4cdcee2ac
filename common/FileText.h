#pragma once
// The text of a file's bytes as the file readers take it: UTF-8 where the
// file is written in UTF-8, otherwise Windows-1252, the code page older
// programs write their files in.
//
//   const FileText t = decodeFileText(bytes);
//   if (t.badLine) refuse(QStringLiteral("line %1 holds bytes that are no UTF-8").arg(t.badLine));
//   read(t.text);

#include <QByteArray>
#include <QString>

namespace orvane {

struct FileText {
    QString text;
    // The line (from 1; CR, LF and CR LF each end one) of the first byte
    // sequence that is no UTF-8 in a file that is UTF-8 elsewhere: one that
    // begins with the byte-order mark, or holds a character written in more
    // than one byte. 0 when there is none. The text is then the UTF-8
    // reading, each such sequence read as U+FFFD: a reader refuses it.
    int badLine = 0;
};

// The bytes as text: UTF-8 when they are UTF-8 throughout, or UTF-8 with the
// bad line named as above; Windows-1252 when they hold no sign of UTF-8 (no
// byte-order mark, no character of several bytes) and bytes that are no
// UTF-8. A leading byte-order mark is dropped.
FileText decodeFileText(const QByteArray& bytes);

} // namespace orvane
