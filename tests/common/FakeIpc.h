// Messages between processes without sockets: windows live in this fake, every message sent is
// recorded, and a message to a window of the fake is handed to its handler at once.
#pragma once

#include "platform/Ipc.h"

#include <QList>
#include <QStringList>

namespace testing_support {

// Installs itself as the message layer while it lives.
class FakeIpc : public platform::Ipc {
public:
    // One recorded message. answered tells whether a window of the fake received it.
    struct Sent {
        platform::WindowAddress to;
        platform::IpcMessage message;
        bool answered = false;
    };

    FakeIpc() { platform::Ipc::setCurrent(this); }
    ~FakeIpc() override { platform::Ipc::setCurrent(nullptr); }
    FakeIpc(const FakeIpc&) = delete;
    FakeIpc& operator=(const FakeIpc&) = delete;

    // A window of "another process" that answers every message with reply.
    std::unique_ptr<platform::IpcHandle> addWindow(const platform::WindowAddress& address, qint64 reply = 0) {
        // The returned handle keeps the window open, and destroying it removes the window. When
        // the address is already open, the result is null.
        return openEndpoints({address}, [reply](const platform::IpcMessage&) { return reply; });
    }
    // Makes the program's single-instance lock taken, as by a start that is already running.
    void holdInstance(const QString& program) { heldInstances_.append(program); }

    const QList<Sent>& sent() const { return sent_; }

    bool windowExists(const platform::WindowAddress& address) override { return find(address) != nullptr; }

    std::optional<qint64> sendMessage(const platform::WindowAddress& to, const platform::IpcMessage& message,
                                      int) override {
        // The message is recorded before the lookup, so messages to absent windows appear too,
        // with answered false. The timeout is ignored.
        sent_.append({to, message, false});
        const Window* window = find(to);
        if (!window)
            return std::nullopt;
        sent_.last().answered = true;
        const platform::IpcHandler handler = window->handler; // the handler may close the window
        return handler(message);
    }

    std::unique_ptr<platform::IpcHandle> openEndpoints(const QList<platform::WindowAddress>& addresses,
                                                       platform::IpcHandler handler) override {
        // If any address is already open, the whole call is refused with null, so one address
        // never belongs to two windows.
        for (const platform::WindowAddress& address : addresses)
            if (find(address))
                return nullptr;
        auto window = std::make_unique<Window>(this, addresses, std::move(handler));
        windows_.append(window.get());
        return window;
    }

    platform::InstanceClaim claimInstance(const QString& program, const platform::WindowAddress& holder,
                                          const platform::IpcMessage& message, int timeoutMs) override {
        platform::InstanceClaim claim;
        // The first claimant takes the lock, which stays held until the returned lock is
        // destroyed. holdInstance marks a program held without creating any lock object.
        if (!heldInstances_.contains(program)) {
            heldInstances_.append(program);
            claim.outcome = platform::InstanceClaim::Outcome::First;
            claim.lock = std::make_unique<InstanceLock>(this, program);
            return claim;
        }
        // A later claim sends the message to the holder. The outcome is Forwarded with the reply
        // when a window answers, and NotAnswered with reply 0 otherwise.
        const std::optional<qint64> reply = sendMessage(holder, message, timeoutMs);
        claim.outcome = reply ? platform::InstanceClaim::Outcome::Forwarded
                              : platform::InstanceClaim::Outcome::NotAnswered;
        claim.reply = reply.value_or(0);
        return claim;
    }

private:
    struct Window : platform::IpcHandle {
        Window(FakeIpc* owner, QList<platform::WindowAddress> addresses, platform::IpcHandler handler)
            : owner(owner), addresses(std::move(addresses)), handler(std::move(handler)) {}
        // Windows and locks reach back into their owner when destroyed, so every handle must be
        // gone before the fake is.
        ~Window() override { owner->windows_.removeOne(this); }
        FakeIpc* owner;
        QList<platform::WindowAddress> addresses;
        platform::IpcHandler handler;
    };

    struct InstanceLock : platform::IpcHandle {
        InstanceLock(FakeIpc* owner, QString program) : owner(owner), program(std::move(program)) {}
        // Removes one occurrence, so a program held twice stays held after one lock goes.
        ~InstanceLock() override { owner->heldInstances_.removeOne(program); }
        FakeIpc* owner;
        QString program;
    };

    // Returns the first open window that lists the address.
    const Window* find(const platform::WindowAddress& address) const {
        for (const Window* window : windows_)
            if (window->addresses.contains(address))
                return window;
        return nullptr;
    }

    QList<Window*> windows_;
    QStringList heldInstances_;
    QList<Sent> sent_;
};

} // namespace testing_support
