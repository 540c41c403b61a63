#pragma once
// The GEF tests' texts: the English ones of the language library.
#include "PresentationTestSupport.h"

#include "presentation/files/GefHeader.h"

namespace presentation::testing {

inline const GefTexts& gefEnglishTexts() {
    static const GefTexts t = [] {
        englishTexts();  // loads the language library's tables
        return gefTextsFromLanguage();
    }();
    return t;
}

inline const GefTexts& texts() { return gefEnglishTexts(); }

}  // namespace presentation::testing
