#pragma once
#include "common/Locale.h"

// Sets the user's locale for one test and puts it back afterwards.
struct LocaleGuard {
    explicit LocaleGuard(const QLocale& l) { orvane::setUserLocale(l); }
    ~LocaleGuard() { orvane::resetUserLocale(); }
};

inline QLocale pointLocale() { return QLocale(QLocale::English, QLocale::UnitedStates); }
inline QLocale commaLocale() { return QLocale(QLocale::Swedish, QLocale::Sweden); }
// Decimal sign "٫" (U+066B), group separator "٬", Arabic-Indic digits.
inline QLocale otherSignLocale() { return QLocale(QLocale::Arabic, QLocale::Egypt); }
