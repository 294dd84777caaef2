#pragma once

// The logic of the parameter pages: the row engine with every table, the setting-mode command,
// the BIC settings, the derived energy and the installed BIC count, wired to the routing.

#include <QObject>

#include <vector>

#include "core/read_all.h"

namespace bms {

class BicSettings;
class MainContext;
class ParameterEngine;
class PlausibilityGuard;

class ParameterPages : public QObject {
    Q_OBJECT
public:
    explicit ParameterPages(MainContext& window);

    // The engine behind every row, for whoever reads or writes rows as their buttons do.
    ParameterEngine& engine() { return *engine_; }
    // The question asked before a save that passes a limit, for sequences that save rows.
    PlausibilityGuard& plausibility() { return *plausibility_; }
    // The main window's one read-all, which every page's bar runs on.
    ReadAll& readAll() { return *readAll_; }
    // The reads of every parameter page, page by page.
    std::vector<ReadAllStep> readAllSteps();

signals:
    // The BMC answered the installed-BIC-count request (09A10101), with any count it holds.
    void installedBicCountRead(int count);

private:
    void showEnergy();
    void bindReadAllBars();

    MainContext& window_;
    ParameterEngine* engine_;
    PlausibilityGuard* plausibility_;
    BicSettings* bicSettings_;
    ReadAll* readAll_;
};

ParameterPages& installParameterPages(MainContext& window);

}  // namespace bms
