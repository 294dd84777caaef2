/*
 * Draws the four pack quantities kept by the feed's trend model and runs its CSV recorder from a
 * small form. Samples arrive through sampleAdded into follow, which either redraws at once or arms
 * a single-shot timer, so a burst is drawn at most once per kRedrawMs. redraw asks the model for
 * the runs of each quantity and hands them to drawRuns, which reuses line series between redraws.
 * The span combo sets the model's span and redraws. The recorder's signals and a one-second
 * PeriodTimer refresh the size and duration labels.
 */
#include "trends/trends_window.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QScreen>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <iterator>

#include "controls/widgets.h"
#include "core/codecs.h"
#include "trends/trend_feed.h"

namespace bms {
namespace {

// name is the chart view's object name, title the object name of the label above it, caption that
// label's text and unit the value axis title, read with fromLatin1.
struct PlotInfo {
    const char* name;
    const char* title;  // the name of its title label
    const char* caption;
    const char* unit;
};

// In the order of the plots, which is the order of the trend's quantities.
constexpr PlotInfo kPlotInfo[] = {
    {"packVoltageChart", "packVoltageChartTitle", "总电压（V）", "V"},
    {"packCurrentChart", "packCurrentChartTitle", "电流（A）", "A"},
    {"socChart", "socChartTitle", "SOC（%）", "%"},
    {"cellSpreadChart", "cellSpreadChartTitle", "单体压差（mV）", "mV"},
};

// Small enough for the window to fit a laptop's screen, large enough to read a line.
constexpr QSize kPlotMinimum{320, 150};
// Plot indexes kPlotInfo and is cast to TrendQuantity in redraw, so all three counts must agree or
// a plot would show the wrong quantity.
static_assert(std::size(kPlotInfo) == TrendsWindow::kPlots &&
              kTrendQuantities == TrendsWindow::kPlots);

// Binary units: 1536 bytes gives 1.5 kB, while counts under 1024 are shown exactly in bytes.
QString sizeText(qint64 bytes) {
    if (bytes < 1024) return QString::number(bytes) + QStringLiteral(" B");
    if (bytes < 1024 * 1024) return formatDecimal(bytes / 1024.0, 1) + QStringLiteral(" kB");
    return formatDecimal(bytes / (1024.0 * 1024.0), 1) + QStringLiteral(" MB");
}

// Truncates to whole seconds and clamps negatives to zero; hours do not wrap, e.g. 3725000 ms
// gives 01:02:05 and 100 hours give 100:00:00.
QString durationText(qint64 milliseconds) {
    const qint64 seconds = std::max<qint64>(0, milliseconds / 1000);
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

TrendsWindow::TrendsWindow(TrendFeed& feed, QWidget* parent) : QWidget(parent), feed_(feed) {
    setWindowTitle(QStringLiteral("趋势图"));

    auto* spanRow = new QHBoxLayout;
    spanRow->addWidget(makeLabel("trendSpanLabel", "显示最近"));
    span_ = makeCombo("trendSpanCombo", {});
    for (const int minutes : kSpanMinutes)
        span_->addItem(QString::number(minutes) + QStringLiteral(" min"));
    // The combo opens on the model's current span when that span is one of kSpanMinutes. Otherwise
    // it opens on index 2, which is 10 min, the model's 600 s default. The integer division rounds
    // a span of partial minutes down before the lookup.
    const auto current =
        std::find(kSpanMinutes.begin(), kSpanMinutes.end(), feed.model().spanSeconds() / 60);
    span_->setCurrentIndex(current == kSpanMinutes.end() ? 2 : int(current - kSpanMinutes.begin()));
    spanRow->addWidget(span_);
    spanRow->addStretch(1);

    auto* grid = new QGridLayout;
    for (int plot = 0; plot < kPlots; ++plot)
        grid->addWidget(buildPlot(Plot(plot)), plot / 2, plot % 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(spanRow);
    layout->addLayout(grid, 1);
    layout->addWidget(buildRecordingGroup());

    // The index set above comes before this connect, so it does not reach the model; index -1
    // arrives only when the combo is emptied.
    connect(span_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0) return;
        feed_.model().setSpanSeconds(kSpanMinutes[std::size_t(index)] * 60);
        redraw();
    });
    connect(&feed, &TrendFeed::sampleAdded, this, &TrendsWindow::follow);
    // follow starts this timer only while it is idle and redraw stops it, so a burst arms it once.
    pendingRedraw_.setSingleShot(true);
    pendingRedraw_.setInterval(kRedrawMs);
    connect(&pendingRedraw_, &QTimer::timeout, this, &TrendsWindow::redraw);
    CsvRecorder& recorder = feed.recorder();
    connect(&recorder, &CsvRecorder::progressed, this, &TrendsWindow::showRecording);
    connect(&recorder, &CsvRecorder::stopped, this, [this](const QString& error) {
        status_->setText(error);
        showRecording();
    });
    connect(&display_, &PeriodTimer::tick, this, &TrendsWindow::showRecording);
    display_.setPeriod(1000);
    // The first draw shows whatever the feed gathered while no window was open.
    redraw();
    showRecording();
}

// The axes are added to the chart before any series exists; drawRuns attaches each new series to
// both axes. The chart view goes under its caption label, without margins, and takes the extra
// height.
QWidget* TrendsWindow::buildPlot(Plot plot) {
    const PlotInfo& info = kPlotInfo[plot];
    PlotView& view = plots_[plot];
    auto* chart = new QChart;
    chart->legend()->hide();
    view.chart = chart;
    view.time = new QDateTimeAxis(chart);
    view.time->setFormat(QStringLiteral("HH:mm:ss"));
    view.time->setTickCount(5);
    view.value = new QValueAxis(chart);
    view.value->setTitleText(QString::fromLatin1(info.unit));
    chart->addAxis(view.time, Qt::AlignBottom);
    chart->addAxis(view.value, Qt::AlignLeft);
    auto* chartView = named<QChartView>(info.name, chart);
    chartView->setRenderHint(QPainter::Antialiasing);
    chartView->setMinimumSize(kPlotMinimum);

    auto* titled = new QWidget;
    auto* column = new QVBoxLayout(titled);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeLabel(info.title, info.caption), 0, Qt::AlignHCenter);
    column->addWidget(chartView, 1);
    return titled;
}

void TrendsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    keepOnScreen();
}

