// The device's user interface language for the length of a scope, French again after it.
#pragma once

#include "core/runtime.h"

namespace testing_support {

class UiLanguageFor {
public:
    explicit UiLanguageFor(ppc::UiLanguage language) { ppc::runtime().uiLanguage = language; }
    ~UiLanguageFor() { ppc::runtime().uiLanguage = ppc::UiLanguage::French; }
    UiLanguageFor(const UiLanguageFor&) = delete;
    UiLanguageFor& operator=(const UiLanguageFor&) = delete;
};

}  // namespace testing_support
