/*
 * Registers a factory that builds the backup window; main and engine are captured by reference and
 * must outlive it.
 */
#include "backup/backup_window.h"

#include "backup/parameter_backup_window.h"
#include "controls/window_registry.h"
#include "core/main_context.h"

namespace bms {

void installParameterBackup(MainContext& main, ParameterEngine& engine) {
    main.windows().setFactory(WindowId::ParameterBackup,
                              [&main, &engine] { return new ParameterBackupWindow(main, engine); });
}

}  // namespace bms
