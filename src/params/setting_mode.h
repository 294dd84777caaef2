#pragma once

// Page "允许设定", method 1: the command that puts the BMC into setting mode, and its answer.

namespace bms {

class MainContext;

void installSettingMode(MainContext& window);

}  // namespace bms
