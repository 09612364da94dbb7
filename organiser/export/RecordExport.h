// The text and HTML forms of records that the exports write: the person field list in the
// labelled text format and in HTML, the event field, and the HTML page around them. Texts come
// back as QString with CR LF line ends; the commands write them in Windows-1251.
#pragma once

#include "records/Peoples.h"

#include <QString>

namespace organiser {

// The labelled text file of a person (ExportPersonText with WriteLabelled).
QString ExportPersonText(const records::TPeopleRecord& rec);

// One HTML field: "<B>" label "</b>" value "<br>", or a bare "<br>" when both are empty. With
// lineEnd a field of the first form is followed by CR LF. Label and value go in as they are.
QString WriteHtmlField(const QString& label, const QString& value, bool lineEnd);

// A person's fields in HTML; fieldPerLine: each field on its own line (the group page).
QString PersonHtml(const records::TPeopleRecord& rec, bool fieldPerLine);
// An event's one field: its display name and its date.
QString EventHtml(const records::TPeopleRecord& rec);
// "<html><body>" body "</body></html>" CR LF.
QString HtmlPage(const QString& body);
// Every person of the group with the rules between them; every event of the group.
QString GroupPersonsHtml(const records::TPeoples& group);
QString GroupEventsHtml(const records::TPeoples& group);

// '&', '<', '>' and '"' as entities: texts taken from records never turn into markup.
QString EscapeHtml(const QString& text);
// Whether an attached path may become a link: read as a browser reads an address (TAB, CR and LF
// dropped, leading blanks and control characters stripped), it names no scheme ("javascript:",
// "data:"); a single letter before the colon is a drive.
bool IsPlainLinkPath(const QString& path);

} // namespace organiser
