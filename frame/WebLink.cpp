#include "frame/WebLink.h"

#include "platform/base/Services.h"
#include "platform/widgets/Dialogs.h"

using namespace platform;

namespace {

void ReportNoConnection() {
    msgBox(QStringLiteral("Unable to connect to Internet.") + CR + CR +
               QStringLiteral("Please insure your Internet is running in ") + CR +
               QStringLiteral("the background, then please try again!"),
           Msg::Exclamation | Msg::OKOnly, QStringLiteral("Unable to Connect to Internet"));
}

}  // namespace

bool OpenWebAddress(const QString& address) {
    // The desktop's opener may answer only after the window has gone on; its failure is told
    // then, in the same words.
    shell().openFailedLater = [] { ReportNoConnection(); };
    if (shell().openUrl(address)) return true;
    ReportNoConnection();
    return false;
}
