// Arbitrary bytes as the user settings file: read into the main window's controls as at
// start-up. Whatever the file holds, writing the settings back and reading them again gives
// the same file: no value can shift the fields after it.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/settings_controls.h"
#include "core/user_settings.h"
#include "fuzz_window.h"
#include "ui/language_switcher.h"
#include "ui/main_window.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    bms::fuzz::startApplication(argc, argv);
    bms::fuzz::fuzzWindow(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bms::MainWindow& window = bms::fuzz::fuzzWindow(false);
    const bms::UserSettings settings = bms::UserSettings::parse(
        QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    bms::applySettingsToControls(settings, window.controls(), window.language().applier());

    const QString written = settings.format();
    if (bms::UserSettings::parse(written).format() != written) std::abort();
    const QString shown = bms::settingsFromControls(window.controls()).format();
    if (bms::UserSettings::parse(shown).format() != shown) std::abort();
    bms::fuzz::processEventsSometimes();
    return 0;
}
