// The choices of the editor's country combos (postal address and work address).
#pragma once

#include <QStringList>

namespace organiser {

// The 148 entries of the address page, in their order ("Нидерланды" stands twice).
const QStringList& CountryList();

// The work address's list: the same without the three "Ст. " entries in Latin letters.
const QStringList& WorkCountryList();

} // namespace organiser
