#pragma once
// Edit masks in the old program's notation ("0.00.000;1;_") and what a Qt line edit needs
// of them: the input mask, and the text it shows for a stored value and back.
//
// Old notation: '0' required digit, '9' optional digit, '#' optional digit or sign, 'L'/'l'
// letter, 'A'/'a' letter or digit, 'C'/'c' any character (upper case required, lower case
// optional), '>' upper case from here, '<' lower case, "<>" case as typed, '\' takes the next
// character as a literal, '_' a blank literal, '!' trims blanks (no Qt equivalent: dropped);
// every other character is a literal. After the mask, ";1" (the default) stores the literals
// with the value and ";0" stores only the typed characters; a third part gives the blank
// character shown in empty places ('_' when absent).

#include <QString>
#include <vector>

namespace tesela::ui {

class EditMask {
public:
    EditMask() = default;
    static EditMask parse(const QString& oldMask);

    bool empty() const { return places_.empty(); }
    const QString& qtInputMask() const { return qtMask_; }
    bool keepsLiterals() const { return keepLiterals_; }
    QChar blank() const { return blank_; }

    // The text to give the masked edit for a stored value, blank character in empty places.
    QString toShownText(const QString& value) const;
    // The value to store for the text the masked edit shows (its displayText()). Empty
    // places become spaces, trailing ones are cut; nothing typed gives an empty value.
    QString toValue(const QString& shown) const;
    // Every required place holds a character.
    bool complete(const QString& shown) const;
    // No place holds a character.
    bool blankText(const QString& shown) const;

private:
    struct Place {
        bool literal = false;
        bool required = false;
        QChar character; // literals only
    };
    std::vector<Place> places_;
    QString qtMask_;
    bool keepLiterals_ = true;
    QChar blank_ = QLatin1Char('_');

    bool filled(const QString& shown, std::size_t place) const;
};

// The message for a masked value typed only in part.
QString incompleteMaskMessage();

// The Qt input mask for an old edit mask; empty for an empty mask.
QString toQtInputMask(const QString& oldMask);

} // namespace tesela::ui
