/*
 * Keeps a latitude and a longitude in two rows of four line edits, where a box's index is row * 4
 * + column (letter, degrees, minutes, seconds). Showing a position splits it into texts and
 * remembers, per row, the number they came from. Reading it back returns that number for an
 * untouched row and works a changed row out from its texts. An event filter on the boxes drives
 * the typing aids as keys and focus come and go. Run check() before position(), which does not
 * call it.
 */
#include "ui/CoordinateBoxes.h"
#include "common/Locale.h"
#include "common/VbNumber.h"
#include "ui/Prompts.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace orvane {

CoordinateEntry::CoordinateEntry(const QString& boxPrefix, const CoordinateLimits& limits, QWidget* parent)
    : QWidget(parent), m_limits(limits)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    for (int i = 0; i < 8; ++i) {
        auto* b = new QLineEdit(this);
        b->setObjectName(boxPrefix + QString::number(i));
        b->installEventFilter(this);
        boxes[std::size_t(i)] = b;
        // Indexes 0 and 4 hold the letters; the other six take numbers, so DecimalSign must cover
        // them.
        if (i % 4 != 0)
            m_decimalBoxes << b;
    }
    boxes[0]->setMaximumWidth(40);
    boxes[4]->setMaximumWidth(40);
    auto label = [&](const char* text, const char* name, int row, int col) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        grid->addWidget(l, row, col);
        return l;
    };
    label("N/S", "lblNS", 0, 1);
    label("Deg", "lblDeg", 0, 2);
    lblMin = label("Min", "lblMin", 0, 3);
    lblSec = label("Sec", "lblSec", 0, 4);
    label("Latitude:", "lblLatitude", 1, 0);
    label("E/W", "lblEW", 2, 1);
    label("Longitude:", "lblLongitude", 3, 0);
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(boxes[std::size_t(i)], 1, i + 1);
        grid->addWidget(boxes[std::size_t(i + 4)], 3, i + 1);
    }
    // Comes last: setFormat uses both labels and the boxes, which must exist by now.
    setFormat(CoordFormat::DegMin);
    clear();
}

// Only shows or hides boxes: their texts stay, and nothing is converted to the new format. A
// caller that wants the position in the new format calls showPosition again.
void CoordinateEntry::setFormat(CoordFormat format)
{
    m_format = format;
    const bool min = format != CoordFormat::Degrees, sec = format == CoordFormat::DegMinSec;
    lblMin->setVisible(min);
    lblSec->setVisible(sec);
    for (int row : {0, 4}) {
        boxes[std::size_t(row + 2)]->setVisible(min);
        boxes[std::size_t(row + 3)]->setVisible(sec);
    }
}

void CoordinateEntry::showPosition(double lat, double lon)
{
    const PositionParts a = splitPosition(lat, m_format, true), b = splitPosition(lon, m_format, false);
    const std::array<const PositionParts*, 2> parts{&a, &b};
    for (int row = 0; row < 2; ++row) {
        const PositionParts& p = *parts[std::size_t(row)];
        boxes[std::size_t(row * 4)]->setText(p.letter);
        boxes[std::size_t(row * 4 + 1)]->setText(p.degrees);
        // A part the format has no box for is not written, so a hidden box keeps whatever text it
        // had.
        if (m_format != CoordFormat::Degrees)
            boxes[std::size_t(row * 4 + 2)]->setText(p.minutes);
        if (m_format == CoordFormat::DegMinSec)
            boxes[std::size_t(row * 4 + 3)]->setText(p.seconds);
        // The texts are read back from the boxes after writing, hidden ones included, so that
        // position() later compares like with like.
        m_shown[std::size_t(row)] = Shown{row == 0 ? lat : lon, m_format, rowTexts(row)};
    }
}

std::array<QString, 4> CoordinateEntry::rowTexts(int row) const
{
    std::array<QString, 4> t;
    for (int i = 0; i < 4; ++i)
        t[std::size_t(i)] = boxes[std::size_t(row * 4 + i)]->text();
    return t;
}

void CoordinateEntry::clear()
{
    // Forgets the remembered values, so that position() goes by the boxes from here on.
    m_shown = {};
    for (QLineEdit* b : boxes)
        b->clear();
    boxes[0]->setText(QStringLiteral("N"));
    boxes[4]->setText(QStringLiteral("E"));
}

void CoordinateEntry::setBoxesEnabled(bool enabled)
{
    for (QLineEdit* b : boxes)
        b->setEnabled(enabled);
}

