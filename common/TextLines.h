#pragma once
// Walking a file's text line by line and a line field by field without
// building lists: a reader holds the text and, at any time, one line's view
// and the field it asks for, so its memory stays a small multiple of the file
// however many empty lines or blanks the file holds.
//
//   for (QStringView line : TextLines(text)) {
//       if (line.isEmpty())
//           continue;
//       const TextFields f(line, QLatin1Char(' '));
//       if (f[0] == QLatin1String("T") && f.size() > 4) { read(f[3], f[4]); }
//   }

#include <QString>
#include <QStringView>

#include <optional>

namespace orvane {

// The lines of a text, ended by CR LF, LF or a lone CR; a final line end
// starts no further line (so "a\n" is one line, "a\n\n" two, "" none). The
// views point into the text, which must outlive the walk.
class TextLines {
public:
    explicit TextLines(QStringView text) : m_text(text) {}

    class iterator {
    public:
        QStringView operator*() const { return m_text.mid(m_start, m_end - m_start); }
        iterator& operator++()
        {
            advance();
            return *this;
        }
        bool operator==(const iterator& o) const { return m_start == o.m_start; }
        bool operator!=(const iterator& o) const { return m_start != o.m_start; }

    private:
        friend class TextLines;
        iterator(QStringView text, qsizetype start) : m_text(text), m_start(start) { findEnd(); }
        void findEnd();
        void advance();

        QStringView m_text;
        qsizetype m_start = 0; // -1 past the last line
        qsizetype m_end = 0;
    };

    iterator begin() const { return iterator(m_text, m_text.isEmpty() ? -1 : 0); }
    iterator end() const { return iterator(m_text, -1); }

private:
    QStringView m_text;
};

// The fields of a line at every single separator, numbered from 0: a run of n
// separators gives n-1 empty fields. Nothing is split ahead: a field is found
// when it is asked for (asking in rising order walks the line once), and an
// empty field costs nothing.
class TextFields {
public:
    TextFields(QStringView line, QChar separator) : m_line(line), m_separator(separator) {}

    // The number of fields (the separators plus one).
    qsizetype size() const;
    // Field i as a view into the line; empty past the last field.
    QStringView view(qsizetype i) const;
    // Field i as a text of its own; empty past the last field.
    QString operator[](qsizetype i) const { return view(i).toString(); }

private:
    QStringView m_line;
    QChar m_separator;
    mutable qsizetype m_size = -1;
    // Where the last field asked for starts, so the next one goes on from it.
    mutable qsizetype m_index = 0;
    mutable qsizetype m_pos = 0;
};

// A field of a file line that holds digits alone (a degree, minute or second
// column, a part of a time): ASCII digits, with one "." after the first
// where fraction; nothing for any other text (a blank, a tab or a NUL among
// the digits, a letter, a sign, no digit at all), which a reader refuses
// rather than read the digits before it.
std::optional<double> digitsNumber(QStringView field, bool fraction = false);

} // namespace orvane
