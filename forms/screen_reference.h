#pragma once
// The screen reference: a program-wide text naming the window last shown, so that a user on
// the telephone can tell support which screen is in front ("mcontable", "usuarios"...).

#include <QString>

namespace tesela::forms {

// A window's reference from its component name: the name without its first four characters
// ("formmcontable" -> "mcontable").
QString screenReferenceOf(const QString& componentName);

void setScreenReference(const QString& reference);
QString screenReference();
// "Referencia : " + the reference.
QString screenReferenceCaption();

} // namespace tesela::forms
