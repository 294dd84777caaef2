#pragma once

// BicCalibrationWindow: calibrates the voltage measurement of the BIC whose cells the main
// window shows, either by writing the board's reference voltage REF or by giving the measured
// voltage of one cell. It mirrors the main window's current and planned BIC numbers and offers
// the main window's BIC browsing.

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

#include "controls/period_timer.h"

namespace bms {

class ControlIndex;
class MainContext;
struct CanFrame;
struct FactoryMode;

namespace bic_calibration {

inline constexpr int kMinReferenceMv = 2400;
inline constexpr int kMaxReferenceMv = 2600;
inline constexpr int kDefaultReferenceMv = 2495;
inline constexpr int kMaxCell = 256;
inline constexpr int kMaxCellMv = 65535;

struct Request {
    QString id;
    QString word1;
    QString word2;
    friend bool operator==(const Request&, const Request&) = default;
};

// The BIC named by the main window's current-BIC caption; none while no BIC is shown.
std::optional<int> shownBic(const QString& caption);
Request referenceRead(int bic);
// None for a REF that is not a whole number of millivolts within the limits above.
std::optional<Request> referenceWrite(int bic, const QString& millivolts);
// None for a cell outside 1..kMaxCell or a voltage outside 1..kMaxCellMv.
std::optional<Request> cellCalibration(int bic, const QString& cell, const QString& millivolts);
// What the copy button puts into the REF edit box for the shown REF.
QString copiedReference(const QString& shown);
// The REF edit box after a step of `delta` millivolts.
QString steppedReference(const QString& typed, int delta);

}  // namespace bic_calibration

class BicCalibrationWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSyncPeriodMs = 100;

    // The board writes are a factory function: outside factory mode (a script can still open
    // the window) every request raises the error and nothing is sent.
    BicCalibrationWindow(MainContext& main, const FactoryMode& mode, QWidget* parent = nullptr);
    ~BicCalibrationWindow() override;

    void decode(const CanFrame& frame);
    // 与主窗口IC详情状态同步时钟: copies the main window's BIC numbers.
    PeriodTimer& syncTimer() { return syncTimer_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildReferenceGroup();
    QWidget* buildCellGroup();
    QWidget* buildNavigation();
    void connectButtons();

    // A write when `valueSent` is given (what the record of the write shows), a read otherwise.
    void send(const std::optional<bic_calibration::Request>& request,
              const std::optional<QString>& valueSent = std::nullopt);
    void readReference();
    void saveReference();
    void calibrateCell();
    void showCellPage();
    void syncBicNumbers();

    MainContext& main_;
    const FactoryMode& mode_;
    std::unique_ptr<ControlIndex> controls_;
    PeriodTimer syncTimer_;
    QString askedBoard_;    // the address byte of the last request; answers of others are ignored
    bool writing_ = false;  // the last request is a write
};

}  // namespace bms
