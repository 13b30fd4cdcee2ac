/*
 * Translates a mask into the input mask of QLineEdit and moves text in and out of the box.
 * applyMask builds the Qt mask and, alongside it, m_places, which flags for each shown character
 * whether it is a place to type in; ClipText and setMaskedText walk the shown text by those flags.
 * With an empty mask the box acts as a plain line edit.
 */
#include "ui/MaskEdit.h"

#include "common/VbNumber.h"

namespace orvane {

namespace {

// Characters the box's own mask syntax reserves; shown as they stand they
// need a backslash.
bool reserved(QChar c)
{
    return QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}").contains(c);
}

} // namespace

MaskEdit::MaskEdit(const QString& mask, QWidget* parent) : QLineEdit(parent)
{
    setMask(mask);
}

void MaskEdit::setMask(const QString& mask)
{
    m_mask = mask;
    applyMask();
}

void MaskEdit::setPromptChar(QChar c)
{
    m_prompt = c;
    applyMask();
}

void MaskEdit::applyMask()
{
    // ClipText reads m_places, so it has to run before the flags are cleared.
    const QString typed = ClipText();
    QString qt;
    m_places.clear();
    for (int i = 0; i < m_mask.size(); ++i) {
        const QChar c = m_mask.at(i);
        QChar place;
        // The Qt codes chosen here (0, a, n, x) permit a character without requiring it. With the
        // default prompt "##:##" becomes "00:00;_" and the flags true, true, false, true, true.
        if (c == QLatin1Char('#') || c == QLatin1Char('9') || c == QLatin1Char('0'))
            place = QLatin1Char('0');
        else if (c == QLatin1Char('?'))
            place = QLatin1Char('a');
        else if (c == QLatin1Char('A') || c == QLatin1Char('a'))
            place = QLatin1Char('n');
        else if (c == QLatin1Char('&') || c == QLatin1Char('C'))
            place = QLatin1Char('x');
        if (!place.isNull()) {
            qt += place;
            m_places.push_back(true);
            continue;
        }
        // Case switches take up no shown position, so they get no flag; one would shift the flags
        // behind it.
        if (c == QLatin1Char('>') || c == QLatin1Char('<')) {
            qt += c;
            continue;
        }
        QChar literal = c;
        if (c == QLatin1Char('\\') && i + 1 < m_mask.size())
            literal = m_mask.at(++i);
        if (reserved(literal))
            qt += QLatin1Char('\\');
        qt += literal;
        m_places.push_back(false);
    }
    setInputMask(m_mask.isEmpty() ? QString() : qt + QLatin1Char(';') + m_prompt);
    if (!typed.isEmpty())
        setMaskedText(typed);
}

QString MaskEdit::ClipText() const
{
    if (m_mask.isEmpty())
        return text();
    const QString shown = displayText();
    QString out;
    for (int i = 0; i < shown.size() && i < int(m_places.size()); ++i)
        if (m_places[std::size_t(i)] && shown.at(i) != m_prompt)
            out += shown.at(i);
    return out;
}

void MaskEdit::setMaskedText(const QString& text)
{
    if (m_mask.isEmpty()) {
        setText(text);
        return;
    }
    // Place by place from the typed characters; the mask's own characters in
    // text are passed over, and what the box shows of them stays.
    const QString literals = displayText();
    QString shown;
    int from = 0;
    for (std::size_t i = 0; i < m_places.size(); ++i) {
        if (!m_places[i]) {
            shown += literals.at(int(i));
            continue;
        }
        // For "##:##" and the text "12:3_" the colon is skipped before the third place, while the
        // prompt is accepted and leaves the last place open.
        while (from < text.size() && !text.at(from).isLetterOrNumber() && text.at(from) != m_prompt)
            ++from;
        shown += from < text.size() ? text.at(from++) : m_prompt;
    }
    setText(shown);
}

QString maskedText(const QLineEdit* box)
{
    return latinDigits(box->displayText());
}

} // namespace orvane
