// Velmora's program block: one instance only, the application, the main window, the sound file.
#include "organiser/help/TForm3.h"
#include "organiser/main/OpenWinSound.h"
#include "organiser/main/TQK_Main_Form.h"
#include "organiser/main/VelmoraApplication.h"
#include "platform/Ipc.h"
#include "platform/TerminationSignals.h"
#include "platform/UserInterface.h"
#include "records/AtomicFile.h"

int main(int argc, char** argv) {
    platform::RussianSystemLocale russian;
    organiser::VelmoraApplication app(argc, argv);
    russian.restore();

    // A start while another runs hands over to it: that window comes to the front.
    constexpr int HandOverTimeoutMs = 5000;
    const platform::InstanceClaim claim = platform::Ipc::current().claimInstance(
        QStringLiteral("Velmora"), platform::WindowAddress::byCaption(organiser::MainFormCaption),
        platform::IpcMessage{platform::WM_ACTIVATEINSTANCE, 0, 0, {}}, HandOverTimeoutMs);
    if (claim.outcome == platform::InstanceClaim::Outcome::Forwarded ||
        claim.outcome == platform::InstanceClaim::Outcome::NotAnswered)
        return 1;
    records::removeStaleTemporaryCopiesAtStart();

    // The title stays out of the window captions, which are exactly the windows' own.
    platform::PrepareUserInterface(QStringLiteral("Tovren Velmora"));
    organiser::TQK_Main_Form form;
    form.QuitWhenClosed();
    platform::QuitOnTerminationSignals();
    // From here on the about box may close.
    organiser::TForm3::AppStarted = true;
    // Without a sound file the program still runs; the sound simply does not play.
    organiser::WriteOpenWinSound();
    if (form.ShowAtStart())
        form.show();
    return QApplication::exec();
}
