#pragma once

// The settings each installed BIC keeps, read and written through the buttons of page
// "每个BIC" exactly as an engineer would press them: the page's own target selection names the
// BIC for the press and is put back at once, the page's checks decide whether anything is
// sent, and the page's labels and boxes show the answer.

#include <QString>

#include <optional>

namespace bms {

class ControlIndex;

enum class BicRegister { Cells, Sensors, VoltageMask, TemperatureMask };

inline constexpr BicRegister kBicRegisters[] = {BicRegister::Cells, BicRegister::Sensors,
                                                BicRegister::VoltageMask,
                                                BicRegister::TemperatureMask};

// One register of the BIC with this address.
struct BicStep {
    int address;
    BicRegister reg;
    friend bool operator==(const BicStep&, const BicStep&) = default;
};

// The register's name in a backup file: "cells", "sensors", "voltageMask", "temperatureMask".
QString bicRegisterKey(BicRegister reg);
std::optional<BicRegister> bicRegisterByKey(const QString& key);

class BicPageAccess {
public:
    explicit BicPageAccess(const ControlIndex& main) : main_(main) {}

    // Presses the register's read button; false when the page sent nothing.
    bool read(const BicStep& step);
    // Puts `value` (a count in decimal, a mask in hex as a read shows it) into the page's
    // editor and presses the register's save button; false when the page's check or the value
    // let nothing be sent.
    bool save(const BicStep& step, const QString& value);
    // What the page shows for the register once the BIC answered; none while it waits or after
    // its deadline passed without answer. A mask shows as hex, a set bit for a masked channel.
    std::optional<QString> answer(const BicStep& step) const;
    // Whether the BIC refused the last request of the register.
    bool refused(BicRegister reg) const;
    // A mask is saved only to the board whose masks the page last read: its save needs a read
    // of that board first.
    static bool readsBeforeSaving(BicRegister reg);
    // The register's caption as the page shows it.
    QString caption(BicRegister reg) const;

private:
    // Presses `button` with the page's target set to `address`, then restores the target.
    void pressFor(int address, BicRegister reg, const char* button);
    bool waiting(BicRegister reg) const;

    const ControlIndex& main_;
};

}  // namespace bms