// The list keeps the bare pointer, so the box must outlive its use here. It gets no event filter:
// leaving it does not itself start DecimalSign.
void CoordinateEntry::addDecimalBox(QLineEdit* box)
{
    m_decimalBoxes << box;
}

void CoordinateEntry::DecimalSign()
{
    // Writes only a text that changes, since setText moves the caret to the end and drops the undo
    // history.
    for (QLineEdit* b : m_decimalBoxes)
        if (const QString t = eitherMarkText(b->text()); t != b->text())
            b->setText(t);
}

// The two letters are left out, so check() does not judge them; position() passes them on
// separately.
PositionBoxes CoordinateEntry::values() const
{
    PositionBoxes v;
    v.format = m_format;
    v.latDeg = boxes[1]->text();
    v.latMin = boxes[2]->text();
    v.latSec = boxes[3]->text();
    v.lonDeg = boxes[5]->text();
    v.lonMin = boxes[6]->text();
    v.lonSec = boxes[7]->text();
    return v;
}

std::optional<EntryRefusal> CoordinateEntry::check() const
{
    return checkPositionBoxes(values(), m_limits);
}

std::pair<double, double> CoordinateEntry::position() const
{
    auto [lat, lon] = positionFromBoxes(values(), boxes[0]->text(), boxes[4]->text());
    // A row not retyped keeps the value shown: the boxes hold it rounded.
    for (int row = 0; row < 2; ++row) {
        const std::optional<Shown>& shown = m_shown[std::size_t(row)];
        // Format and all four texts must match. Turning only N into S makes the row differ, so it
        // is computed anew; changing the format and back leaves the row matching, and the shown
        // value counts again.
        if (shown && shown->format == m_format && shown->texts == rowTexts(row))
            (row == 0 ? lat : lon) = shown->value;
    }
    return {lat, lon};
}

void CoordinateEntry::focusBox(int index)
{
    QLineEdit* b = boxes[std::size_t(index)];
    b->setFocus();
    b->selectAll();
}

// A lower-case "n" becomes "N" without a message; an empty box or "x" brings the message and the
// focus back.
void CoordinateEntry::letterLeft(int index)
{
    QLineEdit* b = boxes[std::size_t(index)];
    const bool lat = index == 0;
    const QString t = b->text();
    const QString a = lat ? QStringLiteral("N") : QStringLiteral("E"), z = lat ? QStringLiteral("S") : QStringLiteral("W");
    if (t == a.toLower() || t == z.toLower())
        b->setText(t.toUpper());
    if (b->text() == a || b->text() == z)
        return;
    MsgBox(lat ? QStringLiteral("Enter latitude,\rN=north\rS=south") : QStringLiteral("Enter longitude,\rE=east\rW=west"),
           vbExclamation);
    // Waits for the event loop, because the focus is still on its way out while this runs. With b
    // as context, the call is dropped if the box is destroyed first.
    QTimer::singleShot(0, b, [this, index] { focusBox(index); });
}

bool CoordinateEntry::eventFilter(QObject* watched, QEvent* event)
{
    // A watched object that is not among the boxes gives index 8, the end of the array.
    const int index = int(std::find(boxes.begin(), boxes.end(), watched) - boxes.begin());
    if (index >= 8)
        return QWidget::eventFilter(watched, event);
    QLineEdit* b = boxes[std::size_t(index)];
    switch (event->type()) {
    case QEvent::KeyPress:
        if (m_aids && (index == 0 || index == 4)) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Modifiers arrive as key presses of their own, and Tab only carries the focus on, so
            // neither may change the letter.
            const bool modifierAlone = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt
                || key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
            if (!modifierAlone && key != Qt::Key_Tab && key != Qt::Key_Backtab) {
                if (index == 0)
                    b->setText(b->text() == QLatin1String("N") ? QStringLiteral("S") : QStringLiteral("N"));
                else
                    b->setText(b->text() == QLatin1String("E") ? QStringLiteral("W") : QStringLiteral("E"));
                b->selectAll();
            }
        }
        break;
    case QEvent::FocusIn:
        // Deferred, because a mouse click's press is handled after the focus arrives and would
        // clear a selection made at once.
        QTimer::singleShot(0, b, [b] { b->selectAll(); });
        break;
    case QEvent::FocusOut:
        // A box locked (the entry ended, by Cancel too) is not left by the
        // user: nothing is checked.
        if (!m_aids || !b->isEnabled() || b->isReadOnly())
            break;
        if (index == 0 || index == 4)
            letterLeft(index);
        else
            DecimalSign();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvane
