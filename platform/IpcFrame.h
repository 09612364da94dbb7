// The bytes of a message and of its reply on a local socket: a length, then a bounded payload.
#pragma once

#include "platform/Ipc.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace platform::ipcframe {

// Every frame starts with its payload length, four bytes, little-endian.
inline constexpr qsizetype HeaderSize = 4;
// Far above what a message needs (atoms hold 255 characters); anything longer is refused.
inline constexpr quint32 MaxPayload = 64 * 1024;

// The payload length announced by a header of HeaderSize bytes; nothing when it is too long.
std::optional<quint32> payloadLength(QByteArrayView header);

// A whole frame (header and payload); empty when the message is too large to carry.
QByteArray encodeRequest(const IpcMessage& message);
QByteArray encodeReply(qint64 result);

// Payloads without their header; nothing when the bytes are not a well-formed frame.
std::optional<IpcMessage> decodeRequest(QByteArrayView payload);
std::optional<qint64> decodeReply(QByteArrayView payload);

} // namespace platform::ipcframe
