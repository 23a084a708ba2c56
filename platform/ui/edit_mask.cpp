/*
 * Translates an old edit mask into Qt's input mask and converts between stored values and masked
 * text. parse() splits off the save and blank parts, then walks the body once, building the Qt
 * mask and a list of places side by side. The other methods work from that list alone: place i
 * stands for character i of the shown text, so case marks, which take up no character, add no
 * place.
 */
#include "platform/ui/edit_mask.h"

#include <QStringList>

namespace tesela::ui {

namespace {
// Characters with a meaning in Qt's input masks: as literals they need a backslash.
bool qtMaskCharacter(QChar c) {
    static const QString meaningful = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}");
    return meaningful.contains(c);
}

struct OldMaskParts {
    QString body;
    bool keepLiterals = true;
    QChar blank = QLatin1Char('_');
};

// Splits "mask;save;blank" at the separators that are not escaped by a backslash.
OldMaskParts splitParts(const QString& oldMask) {
    OldMaskParts parts;
    QStringList fields;
    QString current;
    for (qsizetype i = 0; i < oldMask.size(); ++i) {
        const QChar c = oldMask.at(i);
        if (c == QLatin1Char('\\') && i + 1 < oldMask.size()) {
            // The backslash is kept along with its character, since parse() needs it to tell a
            // literal from a place.
            current += c;
            current += oldMask.at(++i);
        } else if (c == QLatin1Char(';')) {
            fields << current;
            current.clear();
        } else {
            current += c;
        }
    }
    fields << current;
    parts.body = fields.value(0);
    // Only a save part that begins with 0 drops the literals; an absent or empty part keeps the
    // default.
    if (fields.size() > 1 && !fields.at(1).isEmpty())
        parts.keepLiterals = fields.at(1).at(0) != QLatin1Char('0');
    if (fields.size() > 2 && !fields.at(2).isEmpty())
        parts.blank = fields.at(2).at(0);
    return parts;
}

// The Qt character for an old place character, or a null QChar when it is not one.
QChar qtPlace(QChar c, bool& required) {
    switch (c.unicode()) {
    // The two notations use these digits the other way round: in Qt 9 is the required digit and 0
    // the optional one.
    case '0':
        required = true;
        return QLatin1Char('9');
    case '9':
        required = false;
        return QLatin1Char('0');
    case '#':
        required = false;
        return QLatin1Char('#');
    case 'L':
        required = true;
        return QLatin1Char('A');
    case 'l':
        required = false;
        return QLatin1Char('a');
    case 'A':
        required = true;
        return QLatin1Char('N');
    case 'a':
        required = false;
        return QLatin1Char('n');
    case 'C':
        required = true;
        return QLatin1Char('X');
    case 'c':
        required = false;
        return QLatin1Char('x');
    default:
        return QChar();
    }
}
} // namespace

// "0.00.000;1;_" gives the Qt mask "9.99.999;_" and eight places, six for digits and two literal
// points.
EditMask EditMask::parse(const QString& oldMask) {
    EditMask mask;
    const OldMaskParts parts = splitParts(oldMask);
    mask.keepLiterals_ = parts.keepLiterals;
    mask.blank_ = parts.blank;
    const QString& body = parts.body;
    QString qt;
    auto addLiteral = [&](QChar c) {
        mask.places_.push_back(Place{true, false, c});
        if (qtMaskCharacter(c))
            qt += QLatin1Char('\\');
        qt += c;
    };
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        if (c == QLatin1Char('\\')) {
            // A backslash at the very end has nothing to escape and is dropped.
            if (i + 1 < body.size())
                addLiteral(body.at(++i));
            continue;
        }
        // Tested before the single marks, or "<>" would be read as lower case followed by upper
        // case.
        if (c == QLatin1Char('<') && i + 1 < body.size() && body.at(i + 1) == QLatin1Char('>')) {
            qt += QLatin1Char('!');
            ++i;
            continue;
        }
        if (c == QLatin1Char('>') || c == QLatin1Char('<')) {
            qt += c;
            continue;
        }
        if (c == QLatin1Char('!'))
            continue;
        if (c == QLatin1Char('_')) {
            addLiteral(QLatin1Char(' '));
            continue;
        }
        bool required = false;
        const QChar place = qtPlace(c, required);
        if (place.isNull()) {
            addLiteral(c);
            continue;
        }
        mask.places_.push_back(Place{false, required, QChar()});
        qt += place;
    }
    // A body with case marks alone has no places; its Qt mask stays empty, in step with empty().
    if (!mask.places_.empty())
        mask.qtMask_ = qt + QLatin1Char(';') + mask.blank_;
    return mask;
}

QString incompleteMaskMessage() {
    return QString::fromUtf8(
        "Valor ingresado no válido: complete el dato o use Esc para abandonar los cambios");
}

QString toQtInputMask(const QString& oldMask) {
    return EditMask::parse(oldMask).qtInputMask();
}

// With ";0" the value "12" in the mask 0.00.000 shows as "1.2_.___": literals come from the mask
// and use up nothing of the value. With ";1" each literal also skips one character of the value,
// which is taken to be that same literal.
QString EditMask::toShownText(const QString& value) const {
    QString shown;
    qsizetype next = 0; // the value's next character
    for (const Place& place : places_) {
        if (place.literal) {
            shown += place.character;
            if (keepLiterals_)
                ++next;
            continue;
        }
        QChar c = next < value.size() ? value.at(next) : blank_;
        ++next;
        shown += c == QLatin1Char(' ') ? blank_ : c;
    }
    return shown;
}

// A space counts as not filled even when typed, because a stored space stands for an empty place.
bool EditMask::filled(const QString& shown, std::size_t place) const {
    const auto i = static_cast<qsizetype>(place);
    return i < shown.size() && shown.at(i) != blank_ && shown.at(i) != QLatin1Char(' ');
}

// "1.2_.___" becomes "1.2 ." with the literals kept and "12" without them. Spaces in the middle
// stay, so that toShownText() can put the later characters back in their places.
QString EditMask::toValue(const QString& shown) const {
    // Without this, a mask that keeps its literals would store the bare points as a value.
    if (blankText(shown))
        return {};
    QString value;
    for (std::size_t i = 0; i < places_.size(); ++i) {
        const Place& place = places_[i];
        if (place.literal) {
            if (keepLiterals_)
                value += place.character;
            continue;
        }
        value += filled(shown, i) ? shown.at(static_cast<qsizetype>(i)) : QLatin1Char(' ');
    }
    while (value.endsWith(QLatin1Char(' ')))
        value.chop(1);
    return value;
}

bool EditMask::complete(const QString& shown) const {
    for (std::size_t i = 0; i < places_.size(); ++i)
        if (!places_[i].literal && places_[i].required && !filled(shown, i))
            return false;
    return true;
}

bool EditMask::blankText(const QString& shown) const {
    for (std::size_t i = 0; i < places_.size(); ++i)
        if (!places_[i].literal && filled(shown, i))
            return false;
    return true;
}

} // namespace tesela::ui
