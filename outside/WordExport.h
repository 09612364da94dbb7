// The document TovrenExpWord gives a word processor: RTF in Windows-1251, built straight from
// the records' bytes.
#pragma once

#include "records/PeopleRecord.h"
#include "records/Peoples.h"

#include <QByteArray>

namespace outside {

// Which records a group export takes.
enum class WordExportKind { Persons, Events };

// The start and the end of a document.
QByteArray RtfBegin();
QByteArray RtfEnd();

// One record's part of a document: a person's filled fields under their captions, or an event's
// title and date. Texts are escaped, so no record adds a control word of its own.
void AppendPersonRtf(QByteArray& out, const records::TPeopleRecord& rec);
void AppendEventRtf(QByteArray& out, const records::TPeopleRecord& rec);

// A whole document: one record, or every record of the kind in list order.
QByteArray RecordRtf(const records::TPeopleRecord& rec, WordExportKind kind);
QByteArray GroupRtf(const records::TPeoples& peoples, WordExportKind kind);

// Windows-1251 bytes as RTF text: bytes above 127 as \'hh, backslash and braces escaped, line
// breaks as \line, tabs as \tab, other control characters dropped.
void AppendRtfText(QByteArray& out, const char* bytes, qsizetype length);

} // namespace outside
