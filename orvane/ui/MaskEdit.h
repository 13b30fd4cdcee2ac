#pragma once
// MaskEdit: a masked entry box. The mask is written as the windows write it;
// the box shows the prompt character in every place still to be typed, and
// gives the text both as shown and as typed:
//
//   auto* mskTime = new MaskEdit("##:##");   // shows "__:__"
//   QTest::keyClicks(mskTime, "1230");        // shows "12:30"
//   mskTime->Text();       // "12:30"  (as shown, prompts included: "12:3_")
//   mskTime->ClipText();   // "1230"   (the typed characters only; "" when nothing is typed)
//   mskTime->setMaskedText("0905");        // fills the places in order: "09:05"
//
// Mask characters: # 9 0 a digit, ? a letter, A a a letter or digit, & C any
// character, > and < turn what follows to capitals or small letters, \ takes
// the next character as it is; every other character (: / . , - and blanks)
// is shown as it stands. No place must be filled: a box partly typed keeps
// what was typed.

#include <QLineEdit>
#include <QString>

#include <vector>

namespace orvane {

class MaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskEdit(const QString& mask = QString(), QWidget* parent = nullptr);

    void setMask(const QString& mask);
    QString Mask() const { return m_mask; }
    void setPromptChar(QChar c);
    QChar PromptChar() const { return m_prompt; }

    // The text as shown, prompt characters included.
    QString Text() const { return displayText(); }
    // The characters typed into the places, without the mask's own
    // characters and prompts.
    QString ClipText() const;
    // Fills the places in order from text (the mask's own characters in text
    // are passed over).
    void setMaskedText(const QString& text);

private:
    void applyMask();

    QString m_mask;
    QChar m_prompt = QLatin1Char('_');
    std::vector<bool> m_places;  // per shown character: a place to type in
};

// A masked box's text as shown, each digit as its Latin digit: a mask's
// digit place takes a digit of any script ("٠٩:٣٠:٠٠" typed under ar_EG),
// which reads, and is stored, as its value ("09:30:00"). Every masked time
// box is read through this (or through a reader that folds digits itself,
// as parseMaskedTime does).
QString maskedText(const QLineEdit* box);

} // namespace orvane
