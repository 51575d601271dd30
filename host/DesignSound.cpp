/*
 * Plays the design sound set in the settings for a click, a start or an alert, but only when the
 * sound setting is 1 and the configured file is there.
 */
#include "host/DesignSound.h"

#include "data/clsOptions.h"
#include "data/clsPathFunctions.h"
#include "platform/SoundService.h"

void playDesignSound(const clsOptions& options, SoundKind kind)
{
    if (options.Sound() != 1)
        return;
    QString path;
    switch (kind) {
    case SoundKind::Click: path = options.SoundClick(); break;
    case SoundKind::Start: path = options.SoundStart(); break;
    case SoundKind::Alert: path = options.SoundAlert(); break;
    default: return;
    }
    if (path.isEmpty() || !clsPathFunctions::checkIfFileExists(path, 2))
        return;
    Sounds::get().play(path);
}
