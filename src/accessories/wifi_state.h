#pragma once

// The WiFi module's settings are texts spread over runs of four-byte registers. Replies to a
// save or a read come one word at a time; a setting's assembly collects them until every word
// is in. It lives as long as the program, so words that arrive after the window was reopened
// still complete it.

#include <QByteArray>

#include <array>
#include <optional>

namespace bms {

struct TextAssembly {
    static constexpr int kMaxWords = 8;

    std::array<bool, kMaxWords> acknowledged{};
    std::array<bool, kMaxWords> received{};
    std::array<QByteArray, kMaxWords> bytes;  // each word's bytes without its zero bytes

    // Marks word k acknowledged; true, and the acknowledgements cleared, once all `words` are.
    bool acknowledge(int k, int words);
    // Stores word k; the joined bytes, and the read state cleared, once all `words` are in.
    std::optional<QByteArray> receive(int k, int words, QByteArray wordBytes);
    void clear() { *this = {}; }
};

struct WifiState {
    static constexpr int kSettings = 4;  // name, password, server address, server port
    std::array<TextAssembly, kSettings> settings;
};

}  // namespace bms
