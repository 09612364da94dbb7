// A key state that tests press and release by virtual-key code.
#pragma once

#include "platform/KeyState.h"

#include <QSet>

namespace testing_support {

// Installs itself as the key state while it lives; no key is down at first. Like a display
// without XInput 2 it only answers questions, until reportKeys() makes it report the watched
// key's presses and releases as they happen.
class FakeKeyState : public platform::KeyState {
public:
    FakeKeyState() { platform::KeyState::setCurrent(this); }
    ~FakeKeyState() override { platform::KeyState::setCurrent(nullptr); }
    FakeKeyState(const FakeKeyState&) = delete;
    FakeKeyState& operator=(const FakeKeyState&) = delete;

    void reportKeys() { reports_ = true; }

    void press(int virtualKey) {
        down_.insert(virtualKey);
        report(virtualKey, true);
    }
    void release(int virtualKey) {
        down_.remove(virtualKey);
        report(virtualKey, false);
    }
    // Down and up again between two questions: only a report tells of it.
    void tap(int virtualKey) {
        press(virtualKey);
        release(virtualKey);
    }

    // The key being watched, or -1.
    int watched() const { return changed_ ? watched_ : -1; }
    // How often the keys were asked about: a poll has seen what was pressed before it asked.
    int questions() const { return questions_; }

    bool isKeyDown(int virtualKey) override {
        ++questions_;
        return down_.contains(virtualKey);
    }
    bool watchKey(int virtualKey, std::function<void(bool)> changed) override {
        if (!reports_)
            return false;
        watched_ = virtualKey;
        changed_ = std::move(changed);
        return true;
    }
    void unwatchKey() override { changed_ = nullptr; }

private:
    void report(int virtualKey, bool pressed) {
        if (changed_ && virtualKey == watched_) {
            const std::function<void(bool)> changed = changed_;
            changed(pressed);
        }
    }

    QSet<int> down_;
    int questions_ = 0;
    bool reports_ = false;
    int watched_ = -1;
    std::function<void(bool)> changed_;
};

} // namespace testing_support
