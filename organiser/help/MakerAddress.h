// The maker's web site and mail address, in one place. Both stay empty until the project has
// them; the commands that use them say so while they are empty.
#pragma once

#include <QStringView>

namespace organiser {

inline constexpr QStringView MakerSite = u"";
inline constexpr QStringView MakerMail = u"";

inline constexpr QStringView NoMakerSiteText = u"Адрес сайта Velmora пока не задан.";
inline constexpr QStringView NoMakerMailText = u"Почтовый адрес Velmora пока не задан.";

} // namespace organiser
