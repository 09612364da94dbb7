// The diary's cipher: the text XORed with the password, padded with bytes 255 to a multiple of
// three, and every three bytes packed into four characters from '0' to 'o'. It hides the diary
// from a casual look and no more. Texts and keys are Windows-1251 bytes.
#pragma once

#include <QByteArray>

namespace lumettra {

// The key is applied from its second character on: byte i (from 1) takes key[(i mod m) + 1].
QByteArray XorWithKey(QByteArray text, const QByteArray& key);

// Three bytes to four characters (48 + six bits each); a short last group is padded with 255.
QByteArray Pack(QByteArray bytes);
// Every complete group of four characters to three bytes; what follows the last one is ignored.
QByteArray Unpack(const QByteArray& body);

// Empty when the text or the key is empty.
QByteArray EncryptText(const QByteArray& text, const QByteArray& key);
// Removes every trailing byte 255 before the XOR: a text whose enciphered form ends in 255 comes
// back short. Readers that know the length use TextUnderKey instead.
QByteArray DecryptText(const QByteArray& body, const QByteArray& key);

// The sum of the byte values of every character but the last.
qint64 SumChars(const QByteArray& text);

// The check number the key gives for a file's text after its first ten characters.
qint64 PasswordCheck(const QByteArray& key, const QByteArray& encoded);

// The check number a file gets when text is saved under key.
qint64 CheckNumberOf(const QByteArray& text, const QByteArray& key);

// The plain text when key opens a file with this check number and text, else nothing: the
// length the number gives for this key must be the unpacked length or up to two less, the bytes
// after it must be padding, and the text must read as diary entries.
bool TextUnderKey(const QByteArray& key, qint64 checkNumber, const QByteArray& encoded, QByteArray* plain);

// Zero or more entries "<br><br><b>" date "</b><br><br>" text, the date without '<', '>' or
// control characters, the text without '<' or '>'.
bool IsDiaryText(const QByteArray& text);

} // namespace lumettra
