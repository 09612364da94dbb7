// The read of the group the start reopens: its thread, its test door, and what the window may do
// with what it read once it is in.
#pragma once

#include "records/FileIdentity.h"
#include "records/Peoples.h"

#include <QString>

#include <functional>
#include <memory>

class QObject;

namespace organiser {

// A test door, never part of a user's start: while this variable names a FIFO at start, the read
// of the group reopened at start, once its file is read, waits until the FIFO is opened for
// writing and then written to or closed, as a read from a share that stopped answering would.
// End-to-end tests and checks outside the suite hold the read there by this name.
inline constexpr const char* TestHoldStartReadVariable = "VELMORA_TEST_HOLD_START_READ";

// A group file read away from the window's thread, handed over whole.
struct GroupRead {
    QString name;
    records::TPeoples peoples;
    // A failure also when the read ended in an exception on its thread.
    records::FileResult result;
    // The file as the read had it open.
    records::FileIdentity identity;
};

// What the window does with the read once it is in.
enum class StartReadTake {
    Drop,     // another node was opened meanwhile, or the window closes: nothing
    Open,     // the records read are opened
    ReadAgain // the node the user is on is opened by reading its file now
};

// The one read of the start, from the moment it is sent off until the window takes it. The
// window tells it what happens meanwhile; take then says what becomes of the records.
class StartGroupRead {
public:
    // Reads the file of the group name on a thread of its own; arrived gets what was read on
    // context's thread, and never once context is gone. The thread shares nothing with the window
    // but the read, and nothing waits for it: a file that stops answering holds neither a close nor
    // the end of the process. The read is wanted from now on.
    void start(const QString& name, QObject* context,
               std::function<void(std::shared_ptr<GroupRead>)> arrived);

    // Sent off and not taken yet.
    bool out() const { return state_ != State::Idle; }
    // Sent off, and nothing was opened since: no group is open, whichever node is selected now.
    bool nothingOpened() const { return state_ == State::Coming || state_ == State::NodeLeft; }

    // The selection moved: the node the user is on now is the one to open when the read is in.
    void nodeLeft();
    // A node was opened, or the window closes: the read is not wanted any more.
    void superseded();

    // What becomes of read, now in, with nodeName the selected node's name. Records are opened
    // only while their node is still selected under the name it was read by, and its file is still
    // the file that was read: any save of that group in the meantime (by the search dialog, the
    // found-records window, the group colour) or a file put there by another program brings other
    // records, and the read ones, opened and saved later, would undo them. Ends the read.
    StartReadTake take(const GroupRead& read, const QString& nodeName);

    // Tests only: runs on the read's thread once the file is read, before the window hears of it;
    // a test holds the read there, or throws. Empty: none, and the test door above serves.
    static void setHookForTesting(std::function<void()> hook);

private:
    enum class State {
        Idle,      // none out
        Coming,    // out, its node selected, nothing opened since
        NodeLeft,  // out, another node selected, nothing opened since
        Superseded // out, but something was opened since or the window closes
    };
    State state_ = State::Idle;
};

} // namespace organiser
