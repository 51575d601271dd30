/*
 * Runs one HTTP GET under a wait cursor and a progress display with Cancel, and returns the answer
 * together with whether the user cancelled.
 */
#include "host/ServiceWait.h"

#include "data/BoxTexts.h"
#include "host/PageHost.h"
#include "host/WaitCursor.h"
#include "platform/HttpClient.h"
#include "platform/ProgressService.h"
#include "session/Session.h"

#include <utility>

ServiceAnswer askService(PageHost& host, const QString& url, int titleBox, const QString& label)
{
    const clsTranslation& box = host.session().BoxTexts();
    ProgressService& progress = Progress::get();
    bool cancelled = false;
    const WaitCursor wait;
    progress.begin(box.MultiWord(titleBox), box.MultiWord(BoxText::CancelButton), 0);
    const ProgressEnd closes(progress);
    HttpClient::Answer answer = Http::get().get(url, [&] {
        // step returns false once Cancel is pressed; the callback records that and returns false
        // in turn.
        cancelled = !progress.step(0, label);
        return !cancelled;
    });
    return {std::move(answer), cancelled};
}
