#pragma once

// Installs the parameter backup window, which reads and writes through the parameter pages'
// engine.

namespace bms {

class MainContext;
class ParameterEngine;

void installParameterBackup(MainContext& main, ParameterEngine& engine);

}  // namespace bms
