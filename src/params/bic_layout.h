#pragma once

// Page "BIC": the inner pages "所有BIC" (what the BMC keeps for the chain) and "每个BIC"
// (what each BIC keeps: firmware, address, counts and channel masks).

class QWidget;

namespace bms {

void buildBicPage(QWidget* page);

}  // namespace bms
