#pragma once

// The display language lives only in the two language radio buttons of the main window:
// Chinese while `简体中文单选框` is checked, English otherwise.

#include <QString>

#include <functional>

namespace bms {

class ControlIndex;

enum class Language { Chinese, English };

// What a click on a language's radio button does: switch every caption.
using LanguageApplier = std::function<void(Language)>;

Language displayLanguage(const ControlIndex& main);

// The wording of a message in the current display language.
QString inDisplayLanguage(const ControlIndex& main, const char* chinese, const char* english);

}  // namespace bms