// The whole window, frame included, stays on the screen it opens on: moved up and left where
// it would stick out, and made smaller only where the screen is smaller than the window.
void TrendsWindow::keepOnScreen() {
    const QScreen* shownOn = screen();
    if (!shownOn) return;
    const QRect area = shownOn->availableGeometry();
    const QSize frame = frameGeometry().size() - size();
    resize(size().boundedTo(area.size() - frame).expandedTo(minimumSizeHint()));
    const QRect outer = frameGeometry();
    const auto fit = [](int start, int length, int areaStart, int areaLength) {
        return std::max(areaStart, std::min(start, areaStart + areaLength - length));
    };
    move(fit(outer.x(), outer.width(), area.x(), area.width()),
         fit(outer.y(), outer.height(), area.y(), area.height()));
}

QWidget* TrendsWindow::buildRecordingGroup() {
    auto* group = makeGroup("recordingGroup", "记录到CSV文件");
    path_ = makeEdit("recordingPathEdit");
    rate_ = makeCombo("recordingRateCombo", {});
    for (const int ms : kRatesMs)
        rate_->addItem(formatDecimal(ms / 1000.0, 1) + QStringLiteral(" s"));
    // Index 1 is 1000 ms.
    rate_->setCurrentIndex(1);
    size_ = makeLabel("recordingSizeLabel", "");
    duration_ = makeLabel("recordingDurationLabel", "");
    status_ = makeLabel("recordingStatusLabel", "");
    auto* browse = makeButton("recordingBrowseButton", "浏览…");
    auto* start = makeButton("recordingStartButton", "开始记录");
    auto* stop = makeButton("recordingStopButton", "停止记录");

    auto* grid = new QGridLayout(group);
    grid->addWidget(makeLabel("recordingPathLabel", "文件"), 0, 0);
    grid->addWidget(path_, 0, 1, 1, 4);
    grid->addWidget(browse, 0, 5);
    grid->addWidget(makeLabel("recordingRateLabel", "间隔"), 1, 0);
    grid->addWidget(rate_, 1, 1);
    grid->addWidget(start, 1, 2);
    grid->addWidget(stop, 1, 3);
    grid->addWidget(size_, 1, 4);
    grid->addWidget(duration_, 1, 5);
    grid->addWidget(status_, 2, 0, 1, 6);
    grid->setColumnStretch(1, 1);

    connect(browse, &QPushButton::clicked, this, &TrendsWindow::chooseFile);
    connect(start, &QPushButton::clicked, this, &TrendsWindow::startRecording);
    connect(stop, &QPushButton::clicked, this, [this] { feed_.recorder().stop(); });
    return group;
}

