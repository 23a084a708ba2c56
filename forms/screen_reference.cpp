/*
 * Holds one string for the whole program: each set replaces the last, and the caption is built
 * from whatever is there.
 */
#include "forms/screen_reference.h"

namespace tesela::forms {

namespace {
QString& current() {
    static QString reference;
    return reference;
}
} // namespace

QString screenReferenceOf(const QString& componentName) {
    // A name of four characters or fewer gives an empty reference.
    return componentName.mid(4);
}

void setScreenReference(const QString& reference) {
    current() = reference;
}

QString screenReference() {
    return current();
}

QString screenReferenceCaption() {
    return QStringLiteral("Referencia : ") + current();
}

} // namespace tesela::forms
