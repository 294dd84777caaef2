#pragma once

// The cell data of one BIC in group "分组框1" of page "运行监视": the engineer ticks
// `读取单体信息选择框`, picks the BIC with "<" and ">", and the communication timer asks for that
// BIC's cells once a second. The seven answers fill the voltage, balancing and temperature
// labels; the number labels of each refreshed message flash cyan for one status refresh, and
// so does the balance lamp for each message 1. Masked cells and sensors show "*" until the "*"
// button clears the masks.

#include <QObject>

#include <array>
#include <optional>

#include "controls/live_values.h"
#include "core/can_frame.h"
#include "monitor/cell_state.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QTabWidget;
class QWidget;

namespace bms {

class LiveTelemetry;
class MainContext;

class CellPage : public QObject {
    Q_OBJECT
public:
    explicit CellPage(MainContext& window);

    // Messages "09A11" + message + BIC; only those of the planned BIC while reading is ticked.
    void decode(const CanFrame& frame);
    // The installed BIC count read from the BMC (answer 09A10101, decoded by the BIC settings
    // page): shown on this page, the upper limit of ">", and reading may be ticked from now on.
    void setInstalledBicCount(int count);
    // The BIC whose cells the communication timer asks for: while reading is ticked and the
    // first main page is shown.
    std::optional<int> cellRequest() const;

    void renderVoltages();
    void renderTemperatures();
    // Start-up and every press of the connect button: browsing off, BIC 1, reading unticked
    // and disabled until the installed count is known again.
    void resetCellControls();
    // Every press of the connect button and when reading is unticked: the value labels go back
    // to "*", the stored values to 0; counts and masks stay.
    void resetCellDisplay();
    // Status refresh tick: number-label flashes and the balance lamp.
    void refresh();

private:
    void showSummary(const CanFrame& frame);
    void selectBic(int bic);
    void onReadingToggled(bool on);
    void setBrowsingEnabled(bool enabled);
    // Tells the telemetry what the voltage and balancing labels now show.
    void publishCells(bool shown);
    // The caption after the installed count: "个BIC", or in English the noun that fits the
    // count shown ("1 BIC", "4 BICs").
    void showInstalledNoun();

    CellPageState state_;
    LiveTelemetry& telemetry_;
    LiveValues& live_;
    // By message 1 to 7: the labels each fills age together.
    std::array<LiveValues::Group, kCellMessages> liveGroups_{};
    quint8 messagesArrived_ = 0;  // bit m-2: message m (2 to 7) of the planned BIC
    QCheckBox* reading_;
    QAbstractButton* previous_;
    QAbstractButton* next_;
    QTabWidget* mainTabs_;
    QLabel* installedCount_;
    QLabel* installedNoun_;
    QAbstractButton* chinese_;
    QLabel* plannedBic_;
    QLabel* liveBic_;
    QLabel* boardTemperature_;
    QWidget* balanceLamp_;
    std::array<QLabel*, kCellsPerBic> cellNumbers_;
    std::array<QLabel*, kCellsPerBic> voltages_;
    std::array<QLabel*, kCellsPerBic> balancing_;
    std::array<QLabel*, kSensorsPerBic> sensorNumbers_;
    std::array<QLabel*, kSensorsPerBic> temperatures_;
};

// Creates the page's logic over the controls of "分组框1": registers the cell decoder, gives
// the session its cell request and follows the connect button, link loss and the status
// refresh.
CellPage& installCellPage(MainContext& window);

}  // namespace bms
