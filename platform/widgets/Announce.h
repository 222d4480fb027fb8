// Short messages for a screen reader about what has just happened in a window (a document
// saved, an item added, a backup finished), spoken at once as a notification. Nothing is shown.
#pragma once

#include <QString>

namespace platform {

class Form;

void announce(Form& form, const QString& text);

}  // namespace platform
