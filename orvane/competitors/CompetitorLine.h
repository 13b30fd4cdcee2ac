#pragma once
// The competitor line pasted from an e-mail: one line of fields separated by
// ";" (or by "," when the line holds at most one ";"), read by position:
//   0 first name, 1 surname, 2 country or club, 3 registration, 4 aircraft
//   type, 5 TAS, 6 street, 7 zip code and city, 8 cell phone, 9 e-mail,
//   10 FAI, 11 medical, 12 SEP expiry dates; later fields are ignored.
// Both the competitor window's e-mail key and the main window's File >
// Import Data > From E-mail read it here.
//
//   auto fields = splitCompetitorLine(text);           // nullopt: fewer than 7 fields
//   for (auto [box, value] : competitorLineBoxes(*fields)) txtComp[box]->setText(value);
//   for (const CompetitorLineDate& d : competitorLineDates()) ... normaliseDateText(fields->value(d.position))

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvane {

// The fields of a line, at most 13; nullopt when it has fewer than 7.
std::optional<QStringList> splitCompetitorLine(const QString& line);

// One trailing "/" cut from the country field ("SWE/" gives "SWE").
QString cutCountry(const QString& field);

// The zip code and the city of field 7: the code is its first word when that
// holds a digit ("1234 Oslo", "100000 Hà Nội"), or its first two when they
// are three digits and digits ("123 45 Uppsala"); the city is the rest,
// without the blanks around it. A field whose first word holds no digit is
// the city alone.
QPair<QString, QString> splitZipCity(const QString& field);

// The boxes (txtComp indexes) the fields of positions 0 to 9 go to, with
// their values, in position order: 1, 2, 3, 4, 5, 7, 8, 9 and 10, 13, 14.
QList<QPair<int, QString>> competitorLineBoxes(const QStringList& fields);

// A date field: ":", "/" and "." become "-"; 8 characters with a "-" get
// "20" in front, 8 without get "-" after the 4th and 6th, 6 characters get
// "20" in front and "-" after the 2nd and 4th; other lengths stay.
QString normaliseDateText(const QString& field);

// The three date fields: position in the line, box, and the "days old"
// question's title and prompt start.
struct CompetitorLineDate {
    int position;
    int box;
    QString oldTitle;
    QString oldPrompt;  // followed by the number of days and " days old"
};
const QList<CompetitorLineDate>& competitorLineDates();

} // namespace orvane
