#include "controls/progress_bar.h"

#include <QProgressBar>

namespace bms {

void setProgressValue(QProgressBar* bar, int value) {
    if (!bar->updatesEnabled()) {
        bar->setValue(value);
        return;
    }
    bar->setUpdatesEnabled(false);  // the immediate paint does nothing
    bar->setValue(value);
    bar->setUpdatesEnabled(true);  // schedules the update
}

}  // namespace bms
