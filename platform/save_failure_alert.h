// The alert that tells the player that progress could not be saved, and why: the title,
// a sentence in the display language with the system's reason filled in, one button. Shown
// by the game screen, the settings screen and the start-up; nothing here decides when.
#pragma once

#include <QWidget>

#include "storage/atomic_write.h"

namespace lumisk {

// Shows the alert for `failure` over `anchor`'s window (on its own when null). Nothing when
// `failure` is a success.
void showSaveFailure(const WriteResult& failure, QWidget* anchor);

}  // namespace lumisk
