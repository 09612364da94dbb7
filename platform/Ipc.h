// Messages between processes: finding a window of another process by its class or caption,
// sending it a message and waiting for its reply, and starting a program only once.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>

namespace platform {

inline constexpr quint32 WM_USER = 0x0400;
// A window's standard close request.
inline constexpr quint32 WM_CLOSE = 0x0010;
// Sent by a second start of the organiser to the running one.
inline constexpr quint32 WM_ACTIVATEINSTANCE = WM_USER + 500;
// Sent by the holiday viewer to the organiser: strings group name and record number.
inline constexpr quint32 WM_SHOWRECORD = WM_USER + 111;

// How other processes find the organiser's main window.
inline constexpr QStringView MainWindowClass = u"TQK_Main_Form";
inline constexpr QStringView MainWindowCaption = u"Tovren Velmora 1.0 ";

// A window as another process names it: by its class or by its caption. Names compare without
// regard to letter case, as window lookups do.
struct WindowAddress {
    enum class By { Class, Caption };
    By by = By::Class;
    QString name;

    static WindowAddress byClass(QStringView name) { return {By::Class, name.toString()}; }
    static WindowAddress byCaption(QStringView name) { return {By::Caption, name.toString()}; }
    bool operator==(const WindowAddress& other) const {
        return by == other.by && name.compare(other.name, Qt::CaseInsensitive) == 0;
    }
};

// A window message; strings travel where the message would have carried global atoms.
struct IpcMessage {
    quint32 id = 0;
    qint64 wParam = 0;
    qint64 lParam = 0;
    QStringList strings;

    bool operator==(const IpcMessage&) const = default;
};

// Handles a message on the thread that opened the endpoint; its result is the reply.
using IpcHandler = std::function<qint64(const IpcMessage&)>;

// Something held until destroyed: open endpoints, the single-instance lock.
class IpcHandle {
public:
    virtual ~IpcHandle() = default;
};

struct InstanceClaim {
    enum class Outcome {
        First,       // this start holds the lock while `lock` lives
        Forwarded,   // another start holds it and answered the message with `reply`
        NotAnswered, // another start holds it but did not answer within the time-out
        Unavailable, // no safe place for the lock: whether another start runs is unknown
    };
    Outcome outcome = Outcome::Unavailable;
    qint64 reply = 0;
    std::unique_ptr<IpcHandle> lock;
};

class Ipc {
public:
    // The layer in use: local sockets unless a test has set another.
    static Ipc& current();
    // Tests install their fake here; nullptr restores the real one.
    static void setCurrent(Ipc* ipc);

    virtual ~Ipc() = default;

    // Whether a window of another (or this) process answers to the address.
    virtual bool windowExists(const WindowAddress& address) = 0;

    // Sends the message and waits, at most timeoutMs, for the reply. Nothing when no window
    // answers to the address, the time runs out or the message is too large to carry. The
    // window must not live on the calling thread, whose events do not run while it waits.
    virtual std::optional<qint64> sendMessage(const WindowAddress& to, const IpcMessage& message,
                                              int timeoutMs) = 0;

    // Makes this process's window answer to the addresses until the handle is destroyed.
    // Nothing when an address is taken by a live window or the runtime folder is not safe.
    virtual std::unique_ptr<IpcHandle> openEndpoints(const QList<WindowAddress>& addresses,
                                                     IpcHandler handler) = 0;

    // Starts program as its only instance: takes its lock or, when another start holds it,
    // sends that start's window (holder) the message, retrying while it is not up yet.
    virtual InstanceClaim claimInstance(const QString& program, const WindowAddress& holder,
                                        const IpcMessage& message, int timeoutMs) = 0;
};

} // namespace platform