// Sparse samples are drawn as they come; a burst's are drawn together every kRedrawMs.
void TrendsWindow::follow() {
    const std::optional<qint64> newest = feed_.model().newestMs();
    if (!drawnUpTo_ || !newest || *newest < *drawnUpTo_ || *newest - *drawnUpTo_ >= kRedrawMs)
        redraw();
    else if (!pendingRedraw_.isActive())
        pendingRedraw_.start();
}

// drawRuns runs before the empty check, so a cleared model empties the lines while the axes keep
// their last ranges. The time axis ends at the newest sample and reaches back one span. The value
// margin is 10% of the range but at least 0.5: 50..52 gives 49.5..52.5, and 40..60 gives 38..62.
void TrendsWindow::redraw() {
    pendingRedraw_.stop();
    const TrendModel& model = feed_.model();
    drawnUpTo_ = model.newestMs();
    for (int plot = 0; plot < kPlots; ++plot) {
        PlotView& view = plots_[std::size_t(plot)];
        drawRuns(view, model.runs(TrendQuantity(plot)));
        const QList<QPointF> points = model.points(TrendQuantity(plot));
        if (points.isEmpty()) continue;
        const auto [low, high] =
            std::minmax_element(points.begin(), points.end(),
                                [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
        // Points exist only when the model holds intervals, so drawnUpTo_ is set here.
        const QDateTime newest = QDateTime::fromMSecsSinceEpoch(*drawnUpTo_, Qt::UTC);
        view.time->setRange(newest.addSecs(-model.spanSeconds()), newest);
        // A flat line sits in the middle of a small band rather than on the edge.
        const double margin = std::max((high->y() - low->y()) * 0.1, 0.5);
        view.value->setRange(low->y() - margin, high->y() + margin);
    }
}

// Series only ever grow in number; the surplus ones are given empty lists. The first series keeps
// the chart's default colour, and each later one copies it.
void TrendsWindow::drawRuns(PlotView& view, const QList<QList<QPointF>>& runs) {
    while (view.lines.size() < std::size_t(runs.size())) {
        auto* line = new QLineSeries(view.chart);
        // Every run of a plot in the plot's one colour.
        if (!view.lines.empty()) line->setColor(view.lines.front()->color());
        view.chart->addSeries(line);
        line->attachAxis(view.time);
        line->attachAxis(view.value);
        view.lines.push_back(line);
    }
    for (std::size_t i = 0; i < view.lines.size(); ++i)
        view.lines[i]->replace(i < std::size_t(runs.size()) ? runs[qsizetype(i)]
                                                            : QList<QPointF>());
}

// Empty series are skipped, so this returns the runs last drawn, not the number of series.
QList<QList<QPointF>> TrendsWindow::lines(Plot plot) const {
    QList<QList<QPointF>> drawn;
    for (const QLineSeries* line : plots_[plot].lines)
        if (line->count() > 0) drawn.append(line->points());
    return drawn;
}

// The dialog does not block the window; scripts type the path into the edit box instead.
void TrendsWindow::chooseFile() {
    auto* dialog =
        new QFileDialog(this, QStringLiteral("CSV"), path_->text(), QStringLiteral("CSV (*.csv)"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, path_, &QLineEdit::setText);
    dialog->open();
}

void TrendsWindow::startRecording() {
    QString error;
    // A negative combo index falls back to the first rate, 500 ms.
    const int rate = kRatesMs[std::size_t(std::max(0, rate_->currentIndex()))];
    // An accepted start clears any previous error; a refused one shows the recorder's error text.
    status_->setText(feed_.recorder().start(path_->text(), rate, &error) ? QString() : error);
    showRecording();
}

// The labels show "-" only before anything has been written. After a stop, the size stays on show
// and the duration keeps its last value, because it is updated only while recording.
void TrendsWindow::showRecording() {
    const CsvRecorder& recorder = feed_.recorder();
    if (!recorder.isRecording() && recorder.bytesWritten() == 0) {
        size_->setText(QStringLiteral("-"));
        duration_->setText(QStringLiteral("-"));
        return;
    }
    size_->setText(sizeText(recorder.bytesWritten()));
    if (recorder.isRecording()) duration_->setText(durationText(recorder.elapsedMs()));
}

}  // namespace bms
