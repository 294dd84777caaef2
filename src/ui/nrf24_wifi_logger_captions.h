#pragma once

// Caption tables of the NRF24L01 radio, WiFi and data logger windows.

#include "controls/caption_table.h"

namespace bms {

const CaptionTable& nrf24Captions();
const CaptionTable& wifiCaptions();
const CaptionTable& dataLoggerCaptions();

}  // namespace bms
